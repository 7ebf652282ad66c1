#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QPointer>
#include <QToolBar>

class QMenu;

/// A switch for each installed book, which puts it on the desk or takes it off.
class BookBar : public QToolBar {
    Q_OBJECT

public:
    explicit BookBar(QWidget* parent = nullptr);

    /// Follows the installed books and the desk.
    void rebuild();
    /// Gives the books on the desk whose switches the bar shows their icons. The bar must have
    /// been laid out.
    void addShownIcons();
    /// Gives the other books the icons that they were made without, and puts the switches that the
    /// bar was made without in it, after the others.
    void addIcons();
    /// The same switches, for the menu bar.
    QMenu& menu() const { return *menu_; }

signals:
    void deskChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    /// Every book gets its icon and its switch in the bar at once if `atOnce`. Else the icons come
    /// with `addShownIcons` or `addIcons`, and the switches that lie beyond the desktop's width (or
    /// the bar's, where the bar is wider) with `addIcons`.
    void list(bool atOnce);
    /// Places the next switches in the bar, in their order, until those placed are wider together
    /// than `room`.
    void place(int room);

    QMenu* menu_;
    std::vector<std::pair<QPointer<QAction>, std::string>> iconsLater_;
    /// The menu's first switches, which stand in the bar too.
    qsizetype placed_ = 0;
    /// What those switches measure together, while the others wait.
    int placedWidth_ = 0;
};
