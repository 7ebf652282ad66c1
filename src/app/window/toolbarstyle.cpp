/*
 * Passes styling on to the underlying style apart from three cases: the label of a switched-off
 * tool button, the scrolling of menus, and the two extension arrows of a tool bar. The label case
 * changes a copy of the style option and hands it back to the same base drawing, so the desktop
 * still decides how the result looks. The arrows all come from one picture, which is mirrored or
 * rotated as needed. Each arrow is built when first asked for and then kept in a mutable member,
 * because the style's methods are const.
 */
#include "app/window/toolbarstyle.h"

#include <QAction>
#include <QGuiApplication>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QTransform>
#include <QWidget>

#include "viewer/images/qtimages.h"

namespace {

QIcon turned(const QPalette& palette, const QTransform& turn) {
    return QPixmap::fromImage(desktopPicture("more.png", palette).transformed(turn));
}

/// A button for a checkable command that is off, in a bar that asks for such switches to be greyed.
/// The bar's own arrow for what does not fit is checkable too, but stands for no command.
bool isSwitchOff(const QStyleOptionToolButton& option, const QWidget* widget) {
    if (option.state.testFlag(QStyle::State_On) || !widget) return false;
    // Only the direct parent is asked. A bar that never set the property yields an invalid
    // QVariant, which reads as false, so its buttons are drawn as usual.
    const QWidget* bar = widget->parentWidget();
    if (!bar || !bar->property(ToolBarStyle::kGreysSwitchesOff).toBool()) return false;
    const auto* button = qobject_cast<const QToolButton*>(widget);
    const QAction* command = button ? button->defaultAction() : nullptr;
    return command && command->isCheckable();
}

}  // namespace

void ToolBarStyle::drawControl(ControlElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    if (element != CE_ToolButtonLabel || !button || !isSwitchOff(*button, widget))
        return QProxyStyle::drawControl(element, option, painter, widget);
    // The option is const and describes the real button, so the changes go into a copy and the
    // widget itself still takes clicks.
    QStyleOptionToolButton off = *button;
    // The flag and the colour group go together: styles commonly choose the icon's mode by the
    // first and the text colour by the second.
    off.state &= ~State_Enabled;
    off.palette.setCurrentColorGroup(QPalette::Disabled);
    QProxyStyle::drawControl(element, &off, painter, widget);
}

int ToolBarStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
    if (hint == SH_Menu_Scrollable) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon ToolBarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
        return QProxyStyle::standardIcon(icon, option, widget);

    const QPalette palette = widget ? widget->palette() : QGuiApplication::palette();
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const auto direction =
            widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        if (direction == Qt::RightToLeft) {
            // Scaling x by -1 mirrors the picture; QImage makes up for the shift to negative
            // coordinates by itself.
            if (leftwards_.isNull()) leftwards_ = turned(palette, QTransform().scale(-1, 1));
            return leftwards_;
        }
        if (horizontal_.isNull()) horizontal_ = desktopIcon("more.png", palette);
        return horizontal_;
    }
    // Qt's y axis points down, so 90 degrees turns clockwise: what pointed right now points down.
    if (vertical_.isNull()) vertical_ = turned(palette, QTransform().rotate(90));
    return vertical_;
}
