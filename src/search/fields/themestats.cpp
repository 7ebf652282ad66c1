/*
 * Counts visits per theme and also per title of super category, and turns the counts into
 * percentages and lists of titles. `add` raises both counts together, so their sums agree;
 * `insert` and `load` go through it. `load` replaces the counts by those in the settings, and
 * `save` writes them back, at the latest in the destructor. Super categories below five per cent
 * of the visits are merged into the rest, and the list of other visited themes uses the same
 * limit.
 */
#include "search/fields/themestats.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "config/settings/profile.h"
#include "search/fields/searchfieldlist.h"

namespace {

constexpr char kSection[] = "ThemeStatistics";

/// The last theme has no key in the settings.
constexpr int kStoredThemes = ThemeStats::kThemeCount - 1;

constexpr std::uint32_t kLargestUnscaledCount = 10000;
constexpr std::uint32_t kScale = 10;

std::string keyOf(int theme) {
    return formatted("%02d", theme);
}

bool isTheme(int number) {
    return number >= 0 && number < ThemeStats::kThemeCount;
}

}  // namespace

ThemeStats::~ThemeStats() {
    save();
}

void ThemeStats::insert(int theme) {
    if (isTheme(theme)) add(theme, 1);
}

// The theme is used as an index and must be in range: `insert` checks it, and the loop in `load`
// keeps to it. Without a list of fields, each visit goes to `kOtherThemes`.
void ThemeStats::add(int theme, std::uint32_t visits) {
    counters_[theme] += visits;
    superCategoryCounts_[fields_ ? fields_->getSuperCategory(theme)
                                 : SearchFieldList::kOtherThemes] += visits;
}

void ThemeStats::save() const {
    // One divisor for all keeps the proportions. Counts of 12,000 and 9 are written as 1200 and 0;
    // those in memory stay as they are.
    const std::uint32_t divisor = std::ranges::max(counters_) > kLargestUnscaledCount ? kScale : 1;
    for (int theme = 0; theme < kStoredThemes; ++theme) {
        if (counters_[theme] > 0)
            writeProfileInt(kSection, keyOf(theme), counters_[theme] / divisor);
    }
}

void ThemeStats::load() {
    clear();
    for (int theme = 0; theme < kStoredThemes; ++theme) {
        const int visits = getProfileInt(kSection, keyOf(theme), 0);
        // A negative setting would become a huge unsigned count.
        if (visits > 0) add(theme, visits);
    }
}

void ThemeStats::clear() {
    counters_.fill(0);
    superCategoryCounts_.clear();
}

void ThemeStats::reset() {
    clear();
    // Zeros are written here because `save` passes over themes without visits, whose old values
    // would stay.
    for (int theme = 0; theme < kStoredThemes; ++theme)
        writeProfileInt(kSection, keyOf(theme), 0);
}

int ThemeStats::getClassNumber(TextRef title) const {
    if (!fields_) return -1;
    const auto [first, last] = fields_->getWissenSearchFields();
    const auto found = std::find_if(first, last, [&](const SearchField& theme) {
        return !theme.isSuperCategory() && theme.title == title;
    });
    // The '-' of a theme that is not to be listed is no part of its number: "-12" gives 12.
    return found == last ? -1 : static_cast<int>(std::llabs(leadingInt(found->value)));
}

int ThemeStats::count() const {
    return static_cast<int>(std::accumulate(counters_.begin(), counters_.end(), 0u));
}

unsigned ThemeStats::adjustedCount() const {
    return std::max<unsigned>(count(), 1);
}

double ThemeStats::getFivePercent() const {
    return adjustedCount() / 20.0;
}

void ThemeStats::getToplevelData(std::map<std::string, int>& shares) const {
    shares.clear();
    if (superCategoryCounts_.empty()) return;

    int rest = 100;
    for (const auto& [title, visits] : superCategoryCounts_) {
        if (visits < getFivePercent()) continue;
        // Rounds to the nearest whole number. Of 200 visits, 150, 45 and 5 give 75 and 23; the 5
        // are below the limit of 10, so 2 per cent remain as the rest.
        shares[title] = static_cast<int>(std::min(visits * 100.0 / adjustedCount() + 0.5, 100.0));
        rest -= shares[title];
    }
    // Rounding up can use more than 100, as with eight shares of 12.5, and then nothing is added.
    // Otherwise the rest joins any share that the title already has.
    if (rest > 0) shares[SearchFieldList::kOtherThemes] += rest;
}

void ThemeStats::getVisitedThemes(std::vector<std::string>& titles,
                                  const std::string& superCategory) const {
    titles.clear();
    if (superCategory == SearchFieldList::kOtherThemes)
        getOtherVisitedThemes(titles, superCategory);

    const SearchField* category = fields_ ? fields_->findSuperCategory(superCategory) : nullptr;
    if (!category) return;
    for (int theme : category->themeNumbers()) {
        if (isTheme(theme) && counters_[theme] != 0)
            titles.push_back(fields_->getThemeTitle(theme));
    }
}

void ThemeStats::getOtherVisitedThemes(std::vector<std::string>& titles,
                                       const std::string& catchAll) const {
    if (!fields_) return;

    // Works on a copy, in which the members of the large super categories are set to 0, so that
    // the other visited themes remain.
    auto otherVisits = counters_;
    for (const auto& [title, visits] : superCategoryCounts_) {
        if (visits < getFivePercent() || title == catchAll) continue;
        const SearchField* category = fields_->findSuperCategory(title);
        if (!category) return;
        for (int theme : category->themeNumbers()) {
            if (isTheme(theme)) otherVisits[theme] = 0;
        }
    }

    for (int theme = 0; theme < kThemeCount; ++theme) {
        if (otherVisits[theme] == 0) continue;
        std::string title = fields_->getThemeTitle(theme);
        if (!title.empty()) titles.push_back(std::move(title));
    }
}
