#pragma once

#include <QProxyStyle>

/// The desktop's style, with our own arrow on a tool bar or menu bar that runs out of room. Qt
/// reads its own arrow in a way that loads every picture plug-in on the system, at start-up.
///
/// A menu taller than the screen scrolls. Qt would otherwise set its items out in columns, and
/// with a few hundred books on the desk those columns run past the screen's edge, out of reach.
///
/// In a tool bar whose property `kGreysSwitchesOff` is true, a switch that is off shows its icon
/// and text as the desktop greys what is disabled, while it stays enabled.
class ToolBarStyle : public QProxyStyle {
public:
    static constexpr char kGreysSwitchesOff[] = "greysSwitchesOff";

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable QIcon horizontal_;
    mutable QIcon leftwards_;
    mutable QIcon vertical_;
};
