#pragma once

#include <optional>

#include "base/geometry/geometry.h"
#include "view/drawing/guistyle.h"
#include "view/glyphs/overlayattributes.h"

class AtomStyle;
class GUICanvas;
class StyleTree;

/// Something drawable in one effective style. The style tree belongs to the document.
class GUIGlyph {
public:
    GUIGlyph(StyleTree* style, OverlayAttributes attrs) : style_(style), attrs_(attrs) {}
    virtual ~GUIGlyph() = default;

    StyleTree* styleTree() const { return style_; }
    OverlayAttributes attrs() const { return attrs_; }

    /// False, and nothing changes, when the style tree refuses the style.
    virtual bool addStyle(const AtomStyle* style);
    virtual bool removeStyle(const AtomStyle* style);

    virtual void addAttrs(OverlayAttributes attrs) { attrs_ |= attrs; }
    virtual void removeAttrs(OverlayAttributes attrs) { attrs_ &= ~attrs; }

    /// The style to draw with; empty without a style tree.
    virtual std::optional<GUIStyle> createGUIStyle() const;

    /// The style to measure with.
    virtual GUIStyle getGUIStyle() const;

    static GUIStyle createGUIStyle(const StyleTree& style, OverlayAttributes attrs);

    /// Fills `rect`, moved by `point`: with one band for each marker and one for a found place, or
    /// else with the selection's or the document's background.
    static bool drawBackground(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                               const StyleTree& style, OverlayAttributes attrs);

private:
    StyleTree* style_;
    OverlayAttributes attrs_;
};
