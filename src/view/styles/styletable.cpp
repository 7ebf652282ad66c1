/*
 * Creates the draw styles and pattern styles, hands them out by number and edits their font
 * settings. The objects are made together, but each is read from the settings when
 * `getSystemStyle` first meets it. A reset destroys them all and makes new ones, after which
 * reading starts again. Where the settings are silent, the default getters look into the installed
 * `StyleDefaults` by the same index, counted from 0.
 */
#include "view/styles/styletable.h"

#include <algorithm>

#include "base/strings/stdstringutils.h"

namespace {

constexpr int kPatternStyleCount = 64;

/// A bound for the count in the settings, below the numbers that stand for fonts without a style.
constexpr int kMaxDrawStyles = 512;

// The signed size lets a negative index fail the test instead of turning into a huge unsigned one.
StyleBase* styleAt(const std::vector<std::unique_ptr<StyleBase>>& styles, int index) {
    return index >= 0 && index < std::ssize(styles) ? styles[index].get() : nullptr;
}

}  // namespace

StyleTable::StyleTable() {
    theGlobalStyleTable = this;
}

// A table made later has taken over the global place, and the end of an older one must not clear
// it.
StyleTable::~StyleTable() {
    if (theGlobalStyleTable == this) theGlobalStyleTable = nullptr;
}

// The sign picks the table: 3 is the draw style at index 2, while -1 becomes pattern 0 and -2
// pattern 1 through the complement. Draw style 0 gives index -1 and so null.
StyleBase* StyleTable::getSystemStyle(const GUIStyle& style) {
    if (patternStyles_.empty()) initStyleDefs();
    StyleBase* found =
        style.drawStyle < 0 ? getPatternStyle(~style.drawStyle) : getDrawStyle(style.drawStyle - 1);
    if (found && !found->initialised()) found->initialise(style);
    return found;
}

StyleBase* StyleTable::getDrawStyle(int index) const {
    return styleAt(drawStyles_, index);
}

StyleBase* StyleTable::getPatternStyle(int index) const {
    return styleAt(patternStyles_, index);
}

void StyleTable::resetStyle() {
    freeStyleDefs();
    initStyleDefs();
}

void StyleTable::initStyleDefs() {
    // A count of 600 is cut to 512. Zero or a negative one gives way to the number of default
    // rows.
    int count = std::min(getProfileInt("Styles", "DrawStyles", 0), kMaxDrawStyles);
    if (count <= 0) count = static_cast<int>(defaults_.drawStyles.size());
    if (count == 0) errorNoStyles();

    drawStyles_ = newSystemStyles(count);
    // Must be filled before the call below: `getSystemStyle` takes an empty pattern table as a
    // sign to load and would come back here without end.
    patternStyles_ = newSystemStyles(kPatternStyleCount);

    // The others inherit the size of the first.
    getSystemStyle(GUIStyle{});
}

// Emptying the patterns also marks the table as not loaded, so the next request for a style builds
// it again.
void StyleTable::freeStyleDefs() {
    drawStyles_.clear();
    patternStyles_.clear();
}

StyleTable::Styles StyleTable::newSystemStyles(int count) {
    Styles styles(count);
    std::ranges::generate(styles, [this] { return newSystemStyle(); });
    return styles;
}

const StyleDefaults::DrawStyle* StyleTable::defaultStyle(int index) const {
    const auto& styles = defaults_.drawStyles;
    return index >= 0 && index < std::ssize(styles) ? &styles[index] : nullptr;
}

std::string_view StyleTable::getDefaultDrawColor(int index) const {
    const auto* style = defaultStyle(index);
    return style ? style->drawColor : "Text";
}

std::string_view StyleTable::getDefaultFontname(int index) const {
    const auto* style = defaultStyle(index);
    return style ? style->fontName : "";
}

// Not const like its neighbours, because it may have to ask the user interface for the character
// set.
int StyleTable::getDefaultFonttype(int index) {
    const auto* style = defaultStyle(index);
    return style ? style->fontType : getDefaultCharSet();
}

std::string StyleTable::sectionOf(int index) {
    return "DrawStyle " + std::to_string(index);
}

void StyleTable::setFontNameInIni(std::string_view name, int first, int last) {
    setFontFieldInIni(0, name, first, last);
}

void StyleTable::setFontSizeInIni(int size, int first, int last) {
    setFontFieldInIni(1, std::to_string(size), first, last);
}

// Field 0 is the name and field 1 the size. Writing size 14 turns "Arial,12" into "Arial,14" and
// keeps the fields around it.
void StyleTable::setFontFieldInIni(std::size_t field, std::string_view value, int first, int last) {
    for (int index = first; index <= last; ++index) {
        std::vector<std::string> fields;
        splitIntoFields(getProfileString(sectionOf(index), "Font", ""), ",", fields);
        // Missing fields are filled in as empty ones, so that a size still lands in second place
        // when no name was set.
        if (fields.size() <= field) fields.resize(field + 1);
        fields[field] = value;
        writeProfileString(sectionOf(index), "Font", joinFields(fields, ","));
    }
}

BrushFormat StyleTable::readBrushFormat(std::string_view name) {
    if (name == "HORZ") return BrushFormat::Horizontal;
    if (name == "VERT") return BrushFormat::Vertical;
    return name == "CROSS" || name == "DIAG" ? BrushFormat::Cross : BrushFormat::Other;
}
