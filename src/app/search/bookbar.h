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
    /// Gives the other books the icons that they were made without.
    void addIcons();
    /// The same switches, for the menu bar.
    QMenu& menu() const { return *menu_; }

signals:
    void deskChanged();

private:
    /// Every book gets its icon at once if `allIcons`, else with `addShownIcons` or `addIcons`.
    void list(bool allIcons);

    QMenu* menu_;
    std::vector<std::pair<QPointer<QAction>, std::string>> iconsLater_;
};
