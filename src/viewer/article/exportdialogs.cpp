/*
 * Leads the user through saving an entry: ask for a name, remember the folder, complete the
 * extension, confirm replacing, write, and report a failure. The steps keep this order because the
 * extension can change which file is meant, so the question about replacing has to be asked for
 * the final name. Cancelling the file dialog or declining to replace ends the matter without a
 * message.
 */
#include "viewer/article/exportdialogs.h"

#include <algorithm>

#include <QCoreApplication>
#include <QFileDialog>

#include "viewer/article/articleexport.h"
#include "viewer/util/dialogfolder.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"
#include "viewer/widgets/replacequestion.h"

namespace {

struct FileType {
    const char* filter;
    const char* extension;
    ExportFormat format;
};

// The dialog's filters are built in this order, and the index of the chosen one leads back to its
// row. The first row is also the fallback.
constexpr FileType kFileTypes[] = {
    {"HTML (*.html)", ".html", ExportFormat::Html},
    {"RTF (*.rtf)", ".rtf", ExportFormat::Rtf},
    {"Text (*.txt)", ".txt", ExportFormat::Text},
};

QString tr(const char* text) {
    // A free function has no translation context of its own, so the window's class name is given,
    // under which these texts are looked up.
    return QCoreApplication::translate("TolvaneViewerContainer", text);
}

void warn(QWidget* parent, const QString& text) {
    ModalBox(QMessageBox::Warning, tr("Tolvane"), text, parent).tell();
}

void reportWriteFailure(QWidget* parent, const QString& name) {
    warn(parent, tr("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(name));
}

}  // namespace

void saveMarkupAs(QWidget* parent, std::string_view markup, const QString& title) {
    QStringList filters;
    for (const FileType& type : kFileTypes)
        filters << tr(type.filter);

    QString filter;
    const QString typedName = QFileDialog::getSaveFileName(parent, tr("Artikel speichern"),
                                                           inDialogFolder(fileNameOfTitle(title)),
                                                           filters.join(";;"), &filter);
    if (typedName.isEmpty()) return;
    rememberDialogFolder(typedName);

    // When the dialog reports no known filter, indexOf() gives -1, which becomes 0 and so HTML.
    const FileType& type = kFileTypes[std::max<qsizetype>(filters.indexOf(filter), 0)];
    const QString name =
        typedName.endsWith(type.extension) ? typedName : typedName + type.extension;
    // Gets both names, since the file dialog has seen only the typed one.
    if (!mayReplace(parent, typedName, name)) return;
    if (!saveMarkup(markup, type.format, toPath(name))) reportWriteFailure(parent, name);
}

void savePdfAs(QWidget* parent, KVBWidget& canvas, std::string_view footer, const QString& title) {
    const QString typedName = QFileDialog::getSaveFileName(
        parent, tr("Als PDF-Datei exportieren"), inDialogFolder(fileNameOfTitle(title)), "*.pdf");
    if (typedName.isEmpty()) return;
    rememberDialogFolder(typedName);

    // Looks at the file name alone, so a dot in a folder's name does not count. Any extension that
    // was typed is kept: "a" becomes "a.pdf", while "a.x" stays.
    const bool hasExtension = QFileInfo(typedName).fileName().contains('.');
    const QString name = hasExtension ? typedName : typedName + ".pdf";
    if (!mayReplace(parent, typedName, name)) return;
    if (!savePdf(canvas, footer, toPath(name))) reportWriteFailure(parent, name);
}

void reportPrintFailure(QWidget* parent) {
    warn(parent, tr("Das Dokument konnte nicht gedruckt werden."));
}
