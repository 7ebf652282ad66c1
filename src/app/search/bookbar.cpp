#include "app/search/bookbar.h"

#include <algorithm>
#include <limits>

#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QResizeEvent>
#include <QScreen>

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

/// The widest that the window can be when it is first shown: it then lies on the desktop.
int desktopWidth() {
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return std::numeric_limits<int>::max();
    int widest = 0;
    for (const QScreen* screen : screens)
        widest = std::max(widest, screen->virtualSize().width());
    return widest;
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
    const QList<QAction*> books = menu_->actions();
    addActions(books.mid(placed_));
    placed_ = books.size();
}

void BookBar::list(bool atOnce) {
    qDeleteAll(menu_->actions());
    iconsLater_.clear();
    const QPixmap blank = atOnce ? QPixmap() : blankBookIcon();
    const QString tipOnDesk = deskTip(true);
    const QString tipOffDesk = deskTip(false);
    QList<QAction*> books;
    for (const InstalledBook& book : installedBooks()) {
        // Whole before the menu takes it, as the menu would hear of every change.
        auto* onDesk = new QAction(atOnce ? smallBookIcon(book.name) : blank,
                                   QString(book.title).replace('&', "&&"), menu_);
        if (!atOnce) iconsLater_.emplace_back(onDesk, book.name);
        onDesk->setIconVisibleInMenu(false);
        onDesk->setCheckable(true);
        onDesk->setChecked(desk().isBookActive(book.name));
        onDesk->setToolTip(onDesk->isChecked() ? tipOnDesk : tipOffDesk);
        connect(onDesk, &QAction::toggled, this, [this, onDesk, name = book.name](bool on) {
            onDesk->setToolTip(deskTip(on));
            desk().activateBook(name, on);
            emit deskChanged();
        });
        books.push_back(onDesk);
    }
    menu_->addActions(books);
    placedWidth_ = 0;
    if (atOnce) {
        addActions(books);
        placed_ = books.size();
    } else {
        placed_ = 0;
        place(desktopWidth());
    }
    menu_->setEnabled(!menu_->isEmpty());
}

void BookBar::place(int room) {
    // A switch keeps the size it measures here, which the bar takes as it lays them out.
    const QList<QAction*> books = menu_->actions();
    while (placed_ < books.size() && placedWidth_ <= room) {
        QAction* book = books[placed_++];
        addAction(book);
        placedWidth_ += widgetForAction(book)->sizeHint().width();
    }
}

void BookBar::resizeEvent(QResizeEvent* event) {
    QToolBar::resizeEvent(event);
    // Until the rest are made, a bar wider than the desktop gets the switches that fill it, set
    // out at once as the others are.
    const qsizetype placed = placed_;
    place(event->size().width());
    if (placed_ > placed) layout()->activate();
}
