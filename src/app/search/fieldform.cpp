/*
 * Lets the user limit a search to one field, by a listed value or by a span of years, and writes
 * that choice into the search options. The lists that `setFields` takes are tidied and kept, and
 * the controls are made when the form is first shown. From then on, new lists refill the controls
 * at once. The chosen field decides which of the two inputs shows, and `restrict` turns the
 * current state into option strings.
 */
#include "app/search/fieldform.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/search/titleorder.h"
#include "base/strings/printf.h"
#include "config/options/optionssearch.h"
#include "viewer/util/plainbooktext.h"
#include "viewer/util/qtext.h"

namespace {

// What a field asks for besides.
constexpr char kListedValues = 'L';
constexpr char kDates = 'Z';

// How the value of a field begins in the options.
constexpr char kAnyValue[] = "0";
constexpr char kOneOfTheValues[] = "1;";
constexpr char kTimeValue[] = "2";

constexpr std::string_view kThemeField = "WISSEN";

QComboBox* newChoice(const char* name) {
    auto* choice = new QComboBox;
    choice->setObjectName(name);
    choice->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    choice->setMinimumContentsLength(14);
    return choice;
}

QLineEdit* newYear(const char* name) {
    auto* year = new QLineEdit;
    year->setObjectName(name);
    year->setPlaceholderText(FieldForm::tr("Jahr"));
    // At most four digits, or none, so that `period` gets a number from 0 to 9999, which `%04d`
    // pads to exactly four places.
    year->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), year));
    year->setFixedWidth(year->fontMetrics().horizontalAdvance("00000000"));
    return year;
}

void addLabelled(QHBoxLayout& row, const QString& text, QWidget* control) {
    auto* label = new QLabel(text);
    label->setBuddy(control);
    row.addWidget(label);
    row.addWidget(control);
}

// Of the entries with the same key, the first one given stays, as the sort is stable. `unique`
// drops only neighbours, hence the sort by key before the one by title.
template <class Key>
void dropRepetitions(std::vector<SearchField>& list, Key key) {
    std::ranges::stable_sort(list, {}, key);
    list.erase(std::ranges::unique(list, {}, key).begin(), list.end());
    const TitleOrder byTitle;
    std::ranges::stable_sort(list, [&byTitle](const SearchField& a, const SearchField& b) {
        return byTitle(plainBookText(a.title), plainBookText(b.title));
    });
}

/// Selects the row with that data, or else the first.
void select(QComboBox& choice, const QVariant& data) {
    // `findData` gives -1 for data that is not there, which becomes row 0. An empty box stays
    // without a selection.
    choice.setCurrentIndex(std::max(choice.findData(data), 0));
}

}  // namespace

FieldForm::FieldForm(QWidget* parent) : QWidget(parent) {}

// The controls must be there before the base class shows the form.
void FieldForm::setVisible(bool visible) {
    if (visible) build();
    QWidget::setVisible(visible);
}

void FieldForm::build() {
    // `field_` also tells whether the controls exist; the other methods test it for that.
    if (field_) return;
    field_ = newChoice("field");
    value_ = newChoice("fieldValue");
    years_ = new QWidget;
    from_ = newYear("fromYear");
    to_ = newYear("toYear");
    field_->setPlaceholderText(tr("Diese Bücher haben keine Felder"));
    value_->setAccessibleName(tr("Wert"));

    auto* years = new QHBoxLayout(years_);
    years->setContentsMargins({});
    years_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    addLabelled(*years, tr("&von"), from_);
    addLabelled(*years, tr("b&is"), to_);

    // What is added to this layout becomes a child of the form, which then owns it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 8, 8);
    addLabelled(*row, tr("&Feld:"), field_);
    row->addWidget(value_);
    row->addWidget(years_);
    row->addStretch();

    placeInTabOrder();

    // Connected before `changed`, so that whoever hears of a new field finds its values already
    // listed. `activated` comes from the user alone: refilling the lists in code announces
    // nothing.
    connect(field_, &QComboBox::activated, this, &FieldForm::showValues);
    for (QComboBox* choice : {field_, value_})
        connect(choice, &QComboBox::activated, this, &FieldForm::changed);
    for (QLineEdit* year : {from_, to_})
        connect(year, &QLineEdit::textEdited, this, &FieldForm::changed);
    listFields();
}

