/*
 * Creates the menus on the window's menu bar and turns a text, a function and a shortcut into an
 * action in one of them. Hiding empty menus comes last, since it judges each by what it holds at
 * that moment.
 */
#include "app/window/mainmenus.h"

#include <algorithm>

#include <QMenuBar>

// `menu` indexes this array with the enum, so both must keep one order: `kSearch` is 3, the fourth
// menu made here.
MainMenus::MainMenus(QMenuBar& bar)
    : menus_{bar.addMenu(QObject::tr("&Datei")),   bar.addMenu(QObject::tr("&Bearbeiten")),
             bar.addMenu(QObject::tr("&Ansicht")), bar.addMenu(QObject::tr("&Suche")),
             bar.addMenu(QObject::tr("&Notizen")), bar.addMenu(QObject::tr("Bü&cher")),
             bar.addMenu(QObject::tr("E&xtras")),  bar.addMenu(QObject::tr("&Hilfe"))} {}

QAction* MainMenus::add(Menu which, const QString& text, std::function<void()> run,
                        const QKeySequence& shortcut) const {
    QAction* action = menu(which).addAction(text);
    action->setShortcut(shortcut);
    // No context object ends this connection early, so whatever `run` captures must live as long
    // as the action can be triggered.
    QObject::connect(action, &QAction::triggered, std::move(run));
    return action;
}

QAction* MainMenus::add(Menu which, const QString& text, std::function<void()> run,
                        QKeySequence::StandardKey keys) const {
    QAction* action = add(which, text, std::move(run));
    action->setShortcuts(keys);
    return action;
}

void MainMenus::addSeparator(Menu which) const {
    menu(which).addSeparator();
}

// A menu without actions passes the test as well as one with only separators.
void MainMenus::hideEmptyMenus() const {
    for (QMenu* menu : menus_) {
        menu->menuAction()->setVisible(
            !std::ranges::all_of(menu->actions(), &QAction::isSeparator));
    }
}
