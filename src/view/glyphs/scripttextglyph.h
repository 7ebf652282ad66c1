#pragma once

#include "view/glyphs/textguiglyph.h"

/// Text at 70 percent of its size: a superscript stands on the middle of the line, a subscript
/// hangs from it.
class ScriptTextGlyph final : public TextGUIGlyph {
public:
    ScriptTextGlyph(std::string_view text, StyleTree* style, OverlayAttributes attrs,
                    RefCountedBuffer& buffer);
    ScriptTextGlyph(StyleTree* style, OverlayAttributes attrs, std::string_view text,
                    std::optional<int> offset);

    std::unique_ptr<TextGUIGlyph> copy() const override;
    Type getType() const override { return Type::Script; }
    std::optional<GUIStyle> createGUIStyle() const override;
    GUIStyle getGUIStyle() const override;
    GUIRect getSpaceRect(GUICanvas& canvas) override;
    void clearWidth() override;

private:
    int baselineOffset(GUICanvas& canvas) override;

    std::optional<int> offset_;
};
