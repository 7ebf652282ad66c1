/*
 * Turns the bytes of one block into an array of nodes, and its titles into text once one is asked
 * for. `decode` has to succeed first: it fills the nodes, sets aside the packed titles, drops what
 * was cached from an earlier body and finds out whether the nodes are in order. `skipBelow` relies
 * on that last finding to search by halves. Titles and kept keys each live in one long string and
 * are found by offsets, so the const readers fill these caches as they go.
 */
#include "storage/hierarchy/hierarchyblock.h"

#include <algorithm>

#include "base/util/byteorder.h"
#include "storage/hierarchy/hierarchyheader.h"

namespace {

constexpr std::size_t kWordSize = 4;

constexpr std::uint32_t lowBits(std::uint32_t value, int count) {
    return value & ((1u << count) - 1);
}

// A document takes 4 bytes and a collection 8, each one more when wide. On failure `bytes` is left
// as it was.
bool takeNode(std::string_view& bytes, bool isWide, S_CompressedNode& node) {
    if (bytes.size() < kWordSize) return false;
    const std::uint32_t word = loadLittle32(bytes.data());
    node = {.target = word >> 1, .isCollection = (word & 1) != 0};
    const std::size_t size = kWordSize + isWide + (node.isCollection ? kWordSize : 0);
    if (bytes.size() < size) return false;

    if (isWide) {
        (node.isCollection ? node.childCount : node.flags) = bytes[kWordSize];
    } else if (node.isCollection) {
        // The word 2567 is odd, so a collection; halved it is 1283, which holds 3 children and the
        // target 5.
        node.childCount = lowBits(node.target, HierarchyBlock::kChildCountBits);
        node.target >>= HierarchyBlock::kChildCountBits;
    } else {
        // The four bits become the upper half of a byte: a stored 2 gives the flags 32.
        node.flags = lowBits(node.target, HierarchyBlock::kFlagBits) << HierarchyBlock::kFlagBits;
        node.target >>= HierarchyBlock::kFlagBits;
    }
    // The bound is the record's last word in both layouts.
    if (node.isCollection) node.bound = loadLittle32(&bytes[size - kWordSize]);
    bytes.remove_prefix(size);
    return true;
}

}  // namespace

bool HierarchyBlock::decode(std::string_view body, int version) {
    titleStarts_.clear();
    keySpans_.clear();
    keys_.clear();
    byteSize_ = body.size();
    if (body.empty()) return false;
    // The cast keeps counts above 127 from turning negative.
    nodes_.resize(static_cast<unsigned char>(body.front()));
    body.remove_prefix(1);
    for (S_CompressedNode& node : nodes_) {
        if (!takeNode(body, version >= HierarchyHeader::kWideNodeVersion, node)) return false;
    }
    // Copied, so the titles can be decoded after the caller's bytes are gone.
    storedTitles_ = body;

    const auto breaksOrder = [](const S_CompressedNode& left, const S_CompressedNode& right) {
        return left.isCollection != right.isCollection || endOf(left) > endOf(right);
    };
    // Equal ends still count as ascending, and so does a block of one node.
    isAscending_ = version >= HierarchyHeader::kSortedVersion &&
                   std::adjacent_find(nodes_.begin(), nodes_.end(), breaksOrder) == nodes_.end();
    return true;
}

std::optional<std::string_view> HierarchyBlock::title(std::size_t index) const {
    if (titleStarts_.empty()) decodeTitles();
    // There is one more start than there are titles. Even if none could be decoded the first start
    // is there, so decoding is not tried again.
    if (index + 1 >= titleStarts_.size()) return std::nullopt;
    return std::string_view(titles_).substr(titleStarts_[index],
                                            titleStarts_[index + 1] - titleStarts_[index]);
}

std::optional<std::string_view> HierarchyBlock::keptKey(std::size_t index) const {
    if (index >= keySpans_.size() || keySpans_[index].second == kNoKey) return std::nullopt;
    return std::string_view(keys_).substr(keySpans_[index].first, keySpans_[index].second);
}

std::string_view HierarchyBlock::keepKey(std::size_t index, std::string_view key) const {
    if (keySpans_.empty()) keySpans_.assign(nodes_.size(), {0, kNoKey});
    // The start has to be taken before the key is appended. Offsets stay right when `keys_` grows
    // and moves, unlike views given out earlier.
    keySpans_[index] = {static_cast<std::uint32_t>(keys_.size()),
                        static_cast<std::uint32_t>(key.size())};
    keys_ += key;
    return std::string_view(keys_).substr(keySpans_[index].first);
}

// A leading byte from 1 to 31 says how much to take from the previous title: after "Berlin", a
// byte 3 and "n" give "Bern", with the starts 0, 6 and 10.
void HierarchyBlock::decodeTitles() const {
    titles_.clear();
    titleStarts_.push_back(0);
    std::string_view rest = storedTitles_;
    std::size_t previousStart = 0;
    while (titleStarts_.size() <= nodes_.size()) {
        const std::size_t length = rest.find('\0');
        // Later titles may build on this one, so an unterminated title ends the decoding for them
        // too.
        if (length == std::string_view::npos) return;
        std::string_view text = rest.substr(0, length);
        rest.remove_prefix(length + 1);

        const std::size_t start = titles_.size();
        const std::size_t first = text.empty() ? 0 : static_cast<unsigned char>(text.front());
        if (first >= 1 && first <= kMaxSharedPrefix) {
            // The difference is the previous title's length. It is 0 for the first title, which
            // therefore can share nothing.
            if (first > start - previousStart) return;
            titles_.append(titles_, previousStart, first);
            text.remove_prefix(1);
        }
        titles_ += text;
        titleStarts_.push_back(titles_.size());
        previousStart = start;
    }
}

std::size_t HierarchyBlock::skipBelow(std::size_t index, std::uint32_t entryPoint) const {
    if (!isAscending_ || index >= nodes_.size()) return index;
    const auto isBelow = [entryPoint](const S_CompressedNode& node) {
        return endOf(node) <= entryPoint;
    };
    // Leaving the last node out of the search makes it the answer when all lie below. For
    // documents at 10, 20 and 30, entry point 20 gives index 1 and 50 gives index 2.
    return std::partition_point(nodes_.begin() + index, nodes_.end() - 1, isBelow) - nodes_.begin();
}
