/*
 * Builds the buttons and rows that the dialogs share and asks their common questions. The builders
 * add widgets to a layout of the caller, whose window then owns them. agreesToSubstitutes picks
 * out the characters that cannot be stored and hands them to agreesToLose, which names them to the
 * user.
 */
#include "personal/dialogs/dialogparts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include "app/help/helpengine.h"
#include "personal/editor/storabletext.h"
#include "viewer/widgets/modalbox.h"

QPushButton* addButton(QBoxLayout& layout, const QString& label, std::function<void()> action) {
    auto* button = new QPushButton(label);
    // Push buttons in a dialog are auto-default unless told otherwise: one with the focus would
    // then take Return away from the button chosen with setDefault.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    layout.addWidget(button);
    return button;
}

void addCloseAndHelp(QBoxLayout& layout, QDialog& dialog, const QString& closeLabel,
                     int helpTopic) {
    const auto showHelp = [helpTopic] { HelpEngine::showHelp(helpTopic); };
    // Holds the dialog by reference, so the layout has to belong to that same dialog. reject is
    // virtual, so an override can still ask before closing.
    addButton(layout, closeLabel, [&dialog] { dialog.reject(); });
    addButton(layout, QObject::tr("&Hilfe"), showHelp);
    new QShortcut(Qt::Key_F1, &dialog, showHelp);
}

void addCatalogRow(QFormLayout& form, const QString& label, QWidget* field,
                   std::function<void()> choose) {
    auto* row = new QHBoxLayout;
    row->addWidget(field);
    QPushButton* button = addButton(*row, "...", std::move(choose));
    button->setToolTip(QObject::tr("Katalog auswählen"));
    button->setFixedWidth(2 * button->fontMetrics().height());

    auto* caption = new QLabel(label);
    // The buddy is the button, not the field, so the label's mnemonic leads to choosing a
    // catalogue.
    caption->setBuddy(button);
    form.addRow(caption, row);
}

bool agreesToDiscard(QWidget* dialog) {
    return ModalBox(QMessageBox::Question, dialog->windowTitle(),
                    QObject::tr("Möchten Sie Ihre Eingaben verwerfen?"), dialog)
        .askCautiously();
}

bool agreesToSubstitutes(const QString& text, QWidget* dialog) {
    return agreesToLose(unstorableCharacters(text), dialog);
}

bool agreesToLose(const QString& characters, QWidget* dialog) {
    constexpr int kMostCharactersNamed = 40;
    const QString lost = namedCharacters(characters, kMostCharactersNamed);
    const QString question = QObject::tr(
        "Diese Zeichen können nicht gespeichert werden und werden zu Fragezeichen:\n%1\n\nMöchten "
        "Sie trotzdem fortfahren?");
    // With nothing to name, the answer is true and no box appears.
    return lost.isEmpty() ||
           ModalBox(QMessageBox::Warning, dialog->windowTitle(), question.arg(lost), dialog)
               .askCautiously();
}
