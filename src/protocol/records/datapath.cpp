/*
 * Reads two base-16 numbers behind "LD", in order; an unreadable one becomes 0 or kNoLength, so
 * only the prefix decides failure.
 */
#include "protocol/records/datapath.h"

#include "base/util/numbers.h"

std::optional<DataPath> DataPath::parse(std::string_view path) {
    constexpr std::string_view kPrefix = "LD";
    if (!path.starts_with(kPrefix)) return std::nullopt;
    path.remove_prefix(kPrefix.size());

    DataPath result;
    result.entryPoint = takeInt(path, 16).value_or(0);
    result.length = takeInt(path, 16).value_or(kNoLength);
    return result;
}
