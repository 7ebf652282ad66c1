#include "app/search/bookbar.h"

#include <QLabel>
#include <QMenu>

#include "app/search/installedbooks.h"
#include "bookdb/tables/booktableslist.h"
#include "viewer/icons/bookicons.h"

namespace {

constexpr QSize kIconSize(16, 16);

DeskTable& desk() {
    return *BookTablesList::bookTablesList()->getDesk();
}

}  // namespace

BookBar::BookBar(QWidget* parent)
    : QToolBar(tr("Schreibtisch"), parent), menu_(new QMenu(tr("&Schreibtisch"), this)) {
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
        onDesk->setToolTip(tr("Legt das Buch auf den Schreibtisch oder nimmt es herunter"));
        onDesk->setCheckable(true);
        onDesk->setChecked(desk().isBookActive(book.name));
        connect(onDesk, &QAction::toggled, this, [this, name = book.name](bool on) {
            desk().activateBook(name, on);
            emit deskChanged();
        });
    }
    addActions(menu_->actions());
    menu_->setEnabled(!menu_->isEmpty());
}
