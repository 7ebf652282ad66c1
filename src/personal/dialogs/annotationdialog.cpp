/*
 * Lets the user edit one annotation of an article or make a new one; showsExisting_ says which,
 * and so decides which buttons work. A subclass constructor runs the base constructor, may call
 * addField, and then calls start, which loads the first annotation and only afterwards connects
 * the signals of the title list. setAnnotation, slotNew and setCatalog change the state and end in
 * updateButtonStates. Storing runs from a slot through input() to the subclass's create or modify,
 * then to PersonalChanges, then to accept, and last to the main window.
 */
#include "personal/dialogs/annotationdialog.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "facade/localdatabasecallback.h"
#include "personal/annotations/anchorutils.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/choosecatalog.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/dialogs/objectfield.h"
#include "personal/editor/storabletext.h"
#include "viewer/anchors/annotationcombos.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

constexpr int kTitleColumns = 36;
// buildFields puts the article in row 0 and the title in row 1, so index 2 is the first row after
// the title. A second inserted field would land above the first.
constexpr int kRowBelowTitle = 2;

/// A list of titles in which typing never picks an item.
QComboBox* makeTitleCombo() {
    auto* combo = new QComboBox;
    combo->setObjectName("title");
    combo->setEditable(true);
    // Lines must stay parallel to annotations_, because slotSelected uses the line's index to look
    // up the annotation. A title inserted on Return would shift that.
    combo->setInsertPolicy(QComboBox::NoInsert);
    // The completer an editable combo box has by default would complete a typed title to one
    // already in the list.
    combo->setCompleter(nullptr);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(kTitleColumns);
    // Or a title that another annotation has would bring up that one, in place of what was typed.
    QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
    QObject::disconnect(combo->lineEdit(), &QLineEdit::returnPressed, combo, nullptr);
    return combo;
}

}  // namespace

// annotations_ reads kind_.type, not the parameter that has been moved from, so kind_ must stay
// declared before annotations_. The fields stay empty for now: virtual calls made during this
// constructor would not reach the subclass.
AnnotationDialog::AnnotationDialog(Kind kind, const ObjectPtr& article,
                                   const TextPosition& position, QWidget* parent)
    : QDialog(parent),
      kind_(std::move(kind)),
      article_(article),
      position_(position),
      annotations_(AnchorUtils::getArticleAnchors(article, kind_.type)) {
    setWindowTitle(kind_.windowTitle);
    setSizeGripEnabled(true);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(buildFields(), 1);
    columns->addLayout(buildButtons());
}

// The widgets are created without a parent and get the dialog as theirs when the returned layout
// joins the dialog's own.
QLayout* AnnotationDialog::buildFields() {
    titleCombo_ = makeTitleCombo();
    catalogField_ = new ObjectField({});
    positionCombo_ = new QComboBox;
    positionCombo_->setObjectName("position");
    positionCombo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    dateLabel_ = new QLabel;
    dateLabel_->setObjectName("date");

    form_ = new QFormLayout;
    form_->addRow(tr("Eintrag:"), new ObjectField(article_));
    form_->addRow(tr("&Titel:"), titleCombo_);
    addCatalogRow(*form_, tr("&Katalog:"), catalogField_, [this] { slotOnChooseCatalog(); });
    form_->addRow(tr("&Position:"), positionCombo_);
    form_->addRow(tr("Datum:"), dateLabel_);
    return form_;
}

QLayout* AnnotationDialog::buildButtons() {
    auto* column = new QVBoxLayout;
    buttonGoto_ = addButton(*column, tr("Gehe &zu"), [this] { slotGoto(); });
    column->addSpacing(fontMetrics().height() / 2);
    buttonInsert_ = addButton(*column, tr("&Einfügen"), [this] { slotInsert(); });
    buttonNew_ = addButton(*column, tr("&Neu"), [this] { slotNew(); });
    buttonOk_ = addButton(*column, tr("Än&dern"), [this] { slotModify(); });
    buttonDelete_ = addButton(*column, tr("&Entfernen"), [this] { slotDelete(); });
    column->addSpacing(fontMetrics().height() / 2);
    column->addStretch();
    addCloseAndHelp(*column, *this, kind_.closeLabel, kind_.helpTopic);
    return column;
}

void AnnotationDialog::addField(const QString& label, QWidget* field) {
    form_->insertRow(kRowBelowTitle, label, field);
    QWidget* previous = titleCombo_;
    // insertRow has to come first, since setTabOrder needs both widgets in one window. A plain
    // container takes no focus, so its parts are chained instead: with three radio buttons, title
    // to first, first to second, second to third.
    if (field->focusPolicy() != Qt::NoFocus) return setTabOrder(previous, field);
    for (QWidget* part : field->findChildren<QWidget*>())
        setTabOrder(std::exchange(previous, part), part);
}

