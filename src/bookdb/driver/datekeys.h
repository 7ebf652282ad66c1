#pragma once

#include <cstdint>
#include <string_view>

// The dates of entries stand in the indexes as "!ZEIT;YYYYMMDD", their periods as
// "!ZEIT;YYYYMMDD|YYYYMMDD", with "00" for a month or day that is not known. The keys of a query's
// time items have the same form.

/// The period that a query asks for. Either end may be open.
class TimeRange {
public:
    explicit TimeRange(std::string_view itemKey);

    /// A key that ends in a bare year is compared by years.
    bool overlaps(std::string_view dateKey) const;

private:
    struct Bound {
        std::int32_t date;
        std::int32_t year;
    };
    static Bound boundOf(std::string_view date);

    Bound from_{INT32_MIN, INT32_MIN};
    Bound to_{INT32_MAX, INT32_MAX};
};

/// The month and day that a query asks for.
class Birthday {
public:
    /// The key must outlive this.
    explicit Birthday(std::string_view itemKey);

    /// False when neither month nor day is given.
    bool isValid() const;

    /// How many of the key's dates match. At a date or the end of a period "00" stands for any
    /// month or day; the start of a period must agree literally.
    int matchCount(std::string_view dateKey) const;

private:
    std::string_view monthAndDay_;
};

/// The key without an unknown day, and then without an unknown month.
std::string_view withoutUnknownDateParts(std::string_view itemKey);
