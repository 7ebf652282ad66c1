#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

/// The numbers behind "$$$$" at the end of a title in a table of contents. Those that are missing
/// keep their defaults.
struct TitleSuffix {
    /// As `kind`: the entry links `target` to a medium.
    static constexpr int kMediaLinkKind = -1000;

    /// Empty for a title without a suffix.
    static std::optional<TitleSuffix> find(std::string_view title);

    /// Where the suffix begins in the title.
    std::size_t start = 0;

    int sourceCode = -1;
    int target = -1;
    std::optional<int> dataType;
    int kind = -1;

    /// The place that a map shows; it has one when both are there.
    std::optional<double> longitude;
    std::optional<double> latitude;
};
