#pragma once

#include <QPixmap>
#include <QPixmapCache>

#include "viewer/images/qtimages.h"

/// One of the header's built-in bitmaps. They are cached, so this may be called for every paint.
inline QPixmap skinPicture(const char* name) {
    const QString path = QStringLiteral(":/images/%1.bmp").arg(name);
    QPixmap picture;
    if (QPixmapCache::find(path, &picture)) return picture;
    picture = QPixmap::fromImage(readPicture(path));
    QPixmapCache::insert(path, picture);
    return picture;
}
