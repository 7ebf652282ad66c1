#include "app/personal/personalfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "viewer/util/qtext.h"

std::string askForFileToSave(QWidget& parent, const QString& proposedName, const QString& filter) {
    QFileDialog dialog(&parent, QObject::tr("Geben sie einen Dateinamen zum Speichern an"),
                       proposedName, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(proposedName).suffix());
    return dialog.exec() == QDialog::Accepted ? toPath(dialog.selectedFiles().value(0)) : "";
}

std::string askForFileToImport(QWidget& parent, const QString& filter) {
    return toPath(QFileDialog::getOpenFileName(
        &parent, QObject::tr("Öffnen Sie eine Datei zum Importieren"), {}, filter));
}
