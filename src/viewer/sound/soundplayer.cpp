#include "viewer/sound/soundplayer.h"

#include <vector>

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

#include "base/files/safenames.h"
#include "base/util/ascii.h"
#include "config/settings/profile.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/sound/wavfile.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/uimessagebox.h"

namespace {

constexpr int kMaxPlayMilliseconds = 2000;

bool writeSound(QTemporaryFile& file, const std::string& sound) {
    return file.open() && file.write(sound.data(), std::ssize(sound)) == std::ssize(sound) &&
           file.flush();
}

bool runPlayer(const QString& soundPath) {
    QProcess player;
    player.start(fromLatin1(getProfileString("soundplayer", "application", "play")), {soundPath});
    if (!player.waitForStarted()) return false;
    if (!player.waitForFinished(kMaxPlayMilliseconds)) {
        player.kill();
        player.waitForFinished();
    }
    return true;
}

}  // namespace

bool QTSoundPlayer::play(const ObjectPtr& object, std::string_view fileName) {
    const std::string name = ascii::lowered(fileName);
    if (!staysInsideFolder(name)) return false;

    std::string sound = LocalDatabaseProt::readFromFileSystem(object, name).value_or("");
    if (name.find(".adp") != name.npos) sound = convertFromADPCM(sound);
    if (sound.empty()) return false;

    QTemporaryFile file(QDir::temp().filePath("tolvaneXXXXXX.wav"));
    if (!writeSound(file, sound)) {
        UIMessageBox::show("Die Datei kann nicht erstellt werden.", UIMessageBox::Ok,
                           UIMessageBox::Information);
        return false;
    }
    return runPlayer(file.fileName());
}

std::string QTSoundPlayer::convertFromADPCM(std::string_view stream) {
    if (stream.empty()) return {};
    std::vector<std::int16_t> samples(2 * stream.size());
    adpcm_state state;
    adpcm_decoder(stream, samples, state);
    return composeWavFile(samples);
}
