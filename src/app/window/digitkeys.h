#pragma once

#include <optional>

#include <QKeyCombination>
#include <QObject>

class QKeyEvent;

/// The digit that a key press with Ctrl or Alt means where the key of the digit row gives some
/// other sign unshifted, as on French and Czech keyboards: Ctrl and the key labelled 1 is Ctrl+1.
/// Empty where the key already is a digit, Shift is held, or the key is not in the digit row.
std::optional<QKeyCombination> digitRowShortcut(const QKeyEvent& press);

/// Gives such a key press to the command of the digit shortcut, in every window of the program
/// while it lives, unless a command or the widget with the focus takes the key as it stands.
class DigitKeys : public QObject {
public:
    DigitKeys();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