// An annotation missing from the article's list is appended before the list is filled, so that
// setAnnotation can find a line for it.
void AnnotationDialog::start(const ObjectPtr& annotation) {
    if (annotation && AnchorUtils::find(annotations_, annotation) < 0)
        annotations_.addTail(annotation);
    QtAnchorCombo::fill(*titleCombo_, annotations_);
    setAnnotation(annotation ? annotation : annotations_[0]);

    connect(titleCombo_, &QComboBox::activated, this, &AnnotationDialog::slotSelected);
    connect(titleCombo_, &QComboBox::editTextChanged, this, &AnnotationDialog::updateButtonStates);
    // textEdited is not emitted when a program sets the text. Picking a line therefore leaves
    // ownTitle_ alone, which slotSelected needs to undo the pick.
    connect(titleCombo_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& title) { ownTitle_ = title; });
    firstFocus()->setFocus();
}

void AnnotationDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The desktop frames a focused button only once a key has moved the focus. Framed, "Neu"
    // shows the way to a second annotation.
    if (showsExisting_) setAttribute(Qt::WA_KeyboardFocusChange);
}

// Relies on the button states that setAnnotation has just settled. If the catalogue takes nothing
// new, "Neu" is disabled and "Gehe zu" is tried; with both disabled the dialog itself takes the
// focus, which keeps stray keys out of the title.
QWidget* AnnotationDialog::firstFocus() {
    if (!showsExisting_) return titleCombo_;
    for (QPushButton* button : {buttonNew_, buttonGoto_}) {
        if (button->isEnabled()) return button;
    }
    return this;
}

// The order matters: showsExisting_ is set before anything that refreshes the buttons, and load
// runs before loadedText_ is taken. An empty handle gives a form for a new annotation, with the
// special catalogue of its kind preselected.
void AnnotationDialog::setAnnotation(const ObjectPtr& annotation) {
    annotation_ = annotation;
    showsExisting_ = static_cast<bool>(annotation_);
    titleCombo_->setCurrentIndex(AnchorUtils::find(annotations_, annotation_));
    titleCombo_->lineEdit()->setCursorPosition(0);
    ownTitle_ = titleCombo_->currentText();
    dateLabel_->setText(
        fromLatin1(AnchorUtils::displayAnchorDate(AnchorUtils::anchorCreateTime(annotation_))));
    TextPositionCombo::fill(*positionCombo_, position_, annotation_);
    load(annotation_);
    // Read back from the fields, not from the annotation, so that a conversion made while loading
    // does not count as a change by the user.
    loadedText_ = typedText();

    storedCatalog_ =
        annotation_ ? AnchorUtils::catalogOfAnchor(annotation_) : specialCatalog(kind_.type);
    setCatalog(storedCatalog_);
}

// Leaves storedCatalog_ alone. The two differ once another catalogue is chosen, and modify is
// given both.
void AnnotationDialog::setCatalog(const ObjectPtr& catalog) {
    catalog_ = catalog;
    catalogField_->setObject(catalog_);
    updateButtonStates();
}

// Creating depends on the chosen catalogue, changing on the annotation itself. With an existing
// one shown, "Einfügen" is off and "Ändern" is the default; after slotNew, "Neu", "Ändern" and
// "Entfernen" are off, and "Einfügen" becomes the default and works as soon as the title is valid.
void AnnotationDialog::updateButtonStates() {
    const bool hasTitle = AnchorUtils::isValidTitle(input().title);
    const bool mayCreate = catalogAllowNew(catalog_);
    const bool mayChange = showsExisting_ && catalogModifyable(annotation_);

    buttonGoto_->setEnabled(canGoTo());
    buttonInsert_->setEnabled(!showsExisting_ && hasTitle && mayCreate);
    buttonNew_->setEnabled(showsExisting_ && mayCreate);
    buttonOk_->setEnabled(mayChange && hasTitle);
    buttonDelete_->setEnabled(mayChange);
    (showsExisting_ ? buttonOk_ : buttonInsert_)->setDefault(true);
}

// The conversion can replace characters, so the storing slots call confirmCharacters first.
// updateButtonStates uses the result just to test the title.
AnnotationDialog::Input AnnotationDialog::input() const {
    return {storableMarkup(titleCombo_->currentText()), catalog_};
}

// Title and text are joined so that the user is asked once for both.
bool AnnotationDialog::confirmCharacters() {
    return agreesToSubstitutes(titleCombo_->currentText() + typedText(), this);
}

