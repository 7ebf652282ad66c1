#pragma once

#include <functional>

#include <QString>

class QBoxLayout;
class QDialog;
class QFormLayout;
class QPushButton;
class QWidget;

// What the dialogs of the personal area are put together from.

/// Appends a button that is the dialog's default only if it is made so.
QPushButton* addButton(QBoxLayout& layout, const QString& label, std::function<void()> action);

/// Appends the button that rejects the dialog and the one for help, which F1 presses too.
void addCloseAndHelp(QBoxLayout& layout, QDialog& dialog, const QString& closeLabel, int helpTopic);

/// Adds a row with the field of a catalogue and the button that chooses another.
void addCatalogRow(QFormLayout& form, const QString& label, QWidget* field,
                   std::function<void()> choose);

/// Asks whether what was typed into the dialog may be thrown away.
bool agreesToDiscard(QWidget* dialog);

/// True when all of the text can be stored, or the user agrees to lose the characters that cannot.
bool agreesToSubstitutes(const QString& text, QWidget* dialog);

/// The same for characters that are known to be lost.
bool agreesToLose(const QString& lost, QWidget* dialog);
