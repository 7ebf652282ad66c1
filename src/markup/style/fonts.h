#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

struct StyleAttrs;

// A character outside Latin-1 travels as a byte and a font number. The number rides on a style
// named "Font<number>", and reaches the canvas as that style's draw-style number.

constexpr int kBaseFont = 0;
constexpr int kDiacriticFont = -3;
constexpr int kGreekFont = 3;
constexpr int kCyrillicFont = 4;

/// Font n, or -n, holds characters of the code page n * 256.
constexpr int kMaxFont = 0x40;

constexpr bool isSpecialFont(int font) {
    return font != kBaseFont && font >= -kMaxFont && font <= kMaxFont;
}

/// A font that has an entry in the table of draw styles.
struct BuiltInFont {
    int font;
    int displayBaseStyle;
};

std::span<const BuiltInFont> builtInFonts();

std::string fontStyleName(int font);

/// The inverse of `fontStyleName`; empty for any other name.
std::optional<int> fontOfStyleName(std::string_view name);

/// The attributes of the style "Font<font>". A font that is not built in gets a draw-style number
/// far beyond the table of draw styles.
StyleAttrs fontStyleAttrs(int font);

/// The font that a `GUIStyle::drawStyle` stands for; `kBaseFont` for ordinary text.
int fontOfDrawStyle(int drawStyle);
