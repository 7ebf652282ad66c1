#pragma once

#include <memory>

#include "storage/tables/sgmlidsdb.h"

/// The table of theme areas, which classifies entries by their entry point. Without such a table
/// no entry is classified.
class AnimaIdsDB : public SGMLIdsDB {
public:
    enum WhichDirection : int { kThemeAreas = 0 };
    static constexpr int kNoTheme = 99;

    AnimaIdsDB(const std::string& fileName, WhichDirection direction)
        : SGMLIdsDB(fileName), direction_(direction) {}

    WhichDirection direction() const { return direction_; }

    /// Media entries have a range of their own, so this needs no table.
    static constexpr bool isMediaEntryByEntryPoint(std::uint32_t entryPoint) {
        return entryPoint >= 600'000'000 && entryPoint <= 749'999'999;
    }

    /// Opens the file that the edition names, unless a table is open. Null when there is none.
    static AnimaIdsDB* themeAreasDB();

    /// Null when the file cannot be opened. With `kThemeAreas` it becomes the table of theme areas.
    static std::shared_ptr<AnimaIdsDB> openStatic(const std::string& fileName,
                                                  WhichDirection direction);
    static void closeStatic(WhichDirection direction);

    static bool isThemeInfoPresentEntryPoint(std::uint32_t entryPoint);
    static int getThemeWithEntryPoint(std::uint32_t entryPoint);
    static bool isPersonEntryByEntryPoint(std::uint32_t entryPoint);
    static bool hasMediaByEntryPoint(std::uint32_t entryPoint);

    /// A subject entry: in the table, but neither about a person nor with media.
    static bool isSachartikelEntryByEntryPoint(std::uint32_t entryPoint);

    /// The entry's whole value in the table, or -1.
    static std::int32_t getArticleWert(std::uint32_t entryPoint);

private:
    WhichDirection direction_;
};
