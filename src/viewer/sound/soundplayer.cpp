#include "viewer/sound/soundplayer.h"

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

bool writeBytes(QTemporaryFile& file, std::string_view bytes) {
    return file.write(bytes.data(), std::ssize(bytes)) == std::ssize(bytes);
}

/// An ".adp" stream is decoded into the file piece by piece, any other sound is written as it is.
bool writeSound(QTemporaryFile& file, std::string_view sound, bool isAdpcm) {
    if (!file.open()) return false;
    const bool written =
        isAdpcm ? writeWavOfAdpcm(sound,
                                  [&](std::string_view piece) { return writeBytes(file, piece); })
                : writeBytes(file, sound);
    return written && file.flush();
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

    const std::string sound = LocalDatabaseProt::readFromFileSystem(object, name).value_or("");
    if (sound.empty()) return false;

    QTemporaryFile file(QDir::temp().filePath("tolvaneXXXXXX.wav"));
    if (!writeSound(file, sound, name.find(".adp") != name.npos)) {
        UIMessageBox::show("Die Datei kann nicht erstellt werden.", UIMessageBox::Ok,
                           UIMessageBox::Information);
        return false;
    }
    return runPlayer(file.fileName());
}

std::string QTSoundPlayer::defaultPlayer() {
    return firstInstalled({"pw-play", "paplay", "aplay", "play"});
}
