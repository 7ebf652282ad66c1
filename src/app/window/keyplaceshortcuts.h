#pragma once

#include <optional>

#include <QKeyCombination>
#include <QObject>

class QKeyEvent;

/// The shortcut that a key press with Ctrl or Alt means by the place of its key, where the layout
/// gives another sign there: Ctrl and the key labelled 1 is Ctrl+1 on French and Czech keyboards,
/// and Ctrl and the key labelled C is Ctrl+C on Russian, Ukrainian and Greek ones, as on a US
/// keyboard. A digit is taken without Shift only; a letter only where the key gives a letter of
/// another script than Latin, so that Latin layouts keep their own letters. Empty where the key
/// is none of the digit row or the letter rows.
std::optional<QKeyCombination> keyPlaceShortcut(const QKeyEvent& press);

/// Gives such a key press to the command of that shortcut, in every window of the program while
/// it lives, unless a command takes the key as it stands. Where the widget with the focus takes
/// that shortcut itself, it gets the key press as that shortcut. Alt and a letter with no command
/// opens the menu or presses the button with that underlined letter.
class KeyPlaceShortcuts : public QObject {
public:
    KeyPlaceShortcuts();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
