/*
 * Translates font numbers to style names and draw-style numbers, and back. A font travels out
 * through fontStyleName and fontStyleAttrs and is recovered by fontOfStyleName or fontOfDrawStyle,
 * so each pair must stay in step.
 */
#include "markup/style/fonts.h"

#include "base/util/numbers.h"
#include "markup/style/styleattrs.h"

namespace {

constexpr std::string_view kPrefix = "Font";

// No base style may occur twice, or fontOfDrawStyle would find the wrong font.
constexpr BuiltInFont kBuiltInFonts[] = {
    {-2, 10},  {2, 11},  {-3, 12}, {3, 22},   {-32, 13}, {-33, 14}, {33, 15},
    {-34, 16}, {34, 17}, {37, 18}, {-38, 19}, {-39, 20}, {4, 21},
};

/// Any other font's base style is its number added to this.
constexpr int kOtherFontsOrigin = 1000;

int displayBaseStyleOf(int font) {
    for (const BuiltInFont& builtIn : kBuiltInFonts) {
        if (builtIn.font == font) return builtIn.displayBaseStyle;
    }
    // Font 5 gets 1005 and font -5 gets 995, both well clear of the table's 10 to 22.
    return kOtherFontsOrigin + font;
}

}  // namespace

std::span<const BuiltInFont> builtInFonts() {
    return kBuiltInFonts;
}

std::string fontStyleName(int font) {
    return std::string(kPrefix) + std::to_string(font);
}

std::optional<int> fontOfStyleName(std::string_view name) {
    if (!name.starts_with(kPrefix)) return std::nullopt;
    const int font = leadingInt(name.substr(kPrefix.size()));
    // Building the name again turns away other spellings of a number, such as "Font03" or
    // "Font3x".
    if (!isSpecialFont(font) || fontStyleName(font) != name) return std::nullopt;
    return font;
}

StyleAttrs fontStyleAttrs(int font) {
    StyleAttrs attrs;
    attrs.displayBaseStyle = NumberAttr::absolute(displayBaseStyleOf(font));
    return attrs;
}

int fontOfDrawStyle(int drawStyle) {
    // A draw style is one above its base style: 1006 gives 1005, and so font 5.
    const int displayBaseStyle = drawStyle - 1;
    for (const BuiltInFont& builtIn : kBuiltInFonts) {
        if (builtIn.displayBaseStyle == displayBaseStyle) return builtIn.font;
    }
    const int font = displayBaseStyle - kOtherFontsOrigin;
    return isSpecialFont(font) ? font : kBaseFont;
}
