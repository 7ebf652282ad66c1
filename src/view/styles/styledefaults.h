#pragma once

#include <array>
#include <span>
#include <string_view>

#include "view/drawing/canvasgenerator.h"

struct NamedColor {
    std::string_view name;
    int index;
};

inline constexpr std::array<NamedColor, 8> kNamedColors{{
    {"Background", CanvasGenerator::kBackground},
    {"Text", CanvasGenerator::kText},
    {"Headline", CanvasGenerator::kHeadline},
    {"Search", CanvasGenerator::kSearch},
    {"SeenAnchor", CanvasGenerator::kFirstSeenAnchor},
    {"Gray", CanvasGenerator::kGray},
    {"LightGray", CanvasGenerator::kLightGray},
    {"DarkGray", CanvasGenerator::kDarkGray},
}};

/// What the style table falls back on where the settings are silent. It owns none of the texts.
///
/// A colour is written "red,green,blue", optionally followed by ";" and its variant for selected
/// text. An empty one leaves the document's colour as it is.
struct StyleDefaults {
    static constexpr int kAnchorColorCount = 24;
    static constexpr int kMarkerColorCount = 8;

    struct DrawStyle {
        std::string_view fontName;
        int fontType;
        std::string_view drawColor;
    };

    std::span<const DrawStyle> drawStyles{};  ///< From draw style 1 on.
    int fontSize = 10;
    std::array<std::string_view, kAnchorColorCount> anchorColors{};
    std::array<std::string_view, kMarkerColorCount> markerColors{};
    std::array<std::string_view, kNamedColors.size()> namedColors{};  ///< In that table's order.
};

/// The program's own, for start-up to install.
const StyleDefaults& builtInStyleDefaults();
