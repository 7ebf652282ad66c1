/*
 * Finds the first "$$$$" in a title and reads the numbers behind it in a fixed order, from source
 * code to latitude.
 */
#include "protocol/records/titlesuffix.h"

#include "base/util/numbers.h"

std::optional<TitleSuffix> TitleSuffix::find(std::string_view title) {
    constexpr std::string_view kMark = "$$$$";
    TitleSuffix suffix;
    suffix.start = title.find(kMark);
    if (suffix.start == title.npos) return std::nullopt;

    std::string_view numbers = title.substr(suffix.start + kMark.size());
    suffix.sourceCode = takeInt(numbers).value_or(suffix.sourceCode);
    suffix.target = takeInt(numbers).value_or(suffix.target);
    suffix.dataType = takeInt(numbers);
    const std::optional<int> kind = takeInt(numbers);
    // Without a kind no coordinates are read, and `kind` keeps its default of -1.
    if (!kind) return suffix;

    suffix.kind = *kind;
    suffix.longitude = takeDouble(numbers);
    suffix.latitude = takeDouble(numbers);
    return suffix;
}
