/*
 * Keeps the colours and named values that a canvas looks up while drawing. The colour table has
 * two halves, the upper one for selected text, and `setWithSelectedColors` fills an entry in both.
 * Construction and a reset with default colours both go through `initColors`, which overwrites the
 * whole table, so custom colours have to be set afterwards.
 */
#include "view/drawing/canvasgenerator.h"

#include "base/util/ascii.h"

namespace {

constexpr GUIColor kBlack(0, 0, 0);
constexpr GUIColor kSeenAnchorColor(0, 0, 191);

struct DefaultColor {
    int index;
    GUIColor color;
};

constexpr DefaultColor kNamedColors[] = {
    {CanvasGenerator::kBackground, {127, 127, 127}}, {CanvasGenerator::kText, kBlack},
    {CanvasGenerator::kHeadline, {191, 0, 0}},       {CanvasGenerator::kSearch, {191, 191, 0}},
    {CanvasGenerator::kGray, {127, 127, 127}},       {CanvasGenerator::kLightGray, {191, 191, 191}},
    {CanvasGenerator::kDarkGray, {63, 63, 63}},
};

/// The anchor types go round these.
constexpr GUIColor kAnchorColors[] = {
    {191, 0, 0},   {0, 191, 0},     {0, 0, 191},   {191, 191, 0},
    {191, 0, 191}, {191, 191, 191}, {0, 191, 191}, {127, 127, 127},
};

bool isColorIndex(int index) {
    return index >= 0 && index < CanvasGenerator::kColorCount;
}

}  // namespace

CanvasGenerator::CanvasGenerator(bool defaultColorsOnReset)
    : defaultColorsOnReset_(defaultColorsOnReset) {
    initColors();
}

void CanvasGenerator::setInfo(std::string_view key, std::string_view value) {
    const std::string name = ascii::uppered(key);
    // Removing the old entry first leaves one value per name, so the last call wins.
    info_.removeVariable(name);
    info_.addVariable(name, value, false);
}

std::string CanvasGenerator::getInfo(std::string_view key) const {
    const Variable* variable = info_.getVariable(ascii::uppered(key));
    return variable ? variable->value() : std::string();
}

void CanvasGenerator::setColor(int index, const GUIColor& color) {
    if (isColorIndex(index)) colors_[index] = color;
}

void CanvasGenerator::setWithSelectedColors(int index, const GUIColor& color) {
    if (!isColorIndex(index)) return;
    // For an index already in the upper half this does nothing: 100 would lead to 180, which
    // `setColor` ignores, and only entry 100 changes.
    setColor(index + kSelectedOffset, color.complement());
    setColor(index, color);
}

// The reference points into the table, so a later change of that entry shows through it.
const GUIColor& CanvasGenerator::getColor(int index) const {
    return colors_[isColorIndex(index) ? index : kBackground];
}

void CanvasGenerator::resetCanvasInfo() {
    info_.free();
    if (defaultColorsOnReset_) return initColors();
    colors_.fill(GUIColor());
}

void CanvasGenerator::initColors() {
    // Entries that nothing below sets, such as 4 and its selected variant 84, stay black.
    colors_.fill(kBlack);
    for (const DefaultColor& named : kNamedColors) {
        setWithSelectedColors(named.index, named.color);
    }
    // The palette repeats after its eight colours: type 9 takes the second one, at index 17, while
    // its seen variant at 49 has the one colour common to seen anchors.
    for (int type = 0; type < kFirstSeenAnchor - kFirstAnchor; ++type) {
        setWithSelectedColors(kFirstAnchor + type, kAnchorColors[type % std::size(kAnchorColors)]);
        setWithSelectedColors(kFirstSeenAnchor + type, kSeenAnchorColor);
    }
}
