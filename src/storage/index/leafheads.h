#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/index/indexformat.h"

class C_file_buffer;

/// Where each leaf of a tree begins, side by side in memory: the lowest key that the index blocks
/// lead to it, its first eight bytes as a number of their own, and the leaf. A search by halves
/// over these finds the leaf that a descent through the index blocks would reach, without them.
class LeafHeads {
public:
    /// Reads the index blocks once. Empty for a file without index blocks, or one whose index
    /// blocks are damaged or out of order, which a descent then judges.
    static std::optional<LeafHeads> of(C_file_buffer& file);

    /// The leaf whose range holds the key.
    BlockNumber leafFor(std::string_view key) const;

    std::size_t size() const { return leaves_.size(); }

private:
    LeafHeads() = default;

    void add(std::string_view low, BlockNumber leaf);
    std::string_view low(std::size_t index) const;
    /// Whether the lowest key of the leaf is not above the key whose head is `head`.
    bool startsAtOrBefore(std::size_t index, std::string_view key, std::uint64_t head) const;

    std::vector<std::uint64_t> heads_;
    std::vector<BlockNumber> leaves_;
    /// Where each lowest key ends in `keys_`.
    std::vector<std::uint32_t> ends_;
    std::string keys_;
};
