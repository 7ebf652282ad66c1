#include "app/window/toolbarstyle.h"

#include <QGuiApplication>
#include <QTransform>
#include <QWidget>

#include "viewer/images/qtimages.h"

namespace {

QIcon turned(const QPalette& palette, const QTransform& turn) {
    return QPixmap::fromImage(desktopPicture("more.png", palette).transformed(turn));
}

}  // namespace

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
            if (leftwards_.isNull()) leftwards_ = turned(palette, QTransform().scale(-1, 1));
            return leftwards_;
        }
        if (horizontal_.isNull()) horizontal_ = desktopIcon("more.png", palette);
        return horizontal_;
    }
    if (vertical_.isNull()) vertical_ = turned(palette, QTransform().rotate(90));
    return vertical_;
}
