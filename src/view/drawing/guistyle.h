#pragma once

#include <cstdint>

#include "view/drawing/guicolor.h"

/// The parameters that go with every request to a canvas.
struct GUIStyle {
    enum DisplayFlag : std::uint8_t {
        kBold = 0x01,
        kUnderline = 0x02,
        kItalic = 0x04,
        kStrikeThrough = 0x08,
        kKeepColors = 0x10,  ///< The explicit colour holds inside an anchor, too.
        kSubscript = 0x40,
        kSuperscript = 0x80,
    };

    // Values of `drawStyle` that the display engine asks for by itself.
    static constexpr std::int16_t kTextStyle = 1;
    static constexpr std::int16_t kLightLineStyle = 7;
    static constexpr std::int16_t kDarkLineStyle = 8;
    static constexpr std::int16_t kBackgroundStyle = 9;
    static constexpr std::int16_t kFoundPlaceStyle = ~63;

    static constexpr int kNoColorIndex = -1;

    /// The draw style of the band that marks an anchor type (0 to 63).
    static constexpr std::int16_t bandStyle(int anchorType) {
        return static_cast<std::int16_t>(~anchorType);
    }

    /// The pens of frames and rules.
    static constexpr GUIStyle lightLine() { return {kLightLineStyle, kBold}; }
    static constexpr GUIStyle darkLine() { return {kDarkLineStyle, kBold}; }

    /// Whether selected text takes the inverted colours of its draw style.
    static inline bool useInvert_ = true;

    /// From 1 on: entry `drawStyle - 1` of the style table. Otherwise see `bandStyle`.
    std::int16_t drawStyle = kTextStyle;

    /// The canvas renders bold and italic; the glyphs see to the rest.
    std::uint8_t displayFlags = 0;

    /// The type of the anchor whose colour is wanted.
    int colorIndex = kNoColorIndex;

    bool selected = false;
    std::uint16_t scale = 100;  ///< Percent of the draw style's font size.
    GUIColor color{};

    constexpr bool has(DisplayFlag flag) const { return (displayFlags & flag) != 0; }
    bool operator==(const GUIStyle&) const = default;
};
