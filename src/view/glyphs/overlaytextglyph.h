#pragma once

#include <string>
#include <vector>

#include "view/glyphs/textguiglyph.h"

/// Glyphs drawn over one another, such as a letter and its marks, aligned as the style says. It
/// counts as one character, and has no text of its own.
class OverlayTextGlyph final : public TextGUIGlyph {
public:
    OverlayTextGlyph(StyleTree* style, OverlayAttributes attrs);

    /// `endIndex` is what a hit on the right half reports from now on.
    void addGlyph(std::unique_ptr<TextGUIGlyph> glyph, int endIndex);
    bool wantGlyphs() const { return wantGlyphs_; }
    void closeGlyph() { wantGlyphs_ = false; }

    bool addStyle(const AtomStyle* style) override;
    bool removeStyle(const AtomStyle* style) override;
    void addAttrs(OverlayAttributes attrs) override;
    void removeAttrs(OverlayAttributes attrs) override;

    std::unique_ptr<TextGUIGlyph> copy() const override;
    Type getType() const override { return Type::Overlay; }
    bool expandGlyph(std::string_view, RefCountedBuffer&) override { return false; }
    void addTextLen(int) override {}
    void removeTextLenAndChangeStart(int) override {}
    int pointToIndex(GUIPoint& point, GUICanvas& canvas, int start) override;
    int getRelativIndex(int index, RelativPos direction) const override;

    using TextGUIGlyph::getDrawRectangle;
    GUIRect getDrawRectangle(GUICanvas& canvas, int from, int to, bool hyphen) override;
    GUIRect getRectangle(GUICanvas& canvas, int from, int to, bool hyphen) override;
    GUIRect getSpaceRectangle(GUICanvas& canvas, int from, int to) override;
    bool draw(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, int from, int to,
              bool hyphen) override;
    void clearWidth() override;

private:
    /// The combining marks on the first component; empty unless all the others are such.
    std::u16string accents() const;

    GUIRect measureWhole(GUICanvas& canvas) override;
    void print(std::ostream& out) const override;

    std::vector<std::unique_ptr<TextGUIGlyph>> components_;
    int endIndex_ = 0;
    bool wantGlyphs_ = true;
};
