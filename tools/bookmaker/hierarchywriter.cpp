/*
 * Builds the binary file of a table of contents from a tree of nodes. `groupedSection` first
 * brings a long list of documents into levels small enough for the format. `Encoder` then measures
 * the tree, writes a header from the measures and appends one block per list of siblings, depth
 * first. A block goes out with provisional entries, which are overwritten once the blocks below it
 * are in place. Values that don't fit clear a flag that is looked at only at the end, so a failed
 * encoding yields no bytes at all.
 */
#include "bookmaker/hierarchywriter.h"

#include <algorithm>

#include "base/files/wholefile.h"
#include "base/util/byteorder.h"
#include "storage/hierarchy/hierarchyblock.h"
#include "storage/hierarchy/hierarchyheader.h"
#include "storage/hierarchy/specialtitles.h"

namespace bookmaker {
namespace {

constexpr std::size_t kMaxChildren = 255;
constexpr std::size_t kMaxRootTitleLength = 254;
constexpr std::size_t kMaxBlockLength = 65535;

// Follows the first children down to a leaf. A collection without children counts as a leaf here
// and gives its own title.
const ContentsNode& firstDocument(const ContentsNode& node) {
    return node.children.empty() ? node : firstDocument(node.children.front());
}

const ContentsNode& lastDocument(const ContentsNode& node) {
    return node.children.empty() ? node : lastDocument(node.children.back());
}

/// A search takes what follows the first " - " for the group's last title.
std::string rangeTitle(const ContentsNode& group) {
    // The added space lets a title that ends in " -" match as well: "A -" is cut to "A", where "A
    // - - Z" would make a search take "- Z" for the last title. Without a match, `size() - 1` just
    // removes the space again, so "Abc" stays "Abc".
    std::string first(withoutSpecialMarkers(firstDocument(group).title));
    first += ' ';
    first.resize(std::min(first.find(" - "), first.size() - 1));
    return first + " - " + std::string(withoutSpecialMarkers(lastDocument(group).title));
}

// Fills the groups in order, so only the last can be short: 250 nodes in groups of 100 give 100,
// 100 and 50. No nodes give no groups.
std::vector<ContentsNode> grouped(std::vector<ContentsNode> nodes, std::size_t groupSize) {
    std::vector<ContentsNode> groups;
    for (ContentsNode& node : nodes) {
        if (groups.empty() || groups.back().children.size() == groupSize) {
            groups.push_back(ContentsNode::collection("", {}));
        }
        groups.back().children.push_back(std::move(node));
    }
    // Titles have to wait until the groups are full, because each one names its group's last
    // document.
    for (ContentsNode& group : groups) {
        group.title = rangeTitle(group);
    }
    return groups;
}

/// What the header says about the whole tree.
struct TreeMeasures {
    // The root is level 0, and its own title and child count are measured too. The 1 added to a
    // title's length is its closing zero byte.
    void add(const ContentsNode& node, int level) {
        depth = std::max(depth, level);
        maxChildCount = std::max(maxChildCount, node.children.size());
        maxTitleLength = std::max(maxTitleLength, node.title.size() + 1);
        for (const ContentsNode& child : node.children) {
            add(child, level + 1);
        }
    }

    int depth = 0;
    std::size_t maxChildCount = 0;
    std::size_t maxTitleLength = 0;
};

// Serves for one `encode` call, which moves the bytes out and leaves the other state as it is. It
// keeps a reference to the options, so these must outlive it.
class Encoder {
public:
    explicit Encoder(const HierarchyOptions& options) : options_(options) {}

    std::optional<std::string> encode(const ContentsNode& root) {
        TreeMeasures measures;
        measures.add(root, 0);
        // These limits keep the header's narrow fields from wrapping: child counts take one byte,
        // the longest title 16 bits, and the root's title length one byte that includes the zero,
        // hence 254.
        if (measures.depth > HierarchyNode::kMaxLevel || measures.maxChildCount > kMaxChildren ||
            measures.maxTitleLength > kMaxBlockLength || root.title.size() > kMaxRootTitleLength) {
            return std::nullopt;
        }
        bytes_.assign(HierarchyHeader::kMagic, sizeof HierarchyHeader::kMagic);
        bytes_ += static_cast<char>(options_.version);
        if (options_.version >= HierarchyHeader::kFlagsVersion) appendExtendedHeader();
        appendCommonHeader(root, measures);
        appendBlocks(root.children);
        if (!fits_) return std::nullopt;
        return std::move(bytes_);
    }

private:
    bool isWide() const { return options_.version >= HierarchyHeader::kWideNodeVersion; }
    bool isSorted() const { return options_.version >= HierarchyHeader::kSortedVersion; }

