#pragma once

#include <QImage>

#include "view/drawing/guiimage.h"

class QPainter;

/// The display engine's picture, held in a `QImage`.
class KVBImage final : public GUIImage {
public:
    KVBImage() = default;

    /// Qt guesses the format.
    explicit KVBImage(std::string_view data);

    /// The copy is opaque.
    KVBImage(const KVBImage& other) : GUIImage(other), picture_(other.picture_) {}

    RefPtr<GUIImage> clone() const override;
    GUISize getSize() const override { return {picture_.width(), picture_.height()}; }
    GUISize sizeOf(std::string_view data) const override;
    std::int64_t bytes() const override { return picture_.sizeInBytes(); }
    std::int64_t bytesFor(std::string_view data) const override;

    /// Always true. Data that is no picture leaves the old one in place.
    bool reload(std::string_view data, std::string_view params) override;
    bool isTransparent() const override { return transparent_; }

    const QImage& picture() const { return picture_; }

    /// As `qtDrawImageTransparent`, but the picture stays as it is. False without a painter.
    bool drawImageTransparent(QPainter* painter, QPoint at) const;

private:
    QImage picture_;
    bool transparent_ = false;
};
