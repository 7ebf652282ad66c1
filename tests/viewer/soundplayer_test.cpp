#include "viewer/sound/soundplayer.h"

#include <QDir>

#include "config/settings/profile.h"
#include "objects/core/objectptr.h"
#include "support/configuration.h"
#include "support/guitest.h"

namespace {

class Sound : public testing::Test {
protected:
    Sound() { usePlayer("cp \"$1\" '" + heard + "'"); }

    void usePlayer(const std::string& commands) {
        const std::string script = support::sandboxPath("player");
        support::writeFile(script, "#!/bin/sh\n" + commands + '\n');
        chmod(script.c_str(), S_IRWXU);
        writeProfileString("soundplayer", "application", script);
    }

    bool play(const std::string& name) { return QTSoundPlayer().play({}, name); }

    support::GuiApplication application;
    std::string data = support::useDataDirectory() + "/data/";
    std::string heard = support::sandboxPath("heard");
};

TEST_F(Sound, AnAdpcmStreamReachesThePlayerAsAWavFile) {
    support::writeFile(data + "ton.adp", '\x70' + std::string(999, '\0'));
    ASSERT_TRUE(play("TON.ADP"));

    using namespace std::string_literals;
    const std::string wav = support::readFile(heard);
    EXPECT_EQ(wav.size(), 4044u);
    EXPECT_EQ(wav.substr(0, 48),
              "RIFF\xC4\x0F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xAC\0\0\2\0\x10\0"
              "data\xA0\x0F\0\0\x0B\0\x0D\0"s);
    EXPECT_TRUE(QDir::temp().entryList({"*.wav"}).isEmpty());
}

TEST_F(Sound, AWavFileIsPassedOnAndAPlayerThatHangsIsEnded) {
    support::writeFile(data + "ton.wav", "as it is");
    usePlayer("cp \"$1\" '" + heard + "'; exec sleep 1000");
    EXPECT_TRUE(play("ton.wav"));
    EXPECT_EQ(support::readFile(heard), "as it is");
}

TEST_F(Sound, WhatCannotBePlayedAnswersFalse) {
    support::writeFile(data + "leer.adp", "");
    support::writeFile(data + "ton.wav", "x");
    support::writeFile(data + "../geheim.wav", "x");
    for (const std::string& name : {std::string("fehlt.wav"), std::string("leer.adp"),
                                    std::string("../geheim.wav"), data + "ton.wav"}) {
        EXPECT_FALSE(play(name)) << name;
    }

    bool told = false;
    setenv("TMPDIR", "/dev/null", 1);
    support::onNextDialog([&](QDialog&) { told = true; });
    EXPECT_FALSE(play("ton.wav"));
    EXPECT_TRUE(told);
    EXPECT_FALSE(support::exists(heard));
}

}  // namespace
