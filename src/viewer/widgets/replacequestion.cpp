/*
 * Asks before an existing file is replaced; the second form skips both the check and the question
 * when the name is still the typed one.
 */
#include "viewer/widgets/replacequestion.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "viewer/widgets/modalbox.h"

bool mayReplace(QWidget* parent, const QString& name) {
    if (!QFileInfo::exists(name)) return true;
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("TolvaneViewerContainer", text);
    };
    const QString question = tr("Die Datei \"%1\" existiert bereits.\nSoll sie ersetzt werden?");
    // arg() fills in the name after translation, so the lookup uses the text with %1.
    return ModalBox(QMessageBox::Question, tr("Tolvane"), question.arg(name), parent).ask();
}

bool mayReplace(QWidget* parent, const QString& typedName, const QString& name) {
    return name == typedName || mayReplace(parent, name);
}
