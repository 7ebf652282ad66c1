/*
 * Keeps a decoded picture for the display engine, and answers questions about the size of other
 * data without replacing it.
 */
#include "viewer/images/kvbimage.h"

#include "viewer/images/qtimages.h"

KVBImage::KVBImage(std::string_view data) {
    reload(data, {});
}

RefPtr<GUIImage> KVBImage::clone() const {
    return makeRef<KVBImage>(*this);
}

GUISize KVBImage::sizeOf(std::string_view data) const {
    const QSize size = pictureSize(data);
    return size.isValid() ? GUISize{size.width(), size.height()} : GUISize{0, 0};
}

std::int64_t KVBImage::bytesFor(std::string_view data) const {
    return pictureBytes(data);
}

bool KVBImage::reload(std::string_view data, std::string_view params) {
    transparent_ = params.starts_with('T');
    QImage decoded = decodePicture(data);
    if (!decoded.isNull()) picture_ = std::move(decoded);
    return true;
}

bool KVBImage::drawImageTransparent(QPainter* painter, QPoint at) const {
    // The drawing function rewrites the colour table. A `QImage` shares its data until one side
    // changes, so `picture_` keeps its own table.
    QImage copy = picture_;
    return qtDrawImageTransparent(painter, at.x(), at.y(), copy);
}
