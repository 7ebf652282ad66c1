#include "app/personal/personalfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "viewer/util/dialogfolder.h"
#include "viewer/util/qtext.h"

std::string askForFileToSave(QWidget& parent, const QString& proposedName, const QString& filter) {
    QFileDialog dialog(&parent, QObject::tr("Geben sie einen Dateinamen zum Speichern an"),
                       inDialogFolder(proposedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString chosen = dialog.selectedFiles().value(0);
    rememberDialogFolder(chosen);
    return toPath(chosen);
}

std::string askForFileToImport(QWidget& parent, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(
        &parent, QObject::tr("Öffnen Sie eine Datei zum Importieren"), inDialogFolder(), filter);
    rememberDialogFolder(chosen);
    return toPath(chosen);
}