    void appendExtendedHeader() {
        using Header = HierarchyHeader;
        // The blank split is stored inverted: its bit is set when the option is off.
        appendLittle32(bytes_, (options_.hasFirstSection ? Header::kFirstSectionBit : 0) |
                                   (options_.splitsAtBlank ? 0 : Header::kNoBlankSplitBit) |
                                   (options_.isTesmar3 ? Header::kTesmar3Bit : 0) |
                                   (options_.startSection & Header::kStartSectionMask)
                                       << Header::kStartSectionShift);
        std::string stops = options_.stopCharacters;
        // The field has a fixed size, so a shorter list is padded with zero bytes and a longer one
        // is cut.
        stops.resize(Header::kStopCharactersSize);
        bytes_ += stops;
        if (options_.version >= Header::kAdditionLimitVersion) {
            appendLittle32(bytes_, options_.additionLimit);
        }
    }

    void appendCommonHeader(const ContentsNode& root, const TreeMeasures& measures) {
        constexpr std::uint32_t kReserved = 0;
        appendLittle32(bytes_, kReserved);
        appendLittle32(bytes_, kReserved);
        appendLittle16(bytes_, measures.depth);
        appendLittle16(bytes_, measures.maxChildCount);
        appendLittle32(bytes_, kReserved);
        appendLittle16(bytes_, measures.maxTitleLength);
        bytes_ += static_cast<char>(root.children.size());
        bytes_ += static_cast<char>(root.title.size() + 1);
        bytes_ += root.title + '\0';
    }

    /// The block of these nodes, then the blocks below them. Its entries are filled in as the
    /// offsets and bounds become known.
    void appendBlocks(const std::vector<ContentsNode>& nodes) {
        std::string body(1, static_cast<char>(nodes.size()));
        for (const ContentsNode& node : nodes) {
            // The offset is still unknown, but an entry's size depends only on the version and the
            // kind of node. The finished entry will therefore cover exactly these bytes.
            body += entry(node, 0);
        }
        appendTitles(body, nodes);
        if (isSorted()) {
            // The block's length takes 16 bits, and the count byte, the entries and the titles all
            // count towards it.
            fits_ &= body.size() <= kMaxBlockLength;
            appendLittle16(bytes_, body.size());
        }
        // The first entry lies one byte into the block, after the child count.
        std::size_t place = bytes_.size() + 1;
        bytes_ += body;

        for (const ContentsNode& node : nodes) {
            // The children's block, with its length if it has one, starts where the file ends now.
            // This must be taken before the recursion appends anything.
            const std::size_t childrenOffset = bytes_.size();
            if (node.isCollection) {
                appendBlocks(node.children);
            } else {
                largestEntryPoint_ = std::max(largestEntryPoint_, node.entryPoint);
            }
            // Only now does `largestEntryPoint_` cover everything below this node, so a
            // collection's bound is right only when its entry is made after the recursion.
            const std::string finished = entry(node, childrenOffset);
            bytes_.replace(place, finished.size(), finished);
            place += finished.size();
        }
    }

