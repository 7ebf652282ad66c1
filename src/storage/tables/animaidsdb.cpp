/*
 * Classifies entries by a number that a shared table holds for their entry point: the low byte is
 * the theme, and two higher bits mark a person and media. The queries go through `valueOf`, which
 * has `themeAreasDB` open the table on first use and then moves the table's current record to the
 * entry. The table stays in one static slot until `closeStatic` empties it or `openStatic` puts
 * another there.
 */
#include "storage/tables/animaidsdb.h"

#include <optional>

#include "base/hooks/bookservices.h"
#include "base/hooks/databasefactory.h"

namespace {

constexpr std::uint32_t kThemeMask = 0xFF;
constexpr std::uint32_t kPersonBit = 1 << 16;
constexpr std::uint32_t kMediaBit = 1 << 17;

std::shared_ptr<AnimaIdsDB>& themeAreas() {
    static std::shared_ptr<AnimaIdsDB> table;
    return table;
}

std::optional<std::uint32_t> valueOf(std::uint32_t entryPoint) {
    AnimaIdsDB* table = AnimaIdsDB::themeAreasDB();
    if (!table || !table->searchForKey(entryPoint)) return {};
    return table->getEntrptOrSgmlId();
}

}  // namespace

// A failed attempt is not remembered, so the next query tries to open the file again.
AnimaIdsDB* AnimaIdsDB::themeAreasDB() {
    if (themeAreas()) return themeAreas().get();
    const std::string name = databaseFactory()->getThemeDB();
    if (name.empty()) return nullptr;
    const std::string path = BookServices::current().existingFileName(name.c_str(), nullptr);
    // The slot filled by `openStatic` keeps the table alive after the temporary pointer is gone.
    return openStatic(path, kThemeAreas).get();
}

std::shared_ptr<AnimaIdsDB> AnimaIdsDB::openStatic(const std::string& fileName,
                                                   WhichDirection direction) {
    auto table = std::make_shared<AnimaIdsDB>(fileName, direction);
    if (!table->openedOK()) return nullptr;
    if (direction == kThemeAreas) themeAreas() = table;
    return table;
}

void AnimaIdsDB::closeStatic(WhichDirection direction) {
    if (direction == kThemeAreas) themeAreas().reset();
}

bool AnimaIdsDB::isThemeInfoPresentEntryPoint(std::uint32_t entryPoint) {
    return valueOf(entryPoint).has_value();
}

int AnimaIdsDB::getThemeWithEntryPoint(std::uint32_t entryPoint) {
    // 99 fits in the low byte, so the mask leaves `kNoTheme` intact. A value of 0x10005 gives
    // theme 5.
    return valueOf(entryPoint).value_or(kNoTheme) & kThemeMask;
}

bool AnimaIdsDB::isPersonEntryByEntryPoint(std::uint32_t entryPoint) {
    return valueOf(entryPoint).value_or(0) & kPersonBit;
}

bool AnimaIdsDB::hasMediaByEntryPoint(std::uint32_t entryPoint) {
    return valueOf(entryPoint).value_or(0) & kMediaBit;
}

bool AnimaIdsDB::isSachartikelEntryByEntryPoint(std::uint32_t entryPoint) {
    const std::optional<std::uint32_t> value = valueOf(entryPoint);
    // A missing entry must be told from the value 0, which does mean a subject entry.
    return value && !(*value & (kPersonBit | kMediaBit));
}

std::int32_t AnimaIdsDB::getArticleWert(std::uint32_t entryPoint) {
    return valueOf(entryPoint).value_or(-1);
}
