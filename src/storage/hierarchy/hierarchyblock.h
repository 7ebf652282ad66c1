#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/hierarchy/hierarchynode.h"

/// The children of one collection, decoded once so that each is at hand by its index.
class HierarchyBlock {
public:
    // Before version 6 a node's first word holds, above the collection bit, two fields.
    static constexpr int kChildCountBits = 8;
    static constexpr int kFlagBits = 4;

    /// A title may take up to this many leading bytes from the one before it.
    static constexpr std::size_t kMaxSharedPrefix = 31;

    /// Takes a block's body, and perhaps more. False when the bytes end before its nodes do.
    bool decode(std::string_view body, int version);

    std::size_t size() const { return nodes_.size(); }
    /// How many bytes of the file it was decoded from.
    std::size_t byteSize() const { return byteSize_; }
    const S_CompressedNode& node(std::size_t index) const { return nodes_[index]; }

    /// Empty when the title is missing or takes more from its predecessor than that has.
    std::optional<std::string_view> title(std::size_t index) const;

    /// A key that a reader made from a node's title, kept while the block is loaded: the key
    /// itself is valid until the next one is kept. `index` must be below `size()`.
    std::optional<std::string_view> keptKey(std::size_t index) const;
    std::string_view keepKey(std::size_t index, std::string_view key) const;

    /// From `index` on, the first node that is not wholly below the entry point; the last one when
    /// all are. Just `index` when the block is not in order.
    std::size_t skipBelow(std::size_t index, std::uint32_t entryPoint) const;
    /// Whether its nodes are all collections or all documents, each ending no earlier than the one
    /// before it; only then does `skipBelow` skip.
    bool isAscending() const { return isAscending_; }
    /// The first entry point behind the node. A stored entry point has at most 31 bits.
    static std::uint32_t endOf(const S_CompressedNode& node) {
        return node.isCollection ? node.limit() : node.target + 1;
    }

private:
    /// Most blocks are only passed through, so titles wait until one is asked for.
    void decodeTitles() const;

    std::vector<S_CompressedNode> nodes_;
    std::size_t byteSize_ = 0;
    bool isAscending_ = false;
    std::string storedTitles_;

    mutable std::string titles_;
    /// By index: where a kept key starts in `keys_`, and its length; none is kept where the length
    /// is `kNoKey`.
    static constexpr std::uint32_t kNoKey = -1;
    mutable std::vector<std::pair<std::uint32_t, std::uint32_t>> keySpans_;
    mutable std::string keys_;
    /// Where each title starts, then where the last one ends. Empty until they are decoded.
    mutable std::vector<std::uint32_t> titleStarts_;
};
