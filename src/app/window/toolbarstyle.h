#pragma once

#include <QProxyStyle>

/// The desktop's style, with our own arrow on a tool bar or menu bar that runs out of room. Qt
/// reads its own arrow in a way that loads every picture plug-in on the system, at start-up.
class ToolBarStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon horizontal_;
    mutable QIcon leftwards_;
    mutable QIcon vertical_;
};
