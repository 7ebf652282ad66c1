/*
 * Reads the position field of an anchor record, two hexadecimal numbers, into a range.
 */
#include "view/document/anchorrange.h"

#include "base/records/object.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"

namespace {

/// A number as positions are written: "0x" and hexadecimal digits.
std::optional<std::int32_t> takeHexNumber(std::string_view& text) {
    text = ascii::trimmedLeft(text);
    if (!text.starts_with("0x")) return std::nullopt;
    text.remove_prefix(2);
    return takeInt(text, 16);
}

}  // namespace

std::optional<AtomRange> anchorRange(const Object& record) {
    const RString position = record.field("Position=");
    // Only a view, so the string needs a name that outlives both reads.
    std::string_view rest = position;
    // Reading consumes `rest`, so the start has to come first: "0x10 0x2F" gives 16 and 47.
    const auto start = takeHexNumber(rest);
    const auto end = takeHexNumber(rest);
    if (!start || !end) return std::nullopt;
    return AtomRange{*start, *end};
}
