/*
 * Keeps one folder for the whole process, in memory only, and builds the paths for file dialogs
 * from it.
 */
#include "viewer/util/dialogfolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString& lastFolder() {
    static QString folder;
    return folder;
}

}  // namespace

QString inDialogFolder(const QString& fileName) {
    const QDir folder(lastFolder().isEmpty() ? QDir::homePath() : lastFolder());
    return fileName.isEmpty() ? folder.path() : folder.filePath(fileName);
}

void rememberDialogFolder(const QString& chosenFile) {
    if (!chosenFile.isEmpty()) lastFolder() = QFileInfo(chosenFile).absolutePath();
}

QString fileNameOfTitle(const QString& title) {
    // Line breaks become spaces here; below, "A/B" becomes "A-B" and ".C" becomes "C".
    QString name = title.simplified();
    name.replace('/', '-');
    return name.startsWith('.') ? name.mid(1) : name;
}
