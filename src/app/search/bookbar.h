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
    /// Gives the books off the desk the icons that they were made without.
    void addIcons();
    /// The same switches, for the menu bar.
    QMenu& menu() const { return *menu_; }

signals:
    void deskChanged();

private:
    /// Only the books on the desk get their icons at once unless `allIcons`.
    void list(bool allIcons);

    QMenu* menu_;
    std::vector<std::pair<QPointer<QAction>, std::string>> iconsLater_;
};
