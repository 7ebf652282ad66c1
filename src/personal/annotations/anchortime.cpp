// The time at which an annotation was made.

#include <ctime>
#include <optional>

#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "personal/annotations/anchorutils.h"

namespace {

constexpr int kCentury = 100;
/// Two-digit years from this one on belong to the last century.
constexpr int kFirstOldYear = 50;

// Unlike in std::tm, the year is complete and January is 1. The order of the members matters to
// `now` and `formatDateTime`, which go by position.
struct DateTime {
    int year, month, day, hour, minute, second;
};

DateTime now() {
    const std::time_t seconds = std::time(nullptr);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Reads year/month/day hour:minute:second from left to right, each step taking its part off the
// text. The seconds are required, ranges are not checked, and text behind the seconds is ignored.
std::optional<DateTime> parse(std::string_view text) {
    const auto take = [&text](std::string_view separator, int& field) {
        if (!text.starts_with(separator)) return false;
        text.remove_prefix(separator.size());
        const std::optional<int> number = takeInt(text);
        field = number.value_or(0);
        return number.has_value();
    };

    DateTime time{};
    if (!take("", time.year) || !take("/", time.month) || !take("/", time.day) ||
        !take("", time.hour) || !take(":", time.minute) || !take(":", time.second)) {
        return std::nullopt;
    }
    // So 07 becomes 2007, 49 becomes 2049, 50 becomes 1950, and 1987 stays.
    if (time.year >= 0 && time.year < kCentury)
        time.year += time.year < kFirstOldYear ? 2000 : 1900;
    return time;
}

}  // namespace

std::string AnchorUtils::formatDateTime(TextRef time, bool dateOnly, bool forDisplay) {
    // A null time means now; an empty one is parsed, fails and gives a dash.
    const std::optional<DateTime> read = time.isNull() ? now() : parse(time);
    if (!read) return "-";

    const auto [year, month, day, hour, minute, second] = *read;
    // 9 March 2007 is shown as 9. 3. 2007 and stored as 07/03/09. Two digits are enough for
    // `parse` to find the year again from 1950 to 2049.
    const std::string date = forDisplay ? formatted("%d. %d. %d", day, month, year)
                                        : formatted("%02d/%02d/%02d", year % kCentury, month, day);
    if (dateOnly) return date;
    return date + (forDisplay ? formatted(" %d:%02d", hour, minute)
                              : formatted(" %02d:%02d:%02d", hour, minute, second));
}
