#include "app/window/toolbarstyle.h"

#include <QGuiApplication>
#include <QTransform>
#include <QWidget>

#include "viewer/images/qtimages.h"

namespace {

QIcon turned(const QTransform& turn) {
    return QPixmap::fromImage(readPicture(":/images/more.png").transformed(turn));
}

}  // namespace

QIcon ToolBarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        const auto direction =
            widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
        if (direction == Qt::RightToLeft) {
            if (leftwards_.isNull()) leftwards_ = turned(QTransform().scale(-1, 1));
            return leftwards_;
        }
        if (horizontal_.isNull()) horizontal_ = builtInIcon("more.png");
        return horizontal_;
    }
    if (icon == SP_ToolBarVerticalExtensionButton) {
        if (vertical_.isNull()) vertical_ = turned(QTransform().rotate(90));
        return vertical_;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
