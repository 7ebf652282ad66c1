/*
 * Keeps instructions sorted by position, so that both insertion and lookup are binary searches.
 */
#include "layout/format/formatinstr.h"

#include <algorithm>

void FormatInstrList::insertInstr(std::unique_ptr<FormatInstr> instr) {
    const auto place = std::partition_point(
        begin(), end(), [&](const auto& other) { return other->position() <= instr->position(); });
    instrs_.insert(place, std::move(instr));
}

FormatInstr* FormatInstrList::getInstr(AtomPosition offset) const {
    return find(indexFrom(offset));
}

std::size_t FormatInstrList::indexFrom(AtomPosition offset) const {
    // For positions 3, 5, 5 and 9, offset 5 gives index 1. Offset 10 gives 4, which `find` turns
    // into null.
    const auto found = std::partition_point(
        begin(), end(), [&](const auto& instr) { return instr->position() < offset; });
    return found - begin();
}
