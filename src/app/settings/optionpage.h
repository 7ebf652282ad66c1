#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QWidget>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QSpinBox;

/// A page of the settings dialog. Each control comes with the way to store its value, and nothing
/// is stored before `apply`.
class OptionPage : public QWidget {
public:
    explicit OptionPage(QWidget* parent = nullptr);

    /// The controls that follow go under this heading.
    QWidget* addGroup(const QString& title);

    void addNote(const QString& text);
    void addRow(const QString& label, QWidget* control, std::function<void()> store);
    QCheckBox* addSwitch(const QString& label, bool on, std::function<void(bool)> store);
    QSpinBox* addNumber(const QString& label, int value, int least, int most,
                        std::function<void(int)> store);

    /// A text of the settings store. Left empty, it is the default, which the field shows greyed.
    /// A program's name comes with a button to look for it.
    QLineEdit* addText(const QString& label, std::string_view section, std::string_view key,
                       std::string_view defaultValue = {});
    QLineEdit* addProgram(const QString& label, std::string_view section, std::string_view key,
                          std::string_view defaultValue);

    void apply() const;

private:
    QLineEdit* boundText(std::string_view section, std::string_view key,
                         std::string_view defaultValue);

    QFormLayout* form_ = nullptr;
    std::vector<std::function<void()>> stores_;
};
