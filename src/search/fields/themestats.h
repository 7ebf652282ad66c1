#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/strings/textref.h"

class SearchFieldList;

/// How often the user has visited the entries of each of a book's themes. All books keep their
/// counts under the same settings.
class ThemeStats {
public:
    static constexpr int kThemeCount = 100;

    /// The list must outlive this object. Without one, no theme has a title or a super category.
    explicit ThemeStats(SearchFieldList* fields) : fields_(fields) {}
    ThemeStats(const ThemeStats&) = delete;
    ThemeStats& operator=(const ThemeStats&) = delete;

    /// Saves.
    ~ThemeStats();

    /// Counts a visit. Ignores a number that is no theme's.
    void insert(int theme);

    /// Writes the counts above 0; a tenth of each once one has passed 10,000.
    void save() const;
    void load();

    /// Both forget the counts, `reset` also in the settings.
    void clear();
    void reset();

    /// The number of the theme with this title, or -1.
    int getClassNumber(TextRef title) const;

    /// All visits. The adjusted count is at least 1.
    int count() const;
    unsigned adjustedCount() const;
    double getFivePercent() const;

    /// The per cent of the visits for each super category that has at least five. "Sonstige" gets
    /// the rest.
    void getToplevelData(std::map<std::string, int>& shares) const;

    /// The titles of the visited themes of a super category, which may be "Sonstige".
    void getVisitedThemes(std::vector<std::string>& titles, const std::string& superCategory) const;

    /// Appends the titles of the visited themes that lie in no super category with five per cent of
    /// the visits, other than `catchAll`.
    void getOtherVisitedThemes(std::vector<std::string>& titles, const std::string& catchAll) const;

private:
    void add(int theme, std::uint32_t visits);

    std::array<std::uint32_t, kThemeCount> counters_{};
    std::map<std::string, std::uint32_t> superCategoryCounts_;
    SearchFieldList* fields_;
};
