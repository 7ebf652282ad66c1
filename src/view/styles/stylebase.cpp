/*
 * Fills a style from the global table's settings and answers which colours to draw with. Each
 * setting that is absent falls back step by step: to the first style where that is ready, to the
 * table's defaults, and for the name to a fixed font. A single colour index is stored; the colours
 * of text and fill, selected or not, are worked out from it on each call, so the two colour
 * methods must be changed together.
 */
#include "view/styles/stylebase.h"

#include <vector>

#include "base/hooks/textviewerfactory.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "view/drawing/canvasgenerator.h"
#include "view/styles/styletable.h"

namespace {

constexpr std::string_view kLastResortFont = "Times New Roman";

/// The fields of a "Font" setting.
enum FontField { kName, kSize, kFlag, kType };

struct ColorSeries {
    std::string_view prefix;
    int first;
    int count;
};

constexpr ColorSeries kColorSeries[] = {
    {"Anchor", CanvasGenerator::kFirstAnchor, StyleDefaults::kAnchorColorCount},
    {"Marker", CanvasGenerator::kFirstMarker, StyleDefaults::kMarkerColorCount},
};

int selectedVariantOf(int color) {
    return color + CanvasGenerator::kSelectedOffset;
}

int anchorColorOf(int anchorType) {
    return CanvasGenerator::kFirstAnchor + anchorType;
}

}  // namespace

StyleBase* StyleBase::getStyleBase(const GUIStyle& style) {
    StyleTable* table = StyleTable::global();
    return table ? table->getSystemStyle(style) : nullptr;
}

// Fixed names are tried before the numbered series. "Anchor3" leaves "3" after the prefix and
// gives kFirstAnchor + 3; a number outside the series ends as the text colour.
int StyleBase::readColorID(std::string_view name) {
    for (const NamedColor& color : kNamedColors) {
        if (ascii::equalsIgnoringCase(name, color.name)) return color.index;
    }
    for (const ColorSeries& series : kColorSeries) {
        if (!ascii::startsWithIgnoringCase(name, series.prefix)) continue;
        const int number = leadingInt(name.substr(series.prefix.size()));
        if (number >= 0 && number < series.count) return series.first + number;
    }
    return CanvasGenerator::kText;
}

bool StyleBase::initialise(const GUIStyle& style) {
    StyleTable* table = StyleTable::global();
    if (!table) return false;

    if (style.drawStyle < GUIStyle::kTextStyle) {
        // The complement maps negative numbers to anchor types from 0 up: -1 gives 0 and -3 gives
        // 2. Font and pen keep their initial values.
        colorId_ = anchorColorOf(~style.drawStyle);
    } else {
        // Draw styles count from 1, the table from 0.
        const int index = style.drawStyle - 1;
        const std::string section = StyleTable::sectionOf(index);
        colorId_ = readColorID(
            table->getProfileString(section, "DrawColor", table->getDefaultDrawColor(index)));
        readFont(*table, index);
        pen_ = table->getProfileInt(section, "Pen", 0);
    }
    // Set only once all fields are filled, because readFont takes values from the first style only
    // when this flag is set.
    initialised_ = true;
    return true;
}

void StyleBase::readFont(StyleTable& table, int index) {
    std::vector<std::string> fields;
    splitIntoFields(table.getProfileString(StyleTable::sectionOf(index), "Font", ""), ",", fields);
    const auto has = [&](std::size_t field) { return field < fields.size(); };

    const StyleBase* first = table.getDrawStyle(0);
    // The first style cannot inherit from itself, nor others from it before it is filled. Null
    // then means that there is nothing to inherit.
    if (first && (first == this || !first->initialised())) first = nullptr;

    fontName_ = has(kName) ? fields[kName] : "";
    // The order matters: the style's own setting, the table's default for it, the default of the
    // first style, and last the fixed name, so the name is never empty.
    if (fontName_.empty()) fontName_ = table.getDefaultFontname(index);
    if (fontName_.empty() && first) fontName_ = table.getDefaultFontname(0);
    if (fontName_.empty()) fontName_ = kLastResortFont;

    const int inheritedSize = first ? first->fontSize() : 0;
    // A size that is given beats the inherited one even if it is 0. With a first style of size 16,
    // "Arial" gets 16, while "Arial,0" goes on to the viewer's default and then the table's.
    fontSize_ = has(kSize) ? leadingInt(fields[kSize]) : inheritedSize;
    if (fontSize_ == 0 && textviewerFactory()) fontSize_ = textviewerFactory()->defaultFontSize();
    if (fontSize_ == 0) fontSize_ = table.getDefaultFontsize();

    fontFlag_ = has(kFlag) && fields[kFlag] == "1";
    // A type from the settings is cut to 0 to 255, so 257 becomes 1; the table's default is taken
    // as it is.
    fontType_ = has(kType) ? leadingInt(fields[kType]) & 0xFF : table.getDefaultFonttype(index);
}

int StyleBase::getColorID(const GUIStyle& style) const {
    // Inversion comes first, so selected text takes the background colour even when it has an
    // anchor colour. Without inversion an anchor colour stays the same in a selection.
    if (style.selected && GUIStyle::useInvert_) return CanvasGenerator::kBackground;
    if (style.colorIndex >= 0) return anchorColorOf(style.colorIndex);
    return style.selected ? selectedVariantOf(colorId_) : colorId_;
}

int StyleBase::getBrushColorID(const GUIStyle& style) const {
    if (!style.selected) return selectedVariantOf(colorId_);
    // Inverted text is drawn in the background colour, so its fill takes the colour that the text
    // had, that of the anchor if there is one. Styles below kTextStyle ignore the anchor colour
    // here.
    const bool invertsText = style.drawStyle >= GUIStyle::kTextStyle && GUIStyle::useInvert_;
    return invertsText && style.colorIndex >= 0 ? anchorColorOf(style.colorIndex) : colorId_;
}