    // Packs a node into 32 bits, whose lowest bit tells a collection from a document. Wide
    // versions put the child count or the flags into a byte of their own; older ones squeeze them
    // into the word. With four flag bits, entry point 5 and flags 0x10 become 5 << 4 | 1 = 81, and
    // 162 after the last shift.
    std::string entry(const ContentsNode& node, std::size_t childrenOffset) {
        const std::uint32_t detail = node.isCollection ? node.children.size() : node.flags;
        // Held in 64 bits so that an offset or entry point too large for the field shows up in the
        // comparison below instead of being cut off.
        std::uint64_t word = node.isCollection ? childrenOffset : node.entryPoint;
        if (!isWide() && node.isCollection) {
            word = word << HierarchyBlock::kChildCountBits | detail;
        } else if (!isWide()) {
            // The narrow form keeps just the upper flag bits, so a set lower bit would be lost.
            fits_ &= detail % (1 << HierarchyBlock::kFlagBits) == 0;
            word = word << HierarchyBlock::kFlagBits | detail >> HierarchyBlock::kFlagBits;
        }
        word = word << 1 | node.isCollection;
        fits_ &= word <= UINT32_MAX;

        std::string bytes;
        appendLittle32(bytes, word);
        if (isWide()) bytes += static_cast<char>(detail);
        // Not the next collection's first entry point: stepping forward would stop at the gap.
        if (node.isCollection) {
            // Sorted versions store the bound as the negative of the largest entry point plus one:
            // 40 becomes 0xFFFFFFD7, which is -41.
            appendLittle32(bytes, isSorted() ? 0u - (largestEntryPoint_ + 1) : largestEntryPoint_);
        }
        return bytes;
    }

    // Stores each title as the length of the prefix it shares with the one before, then the rest
    // and a zero byte. After "Abbey", "Abbot" becomes a byte of 3 and "ot". Each block starts
    // afresh with no previous title.
    void appendTitles(std::string& body, const std::vector<ContentsNode>& nodes) {
        std::string_view previous;
        for (const ContentsNode& node : nodes) {
            const std::string_view title = node.title;
            const std::string_view front = title.substr(0, HierarchyBlock::kMaxSharedPrefix);
            const std::size_t shared =
                std::mismatch(front.begin(), front.end(), previous.begin(), previous.end()).first -
                front.begin();
            // A zero byte inside a title would end it early.
            fits_ &= title.find('\0') == title.npos;
            // The shared length is left out when it is 0, so a reader can tell it from a title's
            // first character only if that character lies above every possible length.
            fits_ &= title.empty() ||
                     static_cast<unsigned char>(title[0]) > HierarchyBlock::kMaxSharedPrefix;
            if (shared > 0) body += static_cast<char>(shared);
            body += title.substr(shared);
            body += '\0';
            previous = title;
        }
    }

    const HierarchyOptions& options_;
    std::string bytes_;
    // The largest entry point of the documents passed so far, in the whole tree and not just in
    // the current block.
    std::uint32_t largestEntryPoint_ = 0;
    bool fits_ = true;
};

}  // namespace

ContentsNode ContentsNode::document(std::string title, std::uint32_t entryPoint,
                                    std::uint8_t flags) {
    return {std::move(title), false, entryPoint, flags, {}};
}

ContentsNode ContentsNode::collection(std::string title, std::vector<ContentsNode> children) {
    return {std::move(title), true, 0, 0, std::move(children)};
}

ContentsNode groupedSection(std::string title, std::vector<ContentsNode> documents,
                            std::size_t groupSize, int minGroupLevels) {
    // With groups of one, a level would have as many nodes as the level below it, and the loop
    // might never end. The upper limit is what a block can hold.
    groupSize = std::clamp<std::size_t>(groupSize, 2, kMaxChildren);
    std::vector<ContentsNode> nodes = std::move(documents);
    // 30000 documents in groups of 100 give 300 groups, still more than 255, so a second level
    // brings them down to 3.
    for (int level = 0; level < minGroupLevels || nodes.size() > kMaxChildren; ++level) {
        nodes = grouped(std::move(nodes), groupSize);
    }
    return ContentsNode::collection(std::move(title), std::move(nodes));
}

std::optional<std::string> encodeHierarchy(const ContentsNode& root,
                                           const HierarchyOptions& options) {
    return Encoder(options).encode(root);
}

bool writeHierarchy(const std::string& path, const ContentsNode& root,
                    const HierarchyOptions& options) {
    const auto bytes = encodeHierarchy(root, options);
    // An existing file stays untouched when the tree can't be encoded.
    return bytes && replaceWholeFile(path, *bytes);
}

}  // namespace bookmaker
