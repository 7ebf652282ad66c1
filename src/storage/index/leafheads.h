#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/index/indexformat.h"

class C_file_buffer;
class TreeBlock;

/// Where each leaf of a tree begins, side by side in memory: the lowest key that the index blocks
/// lead to it, its first eight bytes as a number of their own, and the leaf. A search by halves
/// over these finds the leaf that a descent through the index blocks would reach, without them.
class LeafHeads {
public:
    /// Reads the index blocks once. Empty for a file without index blocks, or one whose index
    /// blocks are damaged or out of order, which a descent then judges.
    static std::optional<LeafHeads> of(C_file_buffer& file);

    /// The place among the leaves of the one whose range holds the key.
    std::size_t placeFor(std::string_view key) const;
    BlockNumber leaf(std::size_t place) const { return leaves_[place]; }
    BlockNumber leafFor(std::string_view key) const { return leaf(placeFor(key)); }

    std::size_t size() const { return leaves_.size(); }

    /// Keeps the heads of the keys of the leaf at the place, unless they are out of order.
    void note(std::size_t place, const TreeBlock& leaf);
    bool knows(std::size_t place) const { return firstKeyHead_[place] != kUnknown; }

    /// Whether the noted heads show that the leaf's first key not below `text` neither is `text`
    /// nor begins with it. False where the leaf is not noted or that key would lie behind it.
    bool excludes(std::size_t place, std::string_view text) const;

private:
    static constexpr std::uint32_t kUnknown = UINT32_MAX;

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

    /// Of each leaf, where the heads of its keys start in `keyHeads_`, and how many there are.
    std::vector<std::uint32_t> firstKeyHead_;
    std::vector<std::uint16_t> keyCount_;
    std::vector<std::uint64_t> keyHeads_;
};
