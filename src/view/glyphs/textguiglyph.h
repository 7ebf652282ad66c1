#pragma once

#include <iosfwd>
#include <memory>
#include <string_view>

#include "view/glyphs/guiglyph.h"

class RefCountedBuffer;

/// A run of characters in one style. The characters stay in the page's buffer.
///
/// Boxes lie around the left end of the baseline. `from` and `to` are character indexes, `to`
/// exclusive, and are clamped to the run. With `hyphen` the range is followed by "-", unless it
/// ends in a blank, which is dropped instead. A run without a style tree cannot be measured.
class TextGUIGlyph : public GUIGlyph {
public:
    enum class Type { Text, Script, Overlay };
    enum class RelativPos { Previous, Next };

    static constexpr char SPACE = ' ';
    static constexpr int kNoIndex = -1;
    static constexpr int kToEnd = 0x7FFFFFFF;

    /// Appends the text to the buffer. The run stays empty when the buffer has no room.
    TextGUIGlyph(std::string_view text, StyleTree* style, OverlayAttributes attrs,
                 RefCountedBuffer& buffer);

    /// Shares text that is in the buffer already.
    TextGUIGlyph(StyleTree* style, OverlayAttributes attrs, std::string_view text);

    virtual std::unique_ptr<TextGUIGlyph> copy() const;
    virtual Type getType() const { return Type::Text; }

    std::string_view text() const { return {text_, static_cast<std::size_t>(length_)}; }
    int textLen() const { return length_; }

    /// Appends to the buffer and to the run. False when the buffer has no room, or when the run is
    /// not the last thing in it.
    virtual bool expandGlyph(std::string_view text, RefCountedBuffer& buffer);

    /// Takes in the characters that follow in the buffer, or gives some up for a negative count.
    virtual void addTextLen(int count);

    /// Drops characters at the front.
    virtual void removeTextLenAndChangeStart(int count);

    /// The character boundary nearest to `point`, which is relative to the character `start`. A
    /// point in or behind the last character gives `kNoIndex` and is made relative to the run's
    /// end.
    virtual int pointToIndex(GUIPoint& point, GUICanvas& canvas, int start);

    /// The neighbouring character, or `kNoIndex`.
    virtual int getRelativIndex(int index, RelativPos direction) const;

    /// The whole run without its trailing blanks. The width is measured once.
    GUIRect getDrawRectangle(GUICanvas& canvas);

    /// A range; one that begins at 0 does not count its trailing blanks.
    virtual GUIRect getDrawRectangle(GUICanvas& canvas, int from, int to, bool hyphen);

    /// A range with its trailing blanks.
    virtual GUIRect getRectangle(GUICanvas& canvas, int from, int to, bool hyphen);

    /// As many blanks as there are characters from the first blank of the range up to and
    /// including `to`.
    virtual GUIRect getSpaceRectangle(GUICanvas& canvas, int from, int to);

    /// One blank in the run's style.
    virtual GUIRect getSpaceRect(GUICanvas& canvas);

    /// Draws at `point`; `rect`, relative to it, is what the background and the lines cover.
    virtual bool draw(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, int from, int to,
                      bool hyphen);
    bool drawWithoutBackground(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, int from,
                               int to, bool hyphen);

    /// The run as one letter that carries these combining marks. Without a box the canvas cannot
    /// draw it that way.
    std::optional<GUIRect> getAccentedRectangle(GUICanvas& canvas, std::u16string_view marks);
    bool drawAccented(GUICanvas& canvas, GUIPoint point, const GUIRect& rect,
                      std::u16string_view marks);

    /// Forgets all measurements.
    virtual void clearWidth() { width_ = kUnmeasured; }
    bool widthIsClear() const { return width_ == kUnmeasured; }

    friend std::ostream& operator<<(std::ostream& out, const TextGUIGlyph& glyph);

protected:
    /// How far the text stands below the baseline.
    virtual int baselineOffset(GUICanvas&) { return 0; }

    /// The box of the whole run, before `baselineOffset`.
    virtual GUIRect measureWhole(GUICanvas& canvas);

    virtual void print(std::ostream& out) const;

private:
    static constexpr int kUnmeasured = -1;

    std::optional<GUIStyle> drawingStyle(const GUICanvas& canvas) const;
    void drawLines(GUICanvas& canvas, GUIPoint point, const GUIRect& rect, const GUIRect& box,
                   GUIStyle style) const;
    GUIRect wholeBox(GUICanvas& canvas);
    GUIRect lowered(GUICanvas& canvas, GUIRect box);
    std::string_view slice(int from, int to) const;

    int width_ = kUnmeasured;
    const char* text_ = nullptr;
    int length_ = 0;
};
