/*
 * Stacks several text glyphs in one place and lets the rest of the view treat them as a single
 * character. Style and attribute changes go both to the overlay and to its components, because the
 * components are measured and drawn with their own. Where the first component is a letter and the
 * others are combining marks, the canvas is asked to set them as one accented letter; if it
 * cannot, the components are drawn one by one, shifted by the alignment. Both measuring and
 * drawing make that choice, and they have to make it alike.
 */
#include "view/glyphs/overlaytextglyph.h"

#include <algorithm>
#include <ostream>

#include "markup/style/fonts.h"
#include "markup/style/styletree.h"
#include "view/drawing/translation.h"
#include "view/styles/specialcharacters.h"

namespace {

/// How far from the left a component stands that leaves `spare` pixels of the overlay free.
int indentOf(HAlignType alignment, int spare) {
    switch (alignment) {
        case HAlignType::Right:
        case HAlignType::Point: return spare;
        case HAlignType::Center: return spare / 2;
        default: return 0;
    }
}

}  // namespace

OverlayTextGlyph::OverlayTextGlyph(StyleTree* style, OverlayAttributes attrs)
    : TextGUIGlyph(style, attrs, {}) {}

void OverlayTextGlyph::addGlyph(std::unique_ptr<TextGUIGlyph> glyph, int endIndex) {
    components_.push_back(std::move(glyph));
    endIndex_ = endIndex;
    // Only the overlay's own width is outdated by a new component. The qualified call leaves alone
    // what the components have measured.
    TextGUIGlyph::clearWidth();
}

bool OverlayTextGlyph::addStyle(const AtomStyle* style) {
    // The overlay's own tree is asked first, so that a refusal there leaves the components
    // untouched.
    return TextGUIGlyph::addStyle(style) &&
           std::all_of(components_.begin(), components_.end(),
                       [&](const auto& component) { return component->addStyle(style); });
}

bool OverlayTextGlyph::removeStyle(const AtomStyle* style) {
    for (const auto& component : components_) {
        component->removeStyle(style);
    }
    return TextGUIGlyph::removeStyle(style);
}

void OverlayTextGlyph::addAttrs(OverlayAttributes attrs) {
    TextGUIGlyph::addAttrs(attrs);
    for (const auto& component : components_) {
        component->addAttrs(attrs);
    }
}

void OverlayTextGlyph::removeAttrs(OverlayAttributes attrs) {
    TextGUIGlyph::removeAttrs(attrs);
    for (const auto& component : components_) {
        component->removeAttrs(attrs);
    }
}

void OverlayTextGlyph::clearWidth() {
    TextGUIGlyph::clearWidth();
    for (const auto& component : components_) {
        component->clearWidth();
    }
}

std::unique_ptr<TextGUIGlyph> OverlayTextGlyph::copy() const {
    auto overlay = std::make_unique<OverlayTextGlyph>(styleTree(), attrs());
    for (const auto& component : components_) {
        overlay->addGlyph(component->copy(), endIndex_);
    }
    return overlay;
}

int OverlayTextGlyph::pointToIndex(GUIPoint& point, GUICanvas& canvas, int) {
    const int width = getDrawRectangle(canvas).width();
    // With a width of 20, x = 10 gives 0, x = 11 to 20 gives endIndex_, and x = 25 gives kNoIndex
    // with x reduced to 5. If endIndex_ is itself kNoIndex, the right half is treated like a point
    // behind the overlay.
    if (point.x <= width / 2) return 0;
    if (point.x <= width && endIndex_ != kNoIndex) return endIndex_;
    point.x -= width;
    return kNoIndex;
}

int OverlayTextGlyph::getRelativIndex(int index, RelativPos direction) const {
    // There is one position to stop at, 0. It is reached backwards from a positive index and
    // forwards from a negative one; every other move leaves the overlay.
    const bool beside = direction == RelativPos::Previous ? index > 0 : index < 0;
    return beside ? 0 : kNoIndex;
}

std::u16string OverlayTextGlyph::accents() const {
    std::u16string marks;
    for (std::size_t i = 1; i < components_.size(); ++i) {
        const int drawStyle = components_[i]->getGUIStyle().drawStyle;
        // One component in another font rules out the accented form for the whole overlay, so the
        // marks collected so far are dropped.
        if (fontOfDrawStyle(drawStyle) != kDiacriticFont) return {};
        marks += unicodeOf(drawStyle, components_[i]->text());
    }
    return marks;
}

GUIRect OverlayTextGlyph::measureWhole(GUICanvas& canvas) {
    if (const std::u16string marks = accents(); !marks.empty()) {
        if (const auto accented = components_.front()->getAccentedRectangle(canvas, marks)) {
            // Accents may stand above the line, but do not make it higher.
            GUIRect box = components_.front()->getDrawRectangle(canvas);
            box.right = accented->right;
            return box;
        }
    }

    // A centered overlay is as wide as its first component, and the others may stick out. If it is
    // 8 wide and a mark 12, draw() gets a spare of -4 and an indent of -2, which puts 2 pixels on
    // either side.
    const bool centered = styleTree()->attrs().alignment.horizontal == HAlignType::Center;
    GUIRect box{0, 0, 0, 0};
    for (const auto& component : components_) {
        box.join(component->getRectangle(canvas, 0, kToEnd, false));
        if (centered) break;
    }
    return box;
}

GUIRect OverlayTextGlyph::getDrawRectangle(GUICanvas& canvas, int from, int to, bool) {
    GUIRect box = getDrawRectangle(canvas);
    // An overlay cannot be divided: a range yields either the whole box or one without width.
    if (from == to || to <= 0) box.right = box.left;
    return box;
}

GUIRect OverlayTextGlyph::getRectangle(GUICanvas& canvas, int from, int to, bool hyphen) {
    return getDrawRectangle(canvas, from, to, hyphen);
}

GUIRect OverlayTextGlyph::getSpaceRectangle(GUICanvas&, int, int) {
    return {0, 0, 0, 0};
}

bool OverlayTextGlyph::draw(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, int, int,
                            bool) {
    // The background is painted once for the whole overlay. Components that painted their own
    // would cover those drawn before them.
    if (!styleTree() || !drawBackground(canvas, point, rect, *styleTree(), attrs())) return false;

    const std::u16string marks = accents();
    if (!marks.empty() && components_.front()->getAccentedRectangle(canvas, marks)) {
        return components_.front()->drawAccented(canvas, point, rect, marks);
    }

    const HAlignType alignment = styleTree()->attrs().alignment.horizontal;
    const int width = getDrawRectangle(canvas).width();
    for (const auto& component : components_) {
        const int spare = width - component->getRectangle(canvas, 0, kToEnd, false).width();
        const GUIPoint indent{indentOf(alignment, spare), 0};
        // The rectangle moves back by as much as the point moves forward, so the lines of a
        // shifted component still cover the overlay's area.
        if (!component->drawWithoutBackground(canvas, point + indent, rect - indent, 0, kToEnd,
                                              false)) {
            return false;
        }
    }
    return true;
}

void OverlayTextGlyph::print(std::ostream& out) const {
    out << "OVERLAYGLYPH(";
    for (const auto& component : components_) {
        out << *component;
    }
    out << ')';
}
