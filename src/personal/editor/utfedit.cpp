/*
 * Builds the dialog that creates or changes an entry, and moves its text between the stored markup
 * and the `QTextEdit`. Whether `userbookEntry` is set decides between the two modes, from the
 * captions to the way of storing. Loading goes from markup through rich text into the document,
 * and saving takes the way back. An import first turns the file into markup, so it enters the
 * editor on the same path as a stored entry. The loaded text and a digest of its body are kept, so
 * that saving can tell whether the body was edited.
 */
#include "personal/editor/utfedit.h"

#include <QCryptographicHash>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "app/help/helpengine.h"
#include "base/encoding/utfutils.h"
#include "base/util/latin1.h"
#include "facade/objects/attributes.h"
#include "facade/objects/entrytext.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/choosecatalog.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/dialogs/objectfield.h"
#include "personal/editor/formatbar.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/richtextdocument.h"
#include "personal/editor/richtextsyntax.h"
#include "personal/editor/storabletext.h"
#include "viewer/util/dialogfolder.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"
#include "viewer/widgets/textfields.h"

namespace {

constexpr QSize kInitialSize(592, 470);
constexpr int kPointSize = 12;
constexpr int kChooseButtonWidth = 44;

QString caption() {
    return UtfEdit::tr("Benutzerwörterbuch");
}

// The buddy receives the focus when the letter marked by '&' in the text is pressed with Alt.
QLabel* labelFor(QWidget* field, const QString& text) {
    auto* label = new QLabel(text);
    label->setBuddy(field);
    return label;
}

/// The rich text of a long entry is several times its size, so while it is edited only this stands
/// for what was loaded.
QByteArray digestOf(const std::string& richText) {
    // `fromRawData` does not copy, which is enough here because the hash is complete before
    // `richText` can go away.
    return QCryptographicHash::hash(QByteArray::fromRawData(richText.data(), std::ssize(richText)),
                                    QCryptographicHash::Sha256);
}

bool isOwnDictionary(const ObjectPtr& catalog) {
    return catalogIsUserBook(catalog) && catalogIsCollection(catalog) &&
           !objectIsNetUserEntry(catalog);
}

ObjectPtr firstOwnDictionary() {
    // The first match in the order of the catalog's children; an empty pointer if there is none.
    for (const ObjectPtr& book : catalogChildren(catalogAllUserBooks())) {
        if (isOwnDictionary(book)) return book;
    }
    return {};
}

}  // namespace

