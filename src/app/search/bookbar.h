#pragma once

#include <QToolBar>

class QMenu;

/// A switch for each installed book, which puts it on the desk or takes it off.
class BookBar : public QToolBar {
    Q_OBJECT

public:
    explicit BookBar(QWidget* parent = nullptr);

    /// Follows the installed books and the desk.
    void rebuild();
    /// The same switches, for the menu bar.
    QMenu& menu() const { return *menu_; }

signals:
    void deskChanged();

private:
    QMenu* menu_;
};
