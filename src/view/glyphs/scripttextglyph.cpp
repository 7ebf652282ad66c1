/*
 * Shrinks the style that the base class draws and measures with, and supplies the vertical offset
 * that the base class adds to boxes and drawing points. The offset is worked out on first use and
 * kept until clearWidth(); a copy takes it over.
 */
#include "view/glyphs/scripttextglyph.h"

#include "markup/style/styletree.h"
#include "view/drawing/guicanvas.h"

namespace {

constexpr int kScriptPercent = 70;

}  // namespace

ScriptTextGlyph::ScriptTextGlyph(std::string_view text, StyleTree* style, OverlayAttributes attrs,
                                 RefCountedBuffer& buffer)
    : TextGUIGlyph(text, style, attrs, buffer) {}

ScriptTextGlyph::ScriptTextGlyph(StyleTree* style, OverlayAttributes attrs, std::string_view text,
                                 std::optional<int> offset)
    : TextGUIGlyph(style, attrs, text), offset_(offset) {}

std::unique_ptr<TextGUIGlyph> ScriptTextGlyph::copy() const {
    return std::make_unique<ScriptTextGlyph>(styleTree(), attrs(), text(), offset_);
}

std::optional<GUIStyle> ScriptTextGlyph::createGUIStyle() const {
    std::optional<GUIStyle> style = TextGUIGlyph::createGUIStyle();
    if (style) style->scale = style->scale * kScriptPercent / 100;
    return style;
}

GUIStyle ScriptTextGlyph::getGUIStyle() const {
    GUIStyle style = TextGUIGlyph::getGUIStyle();
    style.scale = (style.scale * kScriptPercent + 50) / 100;
    return style;
}

GUIRect ScriptTextGlyph::getSpaceRect(GUICanvas& canvas) {
    return canvas.getSpaceRect(1, getGUIStyle());
}

void ScriptTextGlyph::clearWidth() {
    TextGUIGlyph::clearWidth();
    offset_.reset();
}

int ScriptTextGlyph::baselineOffset(GUICanvas& canvas) {
    if (!offset_) {
        const GUIRect full = styleTree()->getSpaceRect(canvas);
        const GUIRect small = getSpaceRect(canvas);
        // Take a full blank from -12 to 4 and a small one from -8 to 3: the middle is -4. A
        // superscript gets -4 - 3 = -7 and ends at the middle, a subscript -4 + 8 = 4 and begins
        // there.
        const int middle = (full.top + full.bottom) / 2;
        offset_ = middle - (getGUIStyle().has(GUIStyle::kSubscript) ? small.top : small.bottom);
    }
    return *offset_;
}
