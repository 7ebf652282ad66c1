/*
 * Measures, hit-tests and draws a run that is no more than a pointer and a length into the page's
 * buffer, so shortening or copying it moves no characters. The box of the whole run is measured
 * once, and its right edge is remembered until the text changes or clearWidth() is called; ranges
 * that amount to the whole run use it too. Subclasses change the outcome through the style,
 * measureWhole() and baselineOffset(), which is added last to boxes and drawing points alike.
 * Drawing goes from the background to the characters to the lines.
 */
#include "view/glyphs/textguiglyph.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "markup/style/styletree.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"
#include "view/glyphs/refcountedbuffer.h"

namespace {

constexpr int kUnderlineDepth = 2;

/// Any deeper, it would be the selection's last row, and look like the page below.
constexpr int kSelectedUnderlineDepth = 1;

std::string_view withoutTrailingBlanks(std::string_view text) {
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the result is
    // empty.
    return text.substr(0, text.find_last_not_of(TextGUIGlyph::SPACE) + 1);
}

/// What is shown of a text at whose end the line is broken.
std::string hyphenated(std::string_view text) {
    if (text.ends_with(TextGUIGlyph::SPACE)) return std::string(text.substr(0, text.size() - 1));
    return std::string(text) + '-';
}

}  // namespace

TextGUIGlyph::TextGUIGlyph(std::string_view text, StyleTree* style, OverlayAttributes attrs,
                           RefCountedBuffer& buffer)
    : GUIGlyph(style, attrs) {
    TextGUIGlyph::expandGlyph(text, buffer);
}

TextGUIGlyph::TextGUIGlyph(StyleTree* style, OverlayAttributes attrs, std::string_view text)
    : GUIGlyph(style, attrs), text_(text.data()), length_(static_cast<int>(text.size())) {}

std::unique_ptr<TextGUIGlyph> TextGUIGlyph::copy() const {
    return std::make_unique<TextGUIGlyph>(styleTree(), attrs(), text());
}

bool TextGUIGlyph::expandGlyph(std::string_view text, RefCountedBuffer& buffer) {
    // A run is one unbroken stretch, so it can grow only while it ends where the buffer's free
    // space begins. An empty run has no place yet and takes the one its first text gets.
    if (length_ > 0 && text_ + length_ != buffer.nextFreeChar()) return false;
    const char* appended = buffer.insertChar(text);
    if (!appended) return false;
    if (length_ == 0) text_ = appended;
    length_ += static_cast<int>(text.size());
    width_ = kUnmeasured;
    return true;
}

void TextGUIGlyph::addTextLen(int count) {
    // The caller must know that the characters are there: the run simply extends over what already
    // stands behind it in the buffer.
    length_ += count;
    clearWidth();
}

void TextGUIGlyph::removeTextLenAndChangeStart(int count) {
    text_ += count;
    length_ -= count;
    clearWidth();
}

std::string_view TextGUIGlyph::slice(int from, int to) const {
    from = std::clamp(from, 0, length_);
    // The end is clamped to no less than the start, so a reversed range is empty, and kToEnd stops
    // at the run's length.
    return text().substr(from, std::clamp(to, from, length_) - from);
}

int TextGUIGlyph::pointToIndex(GUIPoint& point, GUICanvas& canvas, int start) {
    start = std::max(start, 0);
    if (point.x < 0) return start;

    const GUIStyle style = getGUIStyle();
    const auto widthUpTo = [&](int end) {
        return canvas.getTextRect(slice(start, end), style).width();
    };

    const int width = widthUpTo(length_);
    int boundary = point.x > width ? length_ : start + 1;
    // Binary search for the first boundary whose text is at least as wide as point.x. With four
    // characters of 10 pixels, x = 17 finds boundary 2. A point behind the run starts at length_
    // and skips the loop.
    for (int limit = length_; boundary < limit;) {
        const int middle = boundary + (limit - boundary) / 2;
        if (point.x <= widthUpTo(middle)) {
            limit = middle;
        } else {
            boundary = middle + 1;
        }
    }

    if (boundary >= length_) {
        // A point inside the last character ends up here too, and its x then becomes zero or
        // negative.
        point.x -= width;
        return kNoIndex;
    }
    // Picks the closer edge of the character that was hit: x = 17 between 10 and 20 gives the
    // right one, x = 12 the left one. A tie goes left.
    const bool nearer = widthUpTo(boundary) - point.x < point.x - widthUpTo(boundary - 1);
    return nearer ? boundary : boundary - 1;
}

