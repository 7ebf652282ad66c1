/*
 * Lays out controls in titled groups and collects, for the editable ones, functions that store
 * their values. The value comes either from the caller, through a callback, or from the settings
 * store, through boundText. apply runs the functions in the order in which the controls were
 * added. addGroup must come before any other add method, because rows go into form_, which is null
 * until then.
 */
#include "app/settings/optionpage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "config/settings/profile.h"
#include "viewer/util/qtext.h"

// The stretch stays the last item of the column and pushes the groups to the top.
OptionPage::OptionPage(QWidget* parent) : QWidget(parent) {
    (new QVBoxLayout(this))->addStretch();
}

QWidget* OptionPage::addGroup(const QString& title) {
    auto* group = new QGroupBox(title);
    form_ = new QFormLayout(group);
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Inserts above the stretch: the first group finds a count of 1 and goes to index 0, the
    // second goes to index 1.
    column->insertWidget(column->count() - 1, group);
    return group;
}

void OptionPage::addNote(const QString& text) {
    auto* note = new QLabel(text);
    note->setWordWrap(true);
    form_->addRow(note);
}

void OptionPage::addRow(const QString& label, QWidget* control, std::function<void()> store) {
    // A control without a label, such as a check box with its own text, takes the full width of
    // the form.
    if (label.isEmpty()) {
        form_->addRow(control);
    } else {
        form_->addRow(label, control);
    }
    stores_.push_back(std::move(store));
}

QCheckBox* OptionPage::addSwitch(const QString& label, bool on, std::function<void(bool)> store) {
    auto* box = new QCheckBox(label);
    box->setChecked(on);
    // The box is read when the function runs, not now.
    addRow({}, box, [box, store] { store(box->isChecked()); });
    return box;
}

QSpinBox* OptionPage::addNumber(const QString& label, int value, int least, int most,
                                std::function<void(int)> store) {
    auto* box = new QSpinBox;
    // The range must be set before the value: a new spin box ends at 99 and would cut 120 down to
    // that.
    box->setRange(least, most);
    box->setValue(value);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    addRow(label, box, [box, store] { store(box->value()); });
    return box;
}

QLineEdit* OptionPage::addText(const QString& label, std::string_view section, std::string_view key,
                               std::string_view defaultValue) {
    QLineEdit* edit = boundText(section, key, defaultValue);
    form_->addRow(label, edit);
    return edit;
}

QLineEdit* OptionPage::addProgram(const QString& label, std::string_view section,
                                  std::string_view key, std::string_view defaultValue) {
    QLineEdit* edit = boundText(section, key, defaultValue);
    auto* choose = new QPushButton(tr("Aus&wählen …"));
    // Otherwise Return could press this button instead of OK.
    choose->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, [this, edit] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Programm auswählen"), "/usr/bin");
        // An empty path means that the user cancelled, so the old entry stays.
        if (!path.isEmpty()) edit->setText(path);
    });

    auto* row = new QHBoxLayout;
    row->addWidget(edit);
    row->addWidget(choose);
    auto* caption = new QLabel(label);
    // A form row that holds a layout gets no buddy by itself, and without one the label's shortcut
    // letter would not lead to the field.
    caption->setBuddy(edit);
    form_->addRow(caption, row);
    return edit;
}

void OptionPage::apply() const {
    for (const auto& store : stores_)
        store();
}

// These texts go to other programs byte for byte, so they are kept as the file system spells them.
// The default is only shown: stored, it would stay the choice after the program it names has gone
// or a better one has come.
QLineEdit* OptionPage::boundText(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) {
    auto* edit = new QLineEdit(fromPath(getProfilePath(section, key, {})));
    edit->setPlaceholderText(fromPath(defaultValue));
    // The names are copied, since the views may not outlive this call.
    stores_.push_back([edit, section = std::string(section), key = std::string(key)] {
        writeProfileString(section, key, toPath(edit->text().trimmed()));
    });
    return edit;
}
