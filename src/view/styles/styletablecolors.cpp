// How the style table fills a document's colour table.

#include "base/util/numbers.h"
#include "view/styles/styletable.h"

namespace {

using enum CanvasGenerator::ColorIndex;
constexpr int kSelected = CanvasGenerator::kSelectedOffset;

// `complete` tells a full triple from a partial one. Most callers drop a partial colour, but
// `readColor` takes it as it is.
struct ScannedColor {
    GUIColor color;
    bool complete;
};

// Without a match the text stays as it was, so the caller can try something else at the same
// place.
bool takeChar(std::string_view& text, char expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(1);
    return true;
}

/// Takes as much of "red,green,blue" as stands at the front of the text.
ScannedColor takeColor(std::string_view& text) {
    // Starting from zeros gives missing components their value: "12,34" yields 12, 34, 0 and is
    // not complete.
    std::array<std::uint8_t, 3> parts{};
    std::size_t count = 0;
    while (count < parts.size() && (count == 0 || takeChar(text, ','))) {
        const std::optional<int> number = takeInt(text, kDetectBase);
        if (!number) break;
        // The cast keeps the low eight bits, so 300 is stored as 44.
        parts[count++] = static_cast<std::uint8_t>(*number);
    }
    return {GUIColor(parts[0], parts[1], parts[2]), count == parts.size()};
}

// An index from the offset on is itself a variant for selected text and has no further one, so it
// is set alone.
void setColorAndVariant(CanvasGenerator& colors, int index, const GUIColor& color) {
    if (index < kSelected) return colors.setWithSelectedColors(index, color);
    colors.setColor(index, color);
}

// The index also moves on for a text that sets nothing, so each text keeps its own place in the
// series.
void readSeries(CanvasGenerator& colors, int index, std::span<const std::string_view> specs) {
    for (const std::string_view spec : specs) {
        StyleTable::readColorFromIni(colors, index++, spec);
    }
}

}  // namespace

void StyleTable::initCanvasColors(CanvasGenerator& colors) {
    if (global()) global()->doInitCanvasColors(colors);
}

// The system's colours have to come first, since an empty or incomplete default leaves in place
// what is there. `namedColors` runs parallel to `kNamedColors`, which supplies the index for each
// text.
void StyleTable::doInitCanvasColors(CanvasGenerator& colors) {
    initDefaultColors(colors);
    for (std::size_t i = 0; i < kNamedColors.size(); ++i) {
        readColorFromIni(colors, kNamedColors[i].index, defaults_.namedColors[i]);
    }
    readSeries(colors, kFirstAnchor, defaults_.anchorColors);
    readSeries(colors, kFirstMarker, defaults_.markerColors);
}

void StyleTable::initCanvasColorsOld(CanvasGenerator& colors) {
    initDefaultColors(colors);
    // Indices rise, so a normal colour sets its variant first and a setting for that variant can
    // still replace it afterwards.
    for (int index = 0; index < CanvasGenerator::kColorCount; ++index) {
        const std::string setting = getProfileString("Color", "Color" + std::to_string(index), "");
        // `spec` is a view into `setting`, which therefore has to be a named variable that
        // outlives the scan.
        std::string_view spec = setting;
        const ScannedColor scanned = takeColor(spec);
        if (scanned.complete) setColorAndVariant(colors, index, scanned.color);
    }
}

void StyleTable::initDefaultColors(CanvasGenerator& colors) {
    for (const int index : {kBackground, kText}) {
        colors.setColor(index, getSystemColor(index));
        colors.setColor(index + kSelected, getSystemColor(index + kSelected));
    }
    // The system is asked for one colour per gray, and it serves selected text as well.
    for (const int index : {kGray, kLightGray, kDarkGray}) {
        colors.setWithSelectedColors(index, getSystemColor(index));
    }
}

void StyleTable::readColorFromIni(CanvasGenerator& colors, int index, std::string_view spec) {
    const ScannedColor normal = takeColor(spec);
    if (!normal.complete) return;
    // Also sets the variant, so this must come before the part behind ";". With "0,0,128;
    // 192,192,255" the variant is first 0,0,128 and then 192,192,255; with plain "255,0,0" it
    // stays the same as the normal colour.
    setColorAndVariant(colors, index, normal.color);

    if (!takeChar(spec, ';')) return;
    const ScannedColor selected = takeColor(spec);
    if (selected.complete) colors.setColor(index + kSelected, selected.color);
}

GUIColor StyleTable::readColor(std::string_view spec) {
    return takeColor(spec).color;
}
