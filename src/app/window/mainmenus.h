#pragma once

#include <array>
#include <functional>

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;

/// The menus of the main window, which the command classes fill. Begin a group of commands with
/// `addSeparator`: separators at the ends of a menu, and double ones, do not show.
class MainMenus {
public:
    enum Menu { kFile, kEdit, kView, kSearch, kNotes, kBooks, kExtras, kHelp };

    explicit MainMenus(QMenuBar& bar);

    QMenu& menu(Menu which) const { return *menus_[which]; }

    /// The action belongs to the menu.
    QAction* add(Menu which, const QString& text, std::function<void()> run,
                 const QKeySequence& shortcut = {}) const;
    /// With all the keys that the desktop has for that command.
    QAction* add(Menu which, const QString& text, std::function<void()> run,
                 QKeySequence::StandardKey keys) const;
    void addSeparator(Menu which) const;

    /// An edition may leave a menu without any command.
    void hideEmptyMenus() const;

private:
    std::array<QMenu*, kHelp + 1> menus_;
};
