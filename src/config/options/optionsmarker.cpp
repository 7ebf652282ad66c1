#include "config/options/optionsmarker.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "config/options/flagbits.h"
#include "config/settings/profile.h"

int globalOrigTextSize = -1;
int globalCurrentTextSize = -1;

namespace {

constexpr const char* kFlagsKey = "OptionsMarker";
constexpr const char* kTextSizeKey = "TextSize";
constexpr const char* kTreeSizeKey = "CatalogSize";
constexpr int kDefaultFlags = 0b011011;

// The font lives with the draw styles that use it, as "name, size".
constexpr const char* kFontKey = "Font";
constexpr const char* kFontSections[] = {"DrawStyle 0", "DrawStyle 9"};

}  // namespace

COptionsMarker::COptionsMarker(std::string_view section) : sectionName_(section) {
    ReadOptions();
}

void COptionsMarker::SetTextSize(int size) {
    if (size < 1) size = databaseFactory()->defTextSize();
    change(values_.textSize, size, changed_.text);
    if (globalOrigTextSize == -1) globalOrigTextSize = size;
    globalCurrentTextSize = size;
}

int COptionsMarker::storedFontSize(const char* key, int defaultSize) const {
    const int size = getProfileInt(sectionName_, key, defaultSize);
    return size < 1 ? defaultSize : std::clamp(size, kSmallestFontSize, kLargestFontSize);
}

bool COptionsMarker::ReadOptions() {
    const DatabaseFactory& edition = *databaseFactory();

    unpackFlags(getProfileInt(sectionName_, kFlagsKey, kDefaultFlags),
                {&values_.linkMultiple, &values_.linksColored, &values_.linksUnderline,
                 &values_.linksVisible, &values_.importantColored, &values_.importantUnderlined});
    // Important passages always stand out in some way.
    if (!values_.importantUnderlined) values_.importantColored = true;

    SetTreeSize(storedFontSize(kTreeSizeKey, edition.defTreeSize()));
    SetTextSize(storedFontSize(kTextSizeKey, edition.defTextSize()));

    const std::string font = getProfileString(kFontSections[0], kFontKey, edition.defFontName());
    values_.fontName = font.substr(0, font.find(','));

    changed_ = {};
    return true;
}

bool COptionsMarker::WriteOptions() const {
    writeProfileInt(
        sectionName_, kFlagsKey,
        packFlags({values_.linkMultiple, values_.linksColored, values_.linksUnderline,
                   values_.linksVisible, values_.importantColored, values_.importantUnderlined}));
    writeProfileInt(sectionName_, kTreeSizeKey, values_.treeSize);
    writeProfileInt(sectionName_, kTextSizeKey, values_.textSize);

    const std::string font = values_.fontName + ", " + std::to_string(values_.textSize);
    for (const char* section : kFontSections)
        writeProfileString(section, kFontKey, font);
    return true;
}