int TextGUIGlyph::getRelativIndex(int index, RelativPos direction) const {
    if (direction == RelativPos::Previous) {
        // An index outside the run counts as standing behind it, so going back gives the last
        // character. From 0 the subtraction gives -1, which is kNoIndex.
        return (index < 0 || index > length_ ? length_ : index) - 1;
    }
    if (index < 0) return 0;
    return index < length_ - 1 ? index + 1 : kNoIndex;
}

GUIRect TextGUIGlyph::measureWhole(GUICanvas& canvas) {
    return canvas.getTextRect(withoutTrailingBlanks(text()), getGUIStyle());
}

GUIRect TextGUIGlyph::wholeBox(GUICanvas& canvas) {
    if (widthIsClear()) {
        const GUIRect box = measureWhole(canvas);
        width_ = box.right;
        return box;
    }
    // Only the right edge was kept. The other edges come from the box of a blank in the same
    // style.
    GUIRect box = getSpaceRect(canvas);
    box.right = width_;
    return box;
}

GUIRect TextGUIGlyph::lowered(GUICanvas& canvas, GUIRect box) {
    return box + GUIPoint{0, baselineOffset(canvas)};
}

GUIRect TextGUIGlyph::getDrawRectangle(GUICanvas& canvas) {
    return lowered(canvas, wholeBox(canvas));
}

GUIRect TextGUIGlyph::getDrawRectangle(GUICanvas& canvas, int from, int to, bool hyphen) {
    std::string_view range = slice(from, to);
    if (hyphen && !range.empty()) {
        return lowered(canvas, canvas.getTextRect(hyphenated(range), getGUIStyle()));
    }
    if (from <= 0 && !range.empty()) {
        range = withoutTrailingBlanks(range);
        // Trailing blanks do not matter here: for "word  " the ranges 0 to 4 and 0 to 6 both end
        // up with the remembered box.
        if (range.size() == withoutTrailingBlanks(text()).size()) return getDrawRectangle(canvas);
    }
    return lowered(canvas, canvas.getTextRect(range, getGUIStyle()));
}

GUIRect TextGUIGlyph::getRectangle(GUICanvas& canvas, int from, int to, bool hyphen) {
    const std::string_view range = slice(from, to);
    const std::size_t blanks = range.size() - withoutTrailingBlanks(range).size();
    // The remembered width helps only a range from the start with at most one trailing blank,
    // whose width can be added afterwards. Other ranges are measured as they stand, blanks
    // included.
    if (from > 0 || range.empty() || blanks > 1) {
        return lowered(canvas, canvas.getTextRect(range, getGUIStyle()));
    }

    GUIRect box = getDrawRectangle(canvas, from, to, hyphen);
    if (blanks == 1) box.right += getSpaceRect(canvas).right;
    return box;
}

GUIRect TextGUIGlyph::getSpaceRectangle(GUICanvas& canvas, int from, int to) {
    // Limiting `to` before adding 1 keeps kToEnd from overflowing. For "ab cd" from 0 to 3 the
    // slice is "ab c" and the count 2; without a blank it is 0.
    const std::string_view range = slice(from, std::min(to, length_) + 1);
    const std::size_t count = range.size() - std::min(range.find(SPACE), range.size());
    return lowered(canvas, canvas.getSpaceRect(static_cast<int>(count), getGUIStyle()));
}

