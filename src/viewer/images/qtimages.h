#pragma once

#include <cstdint>
#include <string_view>

#include "base/strings/textref.h"

class QIcon;
class QImage;
class QPainter;
class QPalette;
class QSize;
class QString;

/// In an indexed picture, makes the colour of the top-left pixel transparent and all others opaque.
/// Any other picture stays as it is.
void makeBackgroundTransparent(QImage& image);

/// Both draw unscaled, and answer false without a painter. The second changes the image for good,
/// by `makeBackgroundTransparent`.
bool qtDrawImage(QPainter* painter, int x, int y, const QImage& image);
bool qtDrawImageTransparent(QPainter* painter, int x, int y, QImage& image);

/// Null for what is no picture. Unlike `QImage::load` it starts Qt's format plug-ins only for a
/// file that needs them, which keeps them out of the start-up. A built-in picture (":/") is read
/// once.
QImage readPicture(const QString& path);

/// The picture in these bytes, of any format that Qt reads; null for what is no picture. Like
/// `readPicture` it gives an indexed picture a colour for every index, so that it can be drawn
/// even when its pixels point past the table of a damaged file.
QImage decodePicture(std::string_view bytes);

/// The size that `decodePicture` would give these bytes, read from the picture's header alone;
/// invalid where the header does not tell.
QSize pictureSize(std::string_view bytes);

/// What the picture that `decodePicture` would give these bytes takes in memory, as far as its
/// header tells; 0 where it does not.
std::int64_t pictureBytes(std::string_view bytes);

/// One of ":/images/".
QIcon builtInIcon(const QString& name);

/// One of ":/images/" that is ink on a clear ground, for a surface in the desktop's colours. Where
/// the desktop's text is lighter than its windows, the ink takes the text's colour, as dark ink
/// would vanish there.
QImage desktopPicture(const QString& name, const QPalette& palette);
QIcon desktopIcon(const QString& name, const QPalette& palette);

/// Loads a picture from the folders "data/ressource" or "data/bookicons", or else from the file or
/// Qt resource of that very name. So the name must not come from a book unchecked.
bool loadImage(TextRef name, QImage& image);
