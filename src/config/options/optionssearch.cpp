#include "config/options/optionssearch.h"

#include <utility>

#include "base/hooks/bookservices.h"
#include "base/hooks/databasefactory.h"
#include "base/log/logfile.h"
#include "config/settings/profile.h"

namespace {

constexpr const char* kStoredKey = "OptionsSearch";
constexpr std::size_t kMaxResultIdLength = 20;

}  // namespace

COptionsSearch::COptionsSearch(std::string_view section) : section_(section) {
    ReadOptions();
}

COptionsSearch* COptionsSearch::setGlobalOptions(COptionsSearch* options) {
    return std::exchange(globalOptions_, options);
}

bool COptionsSearch::ReadOptions() {
    const std::string text = getProfileString(section_, kStoredKey);
    if (text.empty()) return true;
    readOptionsFromString(text);

    const bool rangeHolds =
        range_ == kRangeDesk ||
        (range_ == kRangeCurrentBook && BookServices::current().searchOnlyCurrentBook(*this));
    if (!rangeHolds) range_ = kRangeAllBooks;
    return true;
}

bool COptionsSearch::WriteOptions() const {
    std::string text;
    writeOptionsToString(&text);
    writeProfileString(section_, kStoredKey, text);
    if (LogFile::isEnabled()) LogFile::log("WO\t%s\n", text.c_str());
    return true;
}

bool COptionsSearch::setSearchRange(eSearchRangeType range) {
    if (range < kRangeAllBooks || range > kRangeBookTable) return false;
    range_ = range;
    return true;
}

bool COptionsSearch::setCurrentSearchResultOID(const char* id) {
    return set(searchResultId_, std::string_view(id ? id : "").substr(0, kMaxResultIdLength));
}

const char* COptionsSearch::getCurrentSearchResultOID() const {
    return searchResultId_.empty() ? nullptr : searchResultId_.c_str();
}

bool COptionsSearch::setSearchMediaCategory(std::string_view category) {
    return set(mediaCategory_, category.empty() ? "." : category);
}

bool COptionsSearch::setIncrementalScrollOffset(int offset) {
    scrollOffset_ = offset < 0 ? 0 : offset;
    return offset >= 0;
}

bool COptionsSearch::isDontFullTextSearchBWBs() const {
    return (flags_ & kDontFullTextSearchBWBs) &&
           !databaseFactory()->alwaysUseFulltextSearchInBWBs();
}

COptionsSearch COptionsSearch::getOptionsWithoutTruncation() const {
    COptionsSearch copy = *this;
    copy.setTruncatedSearch(false);
    return copy;
}
