#include "app/personal/personalfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

#include "viewer/util/dialogfolder.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/replacequestion.h"

namespace {

QString withExtensionOf(const QString& proposedName, const QString& typedName) {
    const QString extension = QFileInfo(proposedName).suffix();
    if (extension.isEmpty() || QFileInfo(typedName).fileName().contains('.')) return typedName;
    return typedName + '.' + extension;
}

}  // namespace

// The extension is added here and not by the dialog, which would add it unseen by the desktop's
// own dialog: that one would not ask before a file of the longer name is replaced. The question
// is asked here too, once and about the file that is written; the dialog would ask about the name
// as typed, a file that is left alone when the extension is added.
std::string askForFileToSave(QWidget& parent, const QString& proposedName, const QString& filter) {
    QFileDialog dialog(&parent, QObject::tr("Geben sie einen Dateinamen zum Speichern an"),
                       inDialogFolder(proposedName), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QString typedName = dialog.selectedFiles().value(0);
    rememberDialogFolder(typedName);

    const QString name = withExtensionOf(proposedName, typedName);
    if (!mayReplace(&parent, name)) return {};
    return toPath(name);
}

std::string askForFileToImport(QWidget& parent, const QString& filter) {
    const QString chosen = QFileDialog::getOpenFileName(
        &parent, QObject::tr("Öffnen Sie eine Datei zum Importieren"), inDialogFolder(), filter);
    rememberDialogFolder(chosen);
    return toPath(chosen);
}
