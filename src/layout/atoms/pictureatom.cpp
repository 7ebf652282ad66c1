/*
 * Sets a picture into the line as one unbreakable box and paints it, or a framed symbol while the
 * image is not loaded. Sizes pass through one chain: designSize settles the design units,
 * getImageSize converts them for the canvas, and box adds the vertical alignment. No size is
 * cached, so layout and drawing both follow the image's current state, and isReformatNeeded
 * reports when an arrived image makes a new layout necessary. Without an image the box is empty
 * and nothing is drawn.
 */
#include "layout/atoms/pictureatom.h"

#include <ostream>

#include "layout/atoms/extent.h"
#include "markup/style/styletree.h"
#include "view/drawing/guicanvas.h"
#include "view/glyphs/guiglyph.h"

namespace {

constexpr int kMaxPictureExtent = 0x7FFF;

/// Between the frame around a missing picture and the symbol that stands in for it.
constexpr int kPlaceholderInset = 2;

// Takes 64 bits so that callers can multiply two extents before the limit applies. A negative size
// becomes 0, which designSize treats as not given.
int bounded(std::int64_t extent) {
    return static_cast<int>(std::clamp<std::int64_t>(extent, 0, kMaxPictureExtent));
}

// The far edges are inclusive: a corner at x 10 and a width of 5 put the right edge at 14.
void drawSunkenFrame(GUICanvas& canvas, GUIPoint corner, GUISize size) {
    const int right = corner.x + size.width - 1;
    const int bottom = corner.y + size.height - 1;
    canvas.drawLine(corner, {right, corner.y}, GUIStyle::darkLine());
    canvas.drawLine({corner.x, bottom}, corner, GUIStyle::darkLine());
    canvas.drawLine({right, corner.y}, {right, bottom}, GUIStyle::lightLine());
    canvas.drawLine({right, bottom}, {corner.x, bottom}, GUIStyle::lightLine());
}

}  // namespace

PictureAtom::PictureAtom(int startOffset, StyleTree* style, RefPtr<GUIImage> image, int width,
                         int height, std::string_view altText)
    : StyleAtom(startOffset, style),
      image_(std::move(image)),
      width_(bounded(width)),
      height_(bounded(height)),
      altText_(altText.empty() ? "[Image]" : altText) {}

// There must be an image unless both sizes were given; getImageSize checks for it.
GUISize PictureAtom::designSize() const {
    if (width_ > 0 && height_ > 0) return {width_, height_};

    const GUISize own = image_->getSize();
    // Scaling needs the proportions of the loaded image, so until then a single given side is not
    // applied.
    if (!image_->isLoaded()) return own;
    if (width_ > 0 && own.width > 0) {
        // Keeps the proportions: an image of 400 by 300 with a given width of 200 becomes 150
        // high. The check above also prevents a division by zero.
        return {width_, bounded(std::int64_t{own.height} * width_ / own.width)};
    }
    if (height_ > 0 && own.height > 0) {
        return {bounded(std::int64_t{own.width} * height_ / own.height), height_};
    }
    return own;
}

GUISize PictureAtom::getImageSize(GUICanvas& canvas) const {
    return image_ ? canvas.calcDisplaySize(designSize()) : GUISize();
}

GUIRect PictureAtom::box(GUICanvas& canvas) const {
    if (!image_) return kZeroRect;

    const GUISize size = getImageSize(canvas);
    const GUIRect blank = styleTree()->getSpaceRect(canvas);
    // Offsets count from the baseline, negative ones upwards. By default the picture stands on it:
    // a height of 30 gives a top of -30 and a bottom of 0.
    int top = -size.height;
    switch (styleTree()->attrs().alignment.vertical) {
        case VAlignType::Top: top = blank.top; break;
        // Centres the picture on the blank: with a blank from -12 to 4 and a height of 30 the top
        // is -12 + (16 - 30) / 2 = -19 and the bottom 11.
        case VAlignType::Middle: top = blank.top + (blank.height() - size.height) / 2; break;
        default: break;
    }
    return {0, size.width, top, top + size.height};
}

bool PictureAtom::expandAtom(std::string_view, int, DataFormat, StyleTree* style,
                             RefCountedBuffer*) {
    setStyleTree(style);
    return true;
}

bool PictureAtom::setFinished(int endOffset) {
    // An atom that starts at 7 ends at 8 for an end offset of 12, but at 7 for an end offset of 7.
    return StyleAtom::setFinished(std::min(getStartOffset() + 1, endOffset));
}

std::unique_ptr<AtomBase> PictureAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<PictureAtom>(*this) : nullptr;
}

BreakResult PictureAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds, AtomPosition) {
    return image_ ? breakBefore(getStartOffset(), box(canvas), bounds) : BreakResult();
}

bool PictureAtom::isReformatNeeded(ReformatNeedType need, const GUIImage* image, AtomRange* range) {
    // Images are compared by address, so an equal picture in another object does not count.
    if (need != ReformatNeedType::ImageArrived || image != image_.get()) return false;
    if (range) {
        // A start of ENDOFALL marks a range that holds nothing yet; it is replaced rather than
        // merged.
        const AtomRange own{getStartOffset(), getEndOffset()};
        *range = range->start == AtomPosition::ENDOFALL ? own : range->merge(own);
    }
    return true;
}

std::optional<GUIRect> PictureAtom::getDrawRectangle(GUICanvas& canvas, AtomPosition, AtomPosition,
                                                     bool) {
    return box(canvas);
}

bool PictureAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition,
                       AtomPosition, bool, const AtomRange&) {
    if (!image_) return false;

    const GUIRect rect = box(canvas);
    const GUIPoint corner{origin.x, origin.y + rect.top};
    const GUISize size{rect.width(), rect.height()};
    GUIStyle style = GUIGlyph::createGUIStyle(*styleTree(), overlayAttrs());

    if (!image_->isLoaded()) {
        const GUISize symbol = canvas.getPictureSize(*image_);
        // The symbol keeps its own size inside the frame, so the box must exceed it by more than
        // both insets: a symbol 16 wide needs a box of at least 21. In a smaller box it is drawn
        // at the size of the box, further down.
        if (size.width > symbol.width + 2 * kPlaceholderInset &&
            size.height > symbol.height + 2 * kPlaceholderInset) {
            GUIGlyph::drawBackground(canvas, origin, clip, *styleTree(), overlayAttrs());
            drawSunkenFrame(canvas, corner, size);
            return canvas.drawPicture({corner.x + kPlaceholderInset, corner.y + kPlaceholderInset},
                                      symbol, *image_, style);
        }
    }

    // The background shows through such an image and so has to be painted first.
    if (image_->isTransparent()) {
        GUIGlyph::drawBackground(canvas, origin, {0, clip.right, clip.top, clip.bottom},
                                 *styleTree(), overlayAttrs());
    }
    if (canvas.hasOption(GUICanvas::kColorAnchors)) {
        style.colorIndex = styleTree()->attrs().anchorLayers.anchorType;
    }
    return canvas.drawPicture(corner, size, *image_, style);
}

std::string PictureAtom::getTextData(AtomPosition, AtomPosition, bool) const {
    return altText_;
}

std::ostream& PictureAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayPosition(out << std::string(indent, ' ') << "Pictureatom ");
}
