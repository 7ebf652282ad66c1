#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "base/geometry/geometry.h"
#include "view/drawing/guiimage.h"
#include "view/drawing/guistyle.h"

class CanvasGenerator;
class RgbColor;

/// A letter, in the bytes of its draw style, with the Unicode combining marks that it carries.
struct AccentedLetter {
    std::string_view base;
    std::u16string_view marks;
};

/// The one surface through which the display engine measures and draws. Coordinates are device
/// pixels, and text is in the books' 8-bit character set.
class GUICanvas {
public:
    /// How anchors show.
    enum Option : unsigned {
        kUnderlineAnchors = 0x10,
        kColorAnchors = 0x20,
        kMarkerBands = 0x40,
        kAllOptions = kUnderlineAnchors | kColorAnchors | kMarkerBands,
    };

    virtual ~GUICanvas() = default;

    /// `point` is the left end of the baseline. False when nothing was drawn.
    virtual bool drawText(GUIPoint point, std::string_view text, const GUIStyle& style) = 0;

    /// The text's box around the left end of its baseline: as wide as the text advances, and as
    /// high as a line of the font, also for an empty text.
    virtual GUIRect getTextRect(std::string_view text, const GUIStyle& style) = 0;

    /// The box of `count` blanks; all zero for none.
    virtual GUIRect getSpaceRect(int count, const GUIStyle& style) = 0;

    /// The height of the box of one blank. A canvas may find it without preparing the font for
    /// drawing, which matters where sizes are tried that are never drawn.
    virtual int getBlankHeight(const GUIStyle& style) { return getSpaceRect(1, style).height(); }

    /// The same for a letter and its marks as one character, whose box also holds marks that
    /// stand above the line. A canvas that cannot set them that
    /// way answers no box, as this base does, and is given the parts one by one.
    virtual std::optional<GUIRect> getAccentedRect(const AccentedLetter&, const GUIStyle&) {
        return std::nullopt;
    }
    virtual bool drawAccented(GUIPoint, const AccentedLetter&, const GUIStyle&) { return false; }

    /// Both fill their shape.
    virtual bool drawRect(const GUIRect& rect, const GUIStyle& style) = 0;
    virtual bool drawPolygon(std::span<const GUIPoint> points, const GUIStyle& style) = 0;

    /// One pixel wide, in the style's explicit colour or else in black.
    virtual bool drawLine(GUIPoint from, GUIPoint to, const GUIStyle& style) = 0;

    virtual int getPenWidth(const GUIStyle& style) = 0;
    virtual int getCFontHeight(const GUIStyle& style) = 0;

    /// The size at which the picture is drawn; by default its own.
    virtual GUISize getPictureSize(const GUIImage& image);

    /// A size in design units as it comes out on this device; by default the same.
    virtual GUISize calcDisplaySize(GUISize size);

    /// `point` is the top-left corner.
    virtual bool drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                             const GUIStyle& style) = 0;

    /// Copies the part `source` of the image to `point`.
    virtual bool drawBackPicture(const GUIRect& source, GUIPoint point, const GUIImage& image) = 0;

    /// Paints the document's background: its picture, tiled from `origin`, or else its colour.
    bool drawBackGround(const GUIRect& rect, GUIPoint origin);

    /// The same from the origin (0, 0).
    virtual bool drawBackGround(const GUIRect& rect);

    /// The source of colours and of the background picture. Not owned; may be null.
    CanvasGenerator* generator() const { return generator_; }
    void setGenerator(CanvasGenerator* generator) { generator_ = generator; }

    unsigned options() const { return options_; }
    bool hasOption(Option option) const { return (options_ & option) != 0; }
    void setOptions(unsigned options) { options_ = options; }

    /// While disabled, a background picture is not drawn; a plain background still is.
    void enableBackGround(bool enabled) { backgroundEnabled_ = enabled; }

    /// While suppressed, no background at all is drawn.
    void setSuppressBackground(bool suppress) { suppressBackground_ = suppress; }
    bool suppressBackground() const { return suppressBackground_; }

    GUIImage* getBackgroundImg() const;

    /// Black without a generator.
    GUIColor getColor(int index) const;

    /// The colour of found places, inside and outside the selection.
    void setSearchMarkerColor(const RgbColor& selected, const RgbColor& normal);

    /// Null: a canvas decodes no pictures. `GUIImage::reload` does.
    RefPtr<GUIImage> createPicture(std::string_view data) const;

    /// A new image that is not loaded.
    static RefPtr<GUIImage> getDefaultImg();

private:
    void tile(const GUIRect& rect, GUIPoint origin, const GUIImage& image, GUISize size);

    CanvasGenerator* generator_ = nullptr;
    unsigned options_ = kAllOptions;
    bool backgroundEnabled_ = true;
    bool suppressBackground_ = false;
};