GUIRect TextGUIGlyph::getSpaceRect(GUICanvas& canvas) {
    return styleTree()->getSpaceRect(canvas);
}

bool TextGUIGlyph::draw(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, int from, int to,
                        bool hyphen) {
    return styleTree() && drawBackground(canvas, point, rect, *styleTree(), attrs()) &&
           drawWithoutBackground(canvas, point, rect, from, to, hyphen);
}

std::optional<GUIStyle> TextGUIGlyph::drawingStyle(const GUICanvas& canvas) const {
    std::optional<GUIStyle> style = createGUIStyle();
    if (!style) return std::nullopt;
    const int anchorType = styleTree()->attrs().anchorLayers.anchorType;
    // An anchor's colour index replaces the one from the style, but only on canvases that colour
    // anchors.
    if (anchorType >= 0 && canvas.hasOption(GUICanvas::kColorAnchors))
        style->colorIndex = anchorType;
    return style;
}

bool TextGUIGlyph::drawWithoutBackground(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                                         int from, int to, bool hyphen) {
    const std::optional<GUIStyle> style = drawingStyle(canvas);
    if (!style) return false;

    const GUIRect box = wholeBox(canvas);
    point.y += baselineOffset(canvas);
    // Subtracting the box's left edge makes the text's box begin exactly at point.x, even if its
    // first character reaches left of its origin.
    const GUIPoint pen{point.x - box.left, point.y};
    if (hyphen) {
        canvas.drawText(pen, hyphenated(slice(from, to)), *style);
    } else {
        canvas.drawText(pen, slice(from, to), *style);
    }
    drawLines(canvas, point, rect, box, *style);
    return true;
}

std::optional<GUIRect> TextGUIGlyph::getAccentedRectangle(GUICanvas& canvas,
                                                          std::u16string_view marks) {
    // The canvas may have no way to combine these marks with the run. The empty result is passed
    // on, and the caller has to draw them otherwise.
    const std::optional<GUIRect> box = canvas.getAccentedRect({text(), marks}, getGUIStyle());
    return box ? std::optional(lowered(canvas, *box)) : std::nullopt;
}

bool TextGUIGlyph::drawAccented(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                                std::u16string_view marks) {
    const std::optional<GUIStyle> style = drawingStyle(canvas);
    if (!style) return false;

    point.y += baselineOffset(canvas);
    canvas.drawAccented(point, {text(), marks}, *style);
    drawLines(canvas, point, rect, wholeBox(canvas), *style);
    return true;
}

/// The lines through and under a text whose box is `box`.
void TextGUIGlyph::drawLines(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                             const GUIRect& box, GUIStyle style) const {
    if (style.has(GUIStyle::kStrikeThrough)) {
        if (style.selected) style.color = GUIColor();
        const int y = point.y + box.top + box.height() / 2;
        canvas.drawLine({point.x + rect.left, y}, {point.x + rect.right, y}, style);
    }

    const bool inAnchor = styleTree()->attrs().anchorLayers.anchorType >= 0;
    if (style.has(GUIStyle::kUnderline) ||
        (inAnchor && canvas.hasOption(GUICanvas::kUnderlineAnchors))) {
        // Selected or index-coloured text gets its underline in the default GUIColor instead of
        // the style's colour, unless the style insists on its colours.
        const bool recolored = style.selected || style.colorIndex != GUIStyle::kNoColorIndex;
        if (recolored && !style.has(GUIStyle::kKeepColors)) style.color = GUIColor();
        const int y = point.y + (style.selected ? kSelectedUnderlineDepth : kUnderlineDepth);
        canvas.drawLine({point.x, y}, {point.x + rect.right, y}, style);
    }
}

void TextGUIGlyph::print(std::ostream& out) const {
    out << text();
}

std::ostream& operator<<(std::ostream& out, const TextGUIGlyph& glyph) {
    // print() is virtual, so an overlay writes its components here although its own text is empty.
    glyph.print(out);
    return out;
}
