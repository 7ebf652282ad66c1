/*
 * Runs real player processes, mostly a small shell script that copies the file it is given to
 * `heard`, where a test can read what reached the player. The conversion from ADPCM to WAV is also
 * tested alone: `writeWavOfAdpcm` hands its output to a callback piece by piece and stops when
 * that returns false. The player is named by a profile setting; where that is empty, it is
 * searched for along `PATH`, so several tests change the setting or the environment before they
 * play.
 */
#include "viewer/sound/soundplayer.h"

#include <sys/mman.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <QDir>
#include <QMessageBox>

#include "base/util/byteorder.h"
#include "config/settings/profile.h"
#include "objects/core/objectptr.h"
#include "support/configuration.h"
#include "support/guitest.h"
#include "viewer/sound/wavfile.h"

namespace {

class Sound : public testing::Test {
protected:
    // `$1` is the path of the sound file; it is quoted so that a path with spaces stays one
    // argument.
    Sound() { usePlayer("cp \"$1\" '" + heard + "'"); }

    void usePlayer(const std::string& commands) {
        const std::string script = support::sandboxPath("player");
        support::writeFile(script, "#!/bin/sh\n" + commands + '\n');
        // The script is started as a program, so it must be executable.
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
    // Asked for in capitals although the file's name is in small letters: case must not matter.
    ASSERT_TRUE(play("TON.ADP"));

    using namespace std::string_literals;
    const std::string wav = support::readFile(heard);
    // Each byte holds two codes and each code becomes a sample of 2 bytes, so 1000 bytes give
    // 4000, plus 44 for the header.
    EXPECT_EQ(wav.size(), 4044u);
    // The sizes are little-endian: `C4 0F` is 4036, the file without its first 8 bytes, and `A0
    // 0F` is 4000, the samples alone. `22 56` is a rate of 22050 samples and `44 AC` the 44100
    // bytes they take per second. Samples 11 and 13 come from the codes 7 and 0, high half first.
    // The `s` suffix keeps the zero bytes in the string.
    EXPECT_EQ(wav.substr(0, 48),
              "RIFF\xC4\x0F\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x22\x56\0\0\x44\xAC\0\0\2\0\x10\0"
              "data\xA0\x0F\0\0\x0B\0\x0D\0"s);
    // The temporary file must be gone once the player has ended.
    EXPECT_TRUE(QDir::temp().entryList({"*.wav"}).isEmpty());
}

TEST_F(Sound, ALongStreamIsDecodedPieceByPieceIntoTheWholeSound) {
    // Three pieces and part of a fourth, so the decoder's state has to carry across them.
    std::string stream(3 * kWavPieceBytes / 4 + 7, '\0');
    // The term `i / 251` keeps the pattern from repeating every 256 bytes, so pieces that are lost
    // or swapped show up.
    for (std::size_t i = 0; i < stream.size(); ++i)
        stream[i] = static_cast<char>(i * 37 + i / 251);
    std::string samples;
    // Decodes the whole stream with a single state, as the reference for the result put together
    // from pieces.
    adpcm_state state;
    for (const unsigned char codes : stream) {
        appendLittle16(samples, static_cast<std::uint16_t>(state.decode(codes >> 4)));
        appendLittle16(samples, static_cast<std::uint16_t>(state.decode(codes & 0x0F)));
    }

    std::string written;
    std::vector<std::size_t> pieces;
    ASSERT_TRUE(writeWavOfAdpcm(stream, [&](std::string_view piece) {
        pieces.push_back(piece.size());
        written += piece;
        return true;
    }));
    ASSERT_EQ(written.size(), 44 + samples.size());
    // This size counts everything after the first 8 bytes, that is 36 bytes of header and the
    // samples.
    EXPECT_EQ(loadLittle32(written.data() + 4), 36 + samples.size());
    EXPECT_EQ(loadLittle32(written.data() + 40), samples.size());
    EXPECT_TRUE(written.substr(44) == samples);
    // The header, three full pieces and a last one with the 7 bytes left over, which make 28 bytes
    // of sound.
    EXPECT_EQ(pieces.size(), 5u);
    EXPECT_LE(std::ranges::max(pieces), kWavPieceBytes);

    int writes = 0;
    // The second write answers false, which must end the work at once and become the result.
    EXPECT_FALSE(writeWavOfAdpcm(stream, [&](std::string_view) { return ++writes < 2; }));
    EXPECT_EQ(writes, 2);

    support::writeFile(data + "lang.adp", stream);
    ASSERT_TRUE(play("lang.adp"));
    EXPECT_TRUE(support::readFile(heard) == written);
}

TEST_F(Sound, OnlyAStreamWhoseSizesFitTheHeaderIsWritten) {
    // Address space for the longest stream and one byte more; no byte of it is read.
    constexpr std::size_t kLongest = (0xFFFFFFFFu - 36) / 4;
    // `kLongest` is 1073741814. Four times that plus 36 is 0xFFFFFFFC, the last multiple of four
    // that fits the 32-bit size field; one byte more would need 0x100000000.
    void* space =
        mmap(nullptr, kLongest + 1, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(space, MAP_FAILED);
    const char* codes = static_cast<const char*>(space);

    std::string header;
    EXPECT_FALSE(writeWavOfAdpcm({codes, kLongest}, [&](std::string_view piece) {
        header = piece;
        // Stopping after the header keeps the gigabyte of codes from being decoded.
        return false;
    }));
    ASSERT_EQ(header.size(), 44u);
    EXPECT_EQ(loadLittle32(header.data() + 4), 0xFFFFFFFCu);
    EXPECT_EQ(loadLittle32(header.data() + 40), 0xFFFFFFFCu - 36);

    bool wrote = false;
    EXPECT_FALSE(writeWavOfAdpcm({codes, kLongest + 1}, [&](std::string_view) {
        wrote = true;
        return true;
    }));
    // A stream that is too long must be refused before even the header is written.
    EXPECT_FALSE(wrote);
    munmap(space, kLongest + 1);
}

TEST_F(Sound, AWavFileIsPassedOnAndAPlayerThatHangsIsEnded) {
    support::writeFile(data + "ton.wav", "as it is");
    // `exec` puts `sleep` in place of the shell, so ending the player ends the sleeping process
    // too. The sound was handed over before that, and `play` still answers true.
    usePlayer("cp \"$1\" '" + heard + "'; exec sleep 1000");
    EXPECT_TRUE(play("ton.wav"));
    EXPECT_EQ(support::readFile(heard), "as it is");
}

TEST_F(Sound, APlayerIsFoundAndNamedWhateverCharactersItsFolderHas) {
    support::writeFile(data + "ton.wav", "as it is");
    const std::string folder = support::sandboxPath("Проигрыватель 😀");
    std::filesystem::create_directory(folder);
    const std::string player = folder + "/spieler";
    // The copy takes the execute permission along with the contents.
    std::filesystem::copy_file(support::sandboxPath("player"), player);
    writeProfileString("soundplayer", "application", player);
    QString told;
    support::onNextDialog([&](QDialog& box) { told = dynamic_cast<QMessageBox&>(box).text(); });
    ASSERT_TRUE(play("ton.wav")) << told.toStdString();
    EXPECT_EQ(support::readFile(heard), "as it is");

    // The failure meets the same watch for a dialog.
    std::filesystem::remove(player);
    EXPECT_FALSE(play("ton.wav"));
    EXPECT_TRUE(told.contains("\"" + QString::fromUtf8(player) + "\"")) << told.toStdString();
}

TEST_F(Sound, WhatCannotBePlayedAnswersFalse) {
    support::writeFile(data + "leer.adp", "");
    support::writeFile(data + "ton.wav", "x");
    // This file exists, so `../geheim.wav` below is refused for leading out of the data folder and
    // not because it is missing. The same goes for `ton.wav` under its full path.
    support::writeFile(data + "../geheim.wav", "x");
    for (const std::string& name : {std::string("fehlt.wav"), std::string("leer.adp"),
                                    std::string("../geheim.wav"), data + "ton.wav"}) {
        EXPECT_FALSE(play(name)) << name;
    }

    bool told = false;
    // `/dev/null` is not a folder, so no temporary file can be made there. That must be told to
    // the user, while the names above just answer false.
    setenv("TMPDIR", "/dev/null", 1);
    support::onNextDialog([&](QDialog&) { told = true; });
    EXPECT_FALSE(play("ton.wav"));
    EXPECT_TRUE(told);
    // The player was not run in any of these cases.
    EXPECT_FALSE(support::exists(heard));
}

TEST_F(Sound, APlayerThatFailsIsNamedWithTheSettingToChange) {
    support::writeFile(data + "ton.wav", "x");
    // An empty `player` stands for a script that starts but fails, which has to give another
    // message than one that cannot start. The literal with `\xFC` is split because the following
    // `d` and `e` would be read as more hexadecimal digits.
    const struct {
        std::string player;
        const char* failure;
        std::string named;
    } cases[] = {
        {support::sandboxPath("kein-spieler"), "konnte nicht gestartet werden",
         support::sandboxPath("kein-spieler")},
        // A name whose bytes are no UTF-8 was typed in Latin-1.
        {support::sandboxPath("kein-spieler-m\xFC"
                              "de"),
         "konnte nicht gestartet werden", support::sandboxPath("kein-spieler-müde")},
        {"", "konnte den Ton nicht abspielen", support::sandboxPath("player")},
    };
    for (const auto& [player, failure, named] : cases) {
        if (player.empty()) {
            usePlayer("exit 1");
        } else {
            writeProfileString("soundplayer", "application", player);
        }
        QString told;
        support::onNextDialog([&](QDialog& box) {
            told = dynamic_cast<QMessageBox&>(box).text();
            box.accept();
        });
        EXPECT_FALSE(play("ton.wav"));
        EXPECT_TRUE(told.contains(failure)) << told.toStdString();
        EXPECT_TRUE(told.contains('"' + QString::fromStdString(named) + '"')) << told.toStdString();
        EXPECT_TRUE(told.contains("Einstellungen") && told.contains("\"Ton\""))
            << told.toStdString();
    }
}

TEST_F(Sound, ThePlayerIsTheFirstUsualOneThatIsInstalled) {
    const std::string searchPath = std::getenv("PATH");
    // With only the sandbox's folder in the path, players installed on the machine cannot affect
    // the answer.
    setenv("PATH", support::sandboxPath("bin").c_str(), 1);
    // With none of them installed, `play` is the answer.
    EXPECT_EQ(QTSoundPlayer::defaultPlayer(), "play");
    // Goes from the least preferred to the most preferred: each one added must win over those
    // already there.
    for (const char* name : {"aplay", "paplay", "pw-play"}) {
        support::writeFile(support::sandboxPath("bin/") + name, "#!/bin/sh\n");
        chmod(support::sandboxPath(std::string("bin/") + name).c_str(), S_IRWXU);
        EXPECT_EQ(QTSoundPlayer::defaultPlayer(), name);
    }

    // So it is where the settings name none of the user's own.
    support::writeFile(data + "ton.wav", "as it is");
    // Puts the copying script in place of the empty one, so that `heard` shows that this player
    // was run.
    std::filesystem::copy_file(support::sandboxPath("player"), support::sandboxPath("bin/pw-play"),
                               std::filesystem::copy_options::overwrite_existing);
    writeProfileString("soundplayer", "application", "");
    // The old path is kept at the end, since the script needs to find `cp`.
    setenv("PATH", (support::sandboxPath("bin") + ':' + searchPath).c_str(), 1);
    QString told;
    support::onNextDialog([&](QDialog& box) { told = dynamic_cast<QMessageBox&>(box).text(); });
    EXPECT_TRUE(play("ton.wav")) << told.toStdString();
    setenv("PATH", searchPath.c_str(), 1);
    EXPECT_EQ(support::readFile(heard), "as it is");
}

}  // namespace