void FieldForm::focusField() {
    if (field_) field_->setFocus();
}

void FieldForm::setFields(std::vector<SearchField> fields, std::vector<SearchField> values) {
    fields_ = std::move(fields);
    values_ = std::move(values);
    dropRepetitions(fields_, [](const SearchField& field) { return field.name; });
    dropRepetitions(values_,
                    [](const SearchField& value) { return std::pair(value.name, value.value); });
    std::erase_if(values_, [](const SearchField& value) {
        return value.name == kThemeField && value.isNotToBeListed();
    });

    if (field_) listFields();
}

void FieldForm::placeInTabOrder() {
    // Made late, the controls would come last when Tab moves through the window. They follow the
    // control before the form instead.
    QWidget* before = previousInFocusChain();
    // The focus chain is a ring, so the walk ends at the form itself when nothing else takes Tab.
    while (before != this && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    if (before == this) return;
    QWidget::setTabOrder(before, field_);
    QWidget::setTabOrder(field_, value_);
    QWidget::setTabOrder(value_, from_);
    QWidget::setTabOrder(from_, to_);
}

// Row i must stand for `fields_[i]`, as `chosenField` looks the field up by its row. Each change
// of `fields_` therefore needs this call.
void FieldForm::listFields() {
    const QVariant chosen = field_->currentData();
    field_->clear();
    for (const SearchField& field : fields_)
        field_->addItem(plainBookText(field.title), fromLatin1(field.name));
    select(*field_, chosen);
    showValues();
}

const SearchField* FieldForm::chosenField() const {
    return !field_ || field_->currentIndex() < 0 ? nullptr : &fields_[field_->currentIndex()];
}

void FieldForm::showValues() {
    const SearchField* field = chosenField();
    value_->setVisible(field && field->value.starts_with(kListedValues));
    years_->setVisible(field && field->value.starts_with(kDates));

    // The selected value survives if the new list has the same data; otherwise "beliebig", which
    // has none, is selected.
    const QVariant chosen = value_->currentData();
    value_->clear();
    value_->addItem(tr("beliebig"));
    for (const SearchField& value : values_) {
        if (field && value.name == field->name)
            value_->addItem(plainBookText(value.title), fromLatin1(value.value));
    }
    select(*value_, chosen);
}

FieldForm::Restriction FieldForm::listedValue() const {
    if (value_->currentIndex() <= 0) return {kAnyValue, {}};
    return {kOneOfTheValues + toLatin1(value_->currentData().toString()), value_->currentText()};
}

// From 1990 to 2005 gives "2>19900000<20051231", titled "1990-2005". An empty start counts as year
// 0, and an empty end sets no upper bound. With both empty the value is "2>00000000" and the title
// is empty.
FieldForm::Restriction FieldForm::period() const {
    const QString from = from_->text();
    const QString to = to_->text();
    std::string value = kTimeValue + formatted(">%04d0000", from.toInt());
    if (!to.isEmpty()) value += formatted("<%04d1231", to.toInt());
    return {value, from.isEmpty() && to.isEmpty() ? QString() : from + '-' + to};
}

// False, with the options untouched, when no field is chosen, as before the form is first shown.
bool FieldForm::restrict(COptionsSearch& options) const {
    const SearchField* field = chosenField();
    if (!field) return false;

    const auto [value, title] = field->value.starts_with(kDates) ? period() : listedValue();
    options.setFieldSearch(true);
    options.setFieldValue(field->name, value);
    options.setFieldTitleString(
        toLatin1(field_->currentText() + (title.isEmpty() ? "" : ": ") + title));
    return true;
}
