#pragma once

#include <QProxyStyle>

/// The desktop's style, with our own arrow on a tool bar that runs out of room. Qt reads its arrow
/// in a way that loads every picture plug-in on the system, which costs a tenth of the start-up.
class ToolBarStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon horizontal_;
    mutable QIcon vertical_;
};
