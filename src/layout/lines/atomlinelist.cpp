/*
 * Keeps a container's lines and finds them by binary search, which needs start and end positions
 * to ascend from top to bottom.
 */
#include "layout/lines/atomlinelist.h"

#include <algorithm>

void AtomLineList::disassembleLinesFrom(std::size_t index) {
    // Without the minimum, an index past the end would add null lines.
    lines_.resize(std::min(index, size()));
}

std::size_t AtomLineList::findLine(AtomPosition position) const {
    const auto behind = std::ranges::partition_point(
        lines_, [&](const auto& line) { return line->startPosition() <= position; });
    return behind == lines_.begin() ? 0 : behind - lines_.begin() - 1;
}

std::size_t AtomLineList::findLineForward(AtomPosition position) const {
    const auto found = std::ranges::partition_point(
        lines_, [&](const auto& line) { return line->endPosition() < position; });
    return std::min<std::size_t>(found - lines_.begin(), size() - 1);
}