// Compares typedText alone, so an edited title by itself raises no question.
bool AnnotationDialog::mayDropText() {
    return !isTextChanged() || agreesToDiscard(this);
}

// Escape and closing the window arrive here as well. accept does not, so nothing is asked after
// storing.
void AnnotationDialog::reject() {
    if (mayDropText()) QDialog::reject();
}

void AnnotationDialog::warn(const Warning& warning) {
    const std::string reason = catalogFullReason(catalog_);
    const QString text = reason.empty() ? warning.text : warning.text + "\n\n" + fromLatin1(reason);
    ModalBox(QMessageBox::Warning, warning.caption, text, this).tell();
}

void AnnotationDialog::slotSelected(int index) {
    const ObjectPtr& chosen = annotations_[index];
    // annotation_ keeps its value after slotNew. Without the test of showsExisting_, picking that
    // same annotation again would be ignored and the form would stay on the new one.
    if (!chosen || (showsExisting_ && isSameObject(chosen, annotation_))) return;
    if (mayDropText()) return setAnnotation(chosen);

    // The list has already put the other title into its field.
    titleCombo_->setCurrentIndex(showsExisting_ ? AnchorUtils::find(annotations_, annotation_)
                                                : -1);
    // Must follow setCurrentIndex, which overwrites the edit field. If A was retitled "A2" and the
    // user picks B but refuses to discard, the index returns to A and then "A2" is put back.
    titleCombo_->setEditText(ownTitle_);
}

void AnnotationDialog::slotNew() {
    if (!mayDropText()) return;
    // This flag alone switches the mode; annotation_ and catalog_ stay, so the new annotation is
    // offered the catalogue last chosen. It is cleared first because emptying the title below
    // already triggers updateButtonStates.
    showsExisting_ = false;
    clear();
    loadedText_ = typedText();
    titleCombo_->setCurrentIndex(-1);
    titleCombo_->clearEditText();
    ownTitle_.clear();
    titleCombo_->setFocus();
    TextPositionCombo::fill(*positionCombo_, position_, {});
    updateButtonStates();
}

void AnnotationDialog::slotInsert() {
    if (!confirmCharacters()) return;
    // Works on a copy, so position_ is unchanged for another try if creating fails.
    TextPosition place = position_;
    place.setPositionType(
        TextPositionCombo::getCurrent(*positionCombo_).value_or(TextPosition::TP::All));

    const ObjectPtr created = create(input(), place.anchorPosition());
    if (!created) return warn(kind_.notCreated);
    PersonalChanges::stored({catalog_}, article_);
    // accept closes the window but does not destroy the object at once, so the call after it can
    // still use members.
    accept();
    showCreated(created);
}

// If the annotation lies in A and the user chose B, modify receives A as storedCatalog and B in
// the input, and both are reported as changed.
void AnnotationDialog::slotModify() {
    if (!confirmCharacters()) return;
    const bool modified = modify(input(), storedCatalog_);
    // Also after a failure, which may have come at a later step.
    PersonalChanges::stored({storedCatalog_, catalog_, annotation_}, article_);
    if (!modified) return warn(kind_.notChanged);
    accept();
    showModified();
}

void AnnotationDialog::slotDelete() {
    if (!AnchorUtils::deleteAnchor(annotation_, article_, storedCatalog_))
        return warn(kind_.notDeleted);
    PersonalChanges::deleted(storedCatalog_, article_);
    accept();
    showDeleted();
}

void AnnotationDialog::slotGoto() {
    catalogBrowse(annotation_ ? annotation_ : article_);
}

// The follow-up runs even when the chooser was cancelled, because the tree may have changed
// meanwhile. If the catalogue chosen before no longer takes new objects, the special one replaces
// it.
void AnnotationDialog::slotOnChooseCatalog() {
    const ObjectPtr chosen = ChooseCatalog::ask(specialCatalog(kind_.type), catalog_, this);
    // In the chooser's tree, catalogues and annotations can also be renamed, moved and deleted.
    if (annotation_) storedCatalog_ = AnchorUtils::catalogOfAnchor(annotation_);
    if (!catalogAllowNew(catalog_)) catalog_ = specialCatalog(kind_.type);
    setCatalog(chosen ? chosen : catalog_);
}

void AnnotationDialog::showCreated(const ObjectPtr& created) {
    catalogBrowse(created);
}

void AnnotationDialog::showModified() {
    catalogBrowse(annotation_);
}

void AnnotationDialog::showDeleted() {
    showArticle();
}

void AnnotationDialog::showArticle() const {
    LocalDatabaseCallback* window = LocalDatabaseCallback::instance();
    if (window && !isSameObject(window->getCurrentTextobject(), article_)) catalogBrowse(article_);
}