UtfEdit::UtfEdit(QWidget* parent, const ObjectPtr& object)
    : QDialog(parent),
      UtfEditLogic(object),
      frameUserbook_(new ObjectField(ObjectPtr())),
      lineeditTitle_(new QLineEdit),
      texteditWidget_(new TextField) {
    setWindowTitle(userbookEntry() ? tr("Eintrag ändern") : tr("Eintrag erzeugen"));
    setSizeGripEnabled(true);

    QFont font = texteditWidget_->font();
    font.setPointSize(kPointSize);
    texteditWidget_->setFont(font);
    // Pasted or dropped content comes in as plain text, without formats of its own.
    texteditWidget_->setAcceptRichText(false);
    // Tab moves on to the next field instead of typing a tab.
    texteditWidget_->setTabChangesFocus(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Eintrag in Benutzerwörterbuch:")), 0, 0, 1, 2);
    grid->addLayout(buildBookRow(), 1, 0, 1, 2);
    grid->addWidget(new FormatBar(*texteditWidget_), 2, 0, 1, 2);
    grid->addWidget(labelFor(lineeditTitle_, tr("&Titel:")), 3, 0);
    grid->addWidget(lineeditTitle_, 4, 0);
    grid->addWidget(labelFor(texteditWidget_, tr("&Dokument:")), 5, 0);
    grid->addWidget(texteditWidget_, 6, 0);
    // The buttons stand in the second column, beside rows 4 to 6.
    grid->addLayout(buildButtons(), 4, 1, 3, 1);
    resize(kInitialSize.expandedTo(minimumSizeHint()));

    setCatalog(userbook());
    // Loading comes before the signal is connected and before `updateOkButton` runs, which needs
    // both the title and `isUnreadable_`. The button itself exists since `buildButtons`.
    if (userbookEntry()) loadEntry();
    connect(lineeditTitle_, &QLineEdit::textChanged, this, &UtfEdit::updateOkButton);
    updateOkButton();
    (userbookEntry() ? static_cast<QWidget*>(texteditWidget_) : lineeditTitle_)->setFocus();
}

QLayout* UtfEdit::buildBookRow() {
    auto* row = new QHBoxLayout;
    row->addWidget(frameUserbook_, 1);
    // An existing entry stays in its dictionary, so there is nothing to choose.
    if (userbookEntry()) return row;

    QPushButton* choose = addButton(*row, "...", [this] { slotOnChooseCatalog(); });
    choose->setFixedWidth(kChooseButtonWidth);
    choose->setToolTip(tr("Katalog auswählen"));
    return row;
}

QLayout* UtfEdit::buildButtons() {
    auto* column = new QVBoxLayout;
    const bool changes = static_cast<bool>(userbookEntry());
    buttonOk_ =
        addButton(*column, changes ? tr("Ä&ndern") : tr("Erzeuge&n"), [this] { slotOnOk(); });
    buttonOk_->setDefault(true);
    addCloseAndHelp(*column, *this, tr("Abbrechen"),
                    changes ? HelpEngine::kChangeUserEntry : HelpEngine::kNewUserEntry);
    addButton(*column, tr("&Importieren"), [this] { slotImport(); });
    column->addStretch();
    return column;
}

void UtfEdit::loadEntry() {
    std::string text;
    // The rest still runs after a failure: the title then falls back to that of the object if the
    // text gives none, and the body is locked below.
    isUnreadable_ = !getText(userbookEntry(), text);
    const std::string titleLine = UTFTitle(text);
    lineeditTitle_->setText(
        typedBookText(UTFTitleText(titleLine.empty() ? objectTitle(userbookEntry()) : titleLine)));

    QTextDocument& document = *texteditWidget_->document();
    setRichText(document, UTFtoQtRichEditText(UTFBody(text)), Blanks::Keep);
    // Otherwise undo could take back the loading itself and leave the editor empty.
    document.clearUndoRedoStacks();
    // `reject` asks about unsaved input by this flag. For the title, `setText` has already cleared
    // the corresponding one.
    document.setModified(false);
    storedText_ = text;
    // Taken from the document and not from the converted text, because `slotOnOk` reads the
    // document too. Differences that the document makes on the way in therefore do not count as
    // edits.
    loadedBody_ = digestOf(richTextOf(document));
    texteditWidget_->moveCursor(QTextCursor::Start);

    texteditWidget_->setReadOnly(isUnreadable_);
    if (isUnreadable_)
        texteditWidget_->setPlaceholderText(tr("Der Text des Eintrags kann nicht gelesen werden."));
}

void UtfEdit::updateOkButton() {
    buttonOk_->setEnabled(!isUnreadable_ && !lineeditTitle_->text().trimmed().isEmpty());
}

void UtfEdit::setCatalog(const ObjectPtr& catalog) {
    // Passing an unsuitable or empty catalog is allowed. If no own dictionary exists either, the
    // current one becomes empty.
    setUserbook(isOwnDictionary(catalog) ? catalog : firstOwnDictionary());
    frameUserbook_->setObject(userbook());
}

void UtfEdit::reject() {
    const bool typed = lineeditTitle_->isModified() || texteditWidget_->document()->isModified();
    if (!typed || agreesToDiscard(this)) QDialog::reject();
}

void UtfEdit::slotOnOk() {
    // Asks about the text as typed. After the conversion the characters in question would already
    // be '?'.
    if (!agreesToSubstitutes(lineeditTitle_->text() + texteditWidget_->toPlainText(), this)) return;

    std::string title = storableMarkup(lineeditTitle_->text().trimmed());
    // No byte of a two-byte character is a line feed.
    std::ranges::replace(title, '\n', ' ');
    const std::string body = richTextOf(*texteditWidget_->document());
    // A body that was not touched keeps the markup and the characters that the editor cannot show.
    const std::string text = digestOf(body) == loadedBody_
                                 ? retitledUserEntry(title, storedText_)
                                 : composeUserEntry(title, QtRichEditText_to_UTF(body));
    const bool stored = userbookEntry() ? replaceUserBookEntry(title, text)
                                        : createUserBookEntry(title, text, userbook());
    // On failure the dialog stays open and its fields are left as they are.
    if (stored) accept();
}

void UtfEdit::slotOnChooseCatalog() {
    // An empty result keeps the dictionary chosen before.
    if (const ObjectPtr chosen = ChooseCatalog::ask(catalogAllUserBooks(), userbook(), this))
        setCatalog(chosen);
}

void UtfEdit::slotImport() {
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Text importieren"), inDialogFolder(), tr("Text (*.txt *.htm *.html)"));
    if (path.isEmpty()) return;
    rememberDialogFolder(path);

    const auto loaded = loadText(toPath(path));
    if (!loaded) return errorMessage("Die Datei konnte nicht gelesen werden."_l1);
    const QString text = QString::fromStdString(*loaded);
    // Tabs and other control characters except line feeds become blanks here. Numeric entities
    // consist of storable characters and pass through unchanged, so they are decoded separately
    // for the question to the user.
    const std::string html = convertToHTML(storableText(text).toStdString());
    // A page may give its characters by number too.
    const QString referenced = QString::fromStdU32String(referencedCharacters(html));
    // Uses the text as it was loaded, since `html` already contains the substitutes. If the user
    // declines, the editor keeps its content.
    if (!agreesToSubstitutes(text + referenced, this)) return;
    // The detour through the markup reduces a page to what an entry can store, so the editor shows
    // the import as it would be saved.
    const std::string markup = QtRichEditText_to_UTF(richTextOfHtml(QString::fromStdString(html)));
    setRichText(*texteditWidget_->document(), UTFtoQtRichEditText(markup), Blanks::Collapse);
}

void UtfEdit::errorMessage(TextRef text) {
    // The text is expected in Latin-1, which is why literals with umlauts need the `_l1` suffix.
    ModalBox(QMessageBox::Information, caption(), fromLatin1(text), this).tell();
}

void UtfEdit::updateDisplayedUserBooks() {
    PersonalChanges::stored({userbook(), userbookEntry()}, userbookEntry());
}
