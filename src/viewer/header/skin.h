#pragma once

#include <QPixmap>

/// One of the header's built-in bitmaps. Qt caches them, so this may be called for every paint.
inline QPixmap skinPicture(const char* name) {
    return QPixmap(QStringLiteral(":/images/%1.bmp").arg(name));
}
