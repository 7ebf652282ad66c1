#pragma once

#include <QObject>

/// Makes Shift+F10 ask the widget with the focus for its context menu, as the menu key does, in
/// every window of the program while it lives.
class MenuKey : public QObject {
public:
    MenuKey();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
