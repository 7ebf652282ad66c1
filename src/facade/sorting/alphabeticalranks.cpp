/*
 * Reads a book's order file, where an entry's position is its rank, into a table sorted by entry
 * point, which lookups then search by bisection.
 */
#include "facade/sorting/alphabeticalranks.h"

#include <algorithm>

#include "base/files/wholefile.h"
#include "base/util/byteorder.h"
#include "storage/files/datafilenames.h"

bool AlphabeticalRanks::load(std::string_view book) {
    constexpr std::size_t kEntrySize = 4;
    const std::string path = GetFullReadFileName(std::string(book) + "_alpha.dat", {}, "data");
    const std::string bytes = readWholeFile(path, kTableFileLimit).value_or("");

    // The division drops an incomplete record at the end: 10 bytes give 2 entries.
    table_.resize(bytes.size() / kEntrySize);
    for (std::uint32_t rank = 0; rank < table_.size(); ++rank) {
        table_[rank] = {loadLittle32(&bytes[rank * kEntrySize]), rank};
    }
    std::ranges::sort(table_);
    return !table_.empty();
}

std::optional<std::uint32_t> AlphabeticalRanks::rankOf(std::uint32_t entryPoint) const {
    // Rank 0 is the smallest partner, so an entry point listed twice yields its lower rank.
    const auto found = std::ranges::lower_bound(table_, std::pair(entryPoint, 0u));
    if (found == table_.end() || found->first != entryPoint) return std::nullopt;
    return found->second;
}
