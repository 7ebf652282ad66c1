/*
 * Compares the dates in index keys with those that a query asks for. Keys are cut into views of
 * the caller's text, and periods are compared as plain numbers, since YYYYMMDD sorts like the
 * calendar. TimeRange tests for overlap, Birthday counts matching months and days, and the last
 * function shortens a key.
 */
#include "bookdb/driver/datekeys.h"

#include <algorithm>

#include "base/util/numbers.h"
#include "search/query/searchitem.h"

namespace {

constexpr std::string_view kUnknownPart = "00";
constexpr std::string_view kUnknownMonthAndDay = "0000";
constexpr std::size_t kPartSize = kUnknownPart.size();
constexpr std::size_t kMonthAndDaySize = kUnknownMonthAndDay.size();
constexpr std::int32_t kYearFactor = 10000;

std::string_view datesOf(std::string_view key) {
    const std::string_view prefix = S_search_str::kTimeKeyPrefix;
    // The prefix is cut off by its length, without a comparison; a key shorter than it leaves an
    // empty text.
    return key.substr(std::min(prefix.size(), key.size()));
}

/// Less than that of a shorter text.
std::string_view monthAndDayOf(std::string_view date) {
    return date.substr(date.size() - std::min(kMonthAndDaySize, date.size()));
}

}  // namespace

TimeRange::TimeRange(std::string_view itemKey) {
    const std::string_view dates = datesOf(itemKey);
    const std::size_t bar = dates.find('|');
    // A bar at the front leaves the start open, and a missing bar leaves the end open.
    if (bar != 0) from_ = boundOf(dates.substr(0, bar));
    if (bar != std::string_view::npos) to_ = boundOf(dates.substr(bar + 1));
}

TimeRange::Bound TimeRange::boundOf(std::string_view date) {
    return {leadingInt(date), leadingInt(date.substr(0, date.size() - monthAndDayOf(date).size()))};
}

bool TimeRange::overlaps(std::string_view dateKey) const {
    const std::string_view dates = datesOf(dateKey);
    const std::size_t bar = dates.find('|');
    const std::int32_t start = leadingInt(dates);
    const std::int32_t end =
        bar == std::string_view::npos ? start : leadingInt(dates.substr(bar + 1));
    // As a number, 19180000 lies before every day of 1918, so a range from 19180501 would miss it.
    // By years, 1918 meets 1918.
    if (dates.ends_with(kUnknownMonthAndDay))
        return from_.year <= end / kYearFactor && start / kYearFactor <= to_.year;
    return from_.date <= end && start <= to_.date;
}

Birthday::Birthday(std::string_view itemKey) : monthAndDay_(datesOf(itemKey)) {}

bool Birthday::isValid() const {
    return monthAndDay_.size() >= kMonthAndDaySize && monthAndDay_ != kUnknownMonthAndDay;
}

int Birthday::matchCount(std::string_view dateKey) const {
    const std::string_view last = monthAndDayOf(dateKey);
    if (!isValid() || last.size() < kMonthAndDaySize) return 0;

    const auto partMatches = [&](std::size_t offset) {
        const std::string_view asked = monthAndDay_.substr(offset, kPartSize);
        return asked == kUnknownPart || asked == last.substr(offset, kPartSize);
    };
    const std::size_t bar = dateKey.find('|');
    const bool startMatches =
        bar != std::string_view::npos && monthAndDayOf(dateKey.substr(0, bar)) == monthAndDay_;
    // A period can count twice: 0728 against 19140728|19180728 gives 2, against the single date
    // 19140728 it gives 1.
    return (partMatches(0) && partMatches(kPartSize)) + startMatches;
}

std::string_view withoutUnknownDateParts(std::string_view itemKey) {
    // Two cuts at most keep the year whole: 19000000 becomes 1900, not 19. A known month stops the
    // cutting, so 19140700 becomes 191407.
    for (std::size_t cut = 0; cut < kMonthAndDaySize && itemKey.ends_with(kUnknownPart);
         cut += kPartSize) {
        itemKey.remove_suffix(kPartSize);
    }
    return itemKey;
}
