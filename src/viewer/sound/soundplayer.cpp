#include "viewer/sound/soundplayer.h"

#include <vector>

#include <QDir>
#include <QProcess>
#include <QTemporaryFile>

#include "base/files/safenames.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "config/settings/profile.h"
#include "config/system/externalprogram.h"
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

constexpr std::string_view kNotStarted =
    "Das Programm \"%1\" zum Abspielen von Tönen konnte nicht gestartet werden."_l1;
constexpr std::string_view kFailed = "Das Programm \"%1\" konnte den Ton nicht abspielen."_l1;
constexpr std::string_view kWhereToChange =
    "\nIn den Einstellungen können Sie auf der Seite \"Ton\" ein anderes wählen."_l1;

void reportFailure(std::string_view text, const std::string& player) {
    UIMessageBox::showText(fromLatin1(text).arg(shownPathText(player)) + fromLatin1(kWhereToChange),
                           UIMessageBox::Ok, UIMessageBox::Warning);
}

/// A player that fails at once is reported. One that is still playing when the time is up is
/// ended, and counts as having played.
bool runPlayer(const QString& soundPath) {
    // An empty entry of the settings dialog is no program of the user's own.
    std::string program = getProfilePath("soundplayer", "application", {});
    if (program.empty()) program = QTSoundPlayer::defaultPlayer();
    QProcess player;
    player.start(fromPath(program), {soundPath});
    if (!player.waitForStarted()) {
        reportFailure(kNotStarted, program);
        return false;
    }
    if (!player.waitForFinished(kMaxPlayMilliseconds)) {
        player.kill();
        player.waitForFinished();
        return true;
    }
    if (player.exitStatus() == QProcess::NormalExit && player.exitCode() == 0) return true;
    reportFailure(kFailed, program);
    return false;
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

std::string QTSoundPlayer::defaultPlayer() {
    return firstInstalled({"pw-play", "paplay", "aplay", "play"});
}

std::string QTSoundPlayer::convertFromADPCM(std::string_view stream) {
    if (stream.empty()) return {};
    std::vector<std::int16_t> samples(2 * stream.size());
    adpcm_state state;
    adpcm_decoder(stream, samples, state);
    return composeWavFile(samples);
}
