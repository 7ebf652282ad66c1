/*
 * Parses a position by skipping an optional "N" and letting `takeInt` shorten a view, whose lost
 * length becomes `consumed`.
 */
#include "layout/atoms/atomposition.h"

#include "base/util/numbers.h"

std::optional<AtomPosition> AtomPosition::createFromStr(std::string_view text, int& consumed) {
    if (text.starts_with('N')) text.remove_prefix(1);
    std::string_view rest = text;
    const std::optional<int> offset = takeInt(rest, kDetectBase);
    consumed = static_cast<int>(text.size() - rest.size());
    return offset;
}
