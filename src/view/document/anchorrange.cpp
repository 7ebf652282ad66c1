#include "view/document/anchorrange.h"

#include "base/records/object.h"
#include "base/util/numbers.h"

std::optional<AtomRange> anchorRange(const Object& record) {
    const RString position = record.field("Position=");
    std::string_view rest = position;
    const auto start = takeInt(rest, 16);
    const auto end = takeInt(rest, 16);
    if (!start || !end) return std::nullopt;
    return AtomRange{*start, *end};
}
