#include "app/search/bookbar.h"

#include <QLabel>
#include <QMenu>

#include "app/search/installedbooks.h"
#include "app/window/toolbarstyle.h"
#include "bookdb/tables/booktableslist.h"
#include "viewer/icons/bookicons.h"

namespace {

constexpr QSize kIconSize(16, 16);

DeskTable& desk() {
    return *BookTablesList::bookTablesList()->getDesk();
}

QString deskTip(bool onDesk) {
    return onDesk ? BookBar::tr(
                        "Liegt auf dem Schreibtisch, wo gesucht wird. Ein Klick nimmt es "
                        "herunter.")
                  : BookBar::tr(
                        "Liegt nicht auf dem Schreibtisch: Dort wird darin nicht gesucht. "
                        "Ein Klick legt es darauf.");
}

}  // namespace

BookBar::BookBar(QWidget* parent)
    : QToolBar(tr("Schreibtisch"), parent), menu_(new QMenu(tr("&Schreibtisch"), this)) {
    // A book off the desk is greyed, and its switch stays enabled: a click puts the book back.
    setProperty(ToolBarStyle::kGreysSwitchesOff, true);
    setMovable(false);
    setIconSize(kIconSize);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    auto* label = new QLabel(tr("Schreibtisch:"));
    label->setContentsMargins(4, 0, 6, 0);
    addWidget(label);
    list(false);
}

void BookBar::rebuild() {
    // A book that came may bring the icon that was missing before.
    forgetMissingBookIcons();
    list(true);
}

void BookBar::addShownIcons() {
    std::erase_if(iconsLater_, [this](const auto& later) {
        const auto& [action, name] = later;
        const QWidget* button = action ? widgetForAction(action) : nullptr;
        if (!button || !button->isVisible() || !desk().isBookActive(name)) return false;
        action->setIcon(smallBookIcon(name));
        return true;
    });
}

void BookBar::addIcons() {
    for (const auto& [action, name] : iconsLater_)
        if (action) action->setIcon(smallBookIcon(name));
    iconsLater_.clear();
}

void BookBar::list(bool allIcons) {
    qDeleteAll(menu_->actions());
    iconsLater_.clear();
    const QPixmap blank = allIcons ? QPixmap() : blankBookIcon();
    for (const InstalledBook& book : installedBooks()) {
        QAction* onDesk = menu_->addAction(allIcons ? smallBookIcon(book.name) : blank,
                                           QString(book.title).replace('&', "&&"));
        if (!allIcons) iconsLater_.emplace_back(onDesk, book.name);
        onDesk->setIconVisibleInMenu(false);
        onDesk->setCheckable(true);
        onDesk->setChecked(desk().isBookActive(book.name));
        onDesk->setToolTip(deskTip(onDesk->isChecked()));
        connect(onDesk, &QAction::toggled, this, [this, onDesk, name = book.name](bool on) {
            onDesk->setToolTip(deskTip(on));
            desk().activateBook(name, on);
            emit deskChanged();
        });
    }
    addActions(menu_->actions());
    menu_->setEnabled(!menu_->isEmpty());
}
