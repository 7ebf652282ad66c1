#pragma once

#include <QPixmap>
#include <QPixmapCache>

#include "viewer/images/qtimages.h"

inline QString skinPicturePath(const char* name) {
    return QStringLiteral(":/images/%1.bmp").arg(name);
}

/// One of the header's built-in bitmaps. They are cached, so this may be called for every paint.
inline QPixmap skinPicture(const char* name) {
    const QString path = skinPicturePath(name);
    QPixmap picture;
    if (QPixmapCache::find(path, &picture)) return picture;
    picture = QPixmap::fromImage(readPicture(path));
    QPixmapCache::insert(path, picture);
    return picture;
}
