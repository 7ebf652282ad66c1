/*
 * Keeps a glyph's style as a pointer into the document's style tree and its overlay marks as bits,
 * and joins the two into a drawing style on request. Adding or removing a style swaps the pointer
 * for the one the tree returns, and keeps the old one if it returns null. Backgrounds also depend
 * on the canvas options: bands win over the selection, and the selection over the plain
 * background.
 */
#include "view/glyphs/guiglyph.h"

#include <bit>

#include "markup/style/styletree.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"

namespace {

bool isSelected(OverlayAttributes attrs) {
    return (attrs & SELECTED_OVERLAYATTRS) != 0;
}

void drawSelection(GUICanvas& canvas, const GUIRect& area, const StyleTree& tree) {
    GUIStyle style = GUIGlyph::createGUIStyle(tree, SELECTED_OVERLAYATTRS);
    const AnchorLayerAttr& layers = tree.attrs().anchorLayers;
    if (layers.drawnLayers() == 1 && !style.has(GUIStyle::kKeepColors) &&
        canvas.hasOption(GUICanvas::kColorAnchors)) {
        style.colorIndex = layers.anchorType;
    }
    canvas.drawRect(area, style);
}

/// `markers` are the slots of `layers` that get a band.
void drawBands(GUICanvas& canvas, GUIRect area, std::uint32_t markers,
               const AnchorLayerAttr& layers, OverlayAttributes attrs) {
    const bool found = (attrs & FOUND_OVERLAYBIT) != 0;
    int bandsLeft = std::popcount(markers) + found;
    const auto drawBand = [&](std::int16_t drawStyle) {
        // Each band takes its share of the rows still left, which spreads the rounding: 10 rows
        // for 3 bands give 3, 3 and 4.
        const int bottom = area.top + area.height() / bandsLeft--;
        canvas.drawRect({area.left, area.right, area.top, bottom},
                        {.drawStyle = drawStyle, .selected = isSelected(attrs)});
        area.top = bottom;
    };

    for (int slot = 0; slot < AnchorLayerAttr::kSlots; ++slot) {
        if (!(markers >> slot & 1)) continue;
        const bool high = layers.high.mask() >> slot & 1;
        drawBand(GUIStyle::bandStyle(high ? slot + AnchorLayerAttr::kSlots : slot));
    }
    if (found) drawBand(GUIStyle::kFoundPlaceStyle);
}

}  // namespace

bool GUIGlyph::addStyle(const AtomStyle* style) {
    StyleTree* nested = style_ ? style_->addStyle(style) : nullptr;
    if (!nested) return false;
    style_ = nested;
    return true;
}

bool GUIGlyph::removeStyle(const AtomStyle* style) {
    // When the tree returns null the glyph keeps its present style, and the caller is still told
    // true.
    if (StyleTree* rest = style_ ? style_->removeStyle(style) : nullptr) style_ = rest;
    return true;
}

std::optional<GUIStyle> GUIGlyph::createGUIStyle() const {
    if (!style_) return std::nullopt;
    return createGUIStyle(*style_, attrs_);
}

GUIStyle GUIGlyph::getGUIStyle() const {
    return style_ ? createGUIStyle(*style_, attrs_) : GUIStyle();
}

GUIStyle GUIGlyph::createGUIStyle(const StyleTree& tree, OverlayAttributes attrs) {
    GUIStyle style = tree.guiStyle();
    style.selected = isSelected(attrs);
    return style;
}

bool GUIGlyph::drawBackground(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                              const StyleTree& style, OverlayAttributes attrs) {
    const GUIRect area = rect + point;
    const AnchorLayerAttr& layers = style.attrs().anchorLayers;
    const std::uint32_t markers =
        canvas.hasOption(GUICanvas::kMarkerBands) ? layers.present.mask() : 0;

    // Bands come first because they carry the selection in their own style, so a selected glyph
    // that has them needs no separate selection background.
    if (markers != 0 || (attrs & FOUND_OVERLAYBIT)) {
        drawBands(canvas, area, markers, layers, attrs);
    } else if (isSelected(attrs)) {
        drawSelection(canvas, area, style);
    } else {
        canvas.drawBackGround(area);
    }
    return true;
}
