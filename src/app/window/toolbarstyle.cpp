#include "app/window/toolbarstyle.h"

#include <QTransform>

#include "viewer/images/qtimages.h"

QIcon ToolBarStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        if (horizontal_.isNull()) horizontal_ = builtInIcon("more.png");
        return horizontal_;
    }
    if (icon == SP_ToolBarVerticalExtensionButton) {
        if (vertical_.isNull())
            vertical_ = QPixmap::fromImage(
                readPicture(":/images/more.png").transformed(QTransform().rotate(90)));
        return vertical_;
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}
