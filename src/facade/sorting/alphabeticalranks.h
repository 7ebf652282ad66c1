#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

/// The place of each entry of a book in its alphabet (docs/formats/alphabetical-order.md).
class AlphabeticalRanks {
public:
    /// False, leaving no ranks, when the book's order file is missing or lists nothing.
    bool load(std::string_view book);

    /// From 0; empty for an entry that the file does not list.
    std::optional<std::uint32_t> rankOf(std::uint32_t entryPoint) const;

private:
    /// Entry point and rank, ascending.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> table_;
};
