#pragma once

#include "view/glyphs/guiglyph.h"

/// A glyph that takes up a rectangle of its own.
class AreaGUIGlyph : public GUIGlyph {
public:
    using GUIGlyph::GUIGlyph;

    /// Unset until the display layer has placed the glyph.
    const GUIRect& area() const { return area_; }
    void setArea(const GUIRect& area) { area_ = area; }

private:
    GUIRect area_;
};
