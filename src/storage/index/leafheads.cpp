#include "storage/index/leafheads.h"

#include <algorithm>
#include <utility>

#include "storage/index/filebuffer.h"
#include "storage/index/treeblock.h"

namespace {

/// A tree of 65535 blocks, each of at least two children, is not deeper.
constexpr int kDeepestTree = 16;
constexpr std::size_t kHeadLength = sizeof(std::uint64_t);

/// The first eight bytes, the first the highest, padded with zeros: heads compare as their keys
/// do, except where one key is a prefix of the other within them.
std::uint64_t headOf(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < kHeadLength; ++i) {
        head <<= 8;
        if (i < key.size()) head |= static_cast<unsigned char>(key[i]);
    }
    return head;
}

/// A block of the tree and the lowest key that its parent leads to it.
struct Reached {
    BlockNumber block;
    std::string low;
};

}  // namespace

std::optional<LeafHeads> LeafHeads::of(C_file_buffer& file) {
    const C_head_block& header = file.header();
    if (header.indexRoot == 0 || header.indexHeight < 1 || header.indexHeight > kDeepestTree)
        return std::nullopt;

    std::vector<Reached> level{{header.indexRoot, ""}};
    std::vector<bool> isSeen(indexformat::kMaxBlockNumber + 1);
    for (int depth = 0; depth < header.indexHeight; ++depth) {
        std::vector<Reached> below;
        for (const Reached& reached : level) {
            if (isSeen[reached.block]) return std::nullopt;
            isSeen[reached.block] = true;
            const auto block = TreeBlock::view(
                file.position(reached.block, C_file_buffer::kLeafPriority), header.fileType);
            if (!block || block->kind() != BlockKind::Index) return std::nullopt;
            for (int index = 0; index < block->count(); ++index) {
                const auto record = block->record(index);
                if (!record || record->child() == 0) return std::nullopt;
                below.push_back(
                    {record->child(), index == 0 ? reached.low : std::string(record->key)});
            }
            // Each child of a sound tree is a block of its own.
            if (below.size() > indexformat::kMaxBlockNumber) return std::nullopt;
        }
        level = std::move(below);
    }

    LeafHeads heads;
    for (const Reached& leaf : level) {
        // A leaf named twice would have its keys noted again at each of its places.
        if (isSeen[leaf.block]) return std::nullopt;
        isSeen[leaf.block] = true;
        if (!heads.leaves_.empty() && leaf.low < heads.low(heads.size() - 1)) return std::nullopt;
        heads.add(leaf.low, leaf.block);
    }
    return heads;
}

void LeafHeads::add(std::string_view low, BlockNumber leaf) {
    heads_.push_back(headOf(low));
    leaves_.push_back(leaf);
    firstKeyHead_.push_back(kUnknown);
    keyCount_.push_back(0);
    keys_ += low;
    ends_.push_back(static_cast<std::uint32_t>(keys_.size()));
}

std::string_view LeafHeads::low(std::size_t index) const {
    const std::uint32_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(keys_).substr(start, ends_[index] - start);
}

bool LeafHeads::startsAtOrBefore(std::size_t index, std::string_view key,
                                 std::uint64_t head) const {
    if (heads_[index] != head) return heads_[index] < head;
    return low(index) <= key;
}

void LeafHeads::note(std::size_t place, const TreeBlock& leaf) {
    const auto start = static_cast<std::uint32_t>(keyHeads_.size());
    for (int index = 0; index < leaf.count(); ++index) {
        const auto record = leaf.record(index);
        const std::uint64_t head = record ? headOf(record->key) : 0;
        if (!record || (keyHeads_.size() > start && head < keyHeads_.back())) {
            keyHeads_.resize(start);
            return;
        }
        keyHeads_.push_back(head);
    }
    firstKeyHead_[place] = start;
    keyCount_[place] = static_cast<std::uint16_t>(leaf.count());
}

bool LeafHeads::excludes(std::size_t place, std::string_view text) const {
    if (!knows(place)) return false;
    const auto first = keyHeads_.begin() + firstKeyHead_[place];
    const auto last = first + keyCount_[place];
    const std::uint64_t head = headOf(text);
    // Heads ascend with their keys, and a key that begins with the text has a head not below it.
    const auto candidate = std::lower_bound(first, last, head);
    if (candidate == last) return false;
    const std::size_t compared = std::min(text.size(), kHeadLength);
    if (compared == 0) return false;
    const std::uint64_t mask = ~std::uint64_t{0} << (8 * (kHeadLength - compared));
    return (*candidate & mask) != (head & mask);
}

std::size_t LeafHeads::placeFor(std::string_view key) const {
    // The first leaf's range begins with the empty key.
    const std::uint64_t head = headOf(key);
    std::size_t low = 1;
    std::size_t high = leaves_.size();
    while (low < high) {
        const std::size_t middle = (low + high) / 2;
        if (startsAtOrBefore(middle, key, head)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low - 1;
}
