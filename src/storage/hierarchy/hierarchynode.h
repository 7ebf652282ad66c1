#pragma once

#include <array>
#include <cstdint>
#include <optional>

/// Where a node stands in the hierarchy file.
struct S_CompressedNodeIdx {
    std::uint32_t blockOffset = 0;
    std::uint8_t index = 0;

    bool operator==(const S_CompressedNodeIdx&) const = default;
};

/// What the hierarchy file stores about a node, besides its title.
struct S_CompressedNode {
    /// A document's entry point, or the file offset of a collection's children.
    std::uint32_t target = 0;
    /// Of a collection, as stored.
    std::uint32_t bound = 0;
    std::uint8_t childCount = 0;
    /// Of a document.
    std::uint8_t flags = 0;
    bool isCollection = false;

    /// From version 3 on a collection covers the entry points below this one.
    std::uint32_t limit() const { return 0u - bound; }

    bool operator==(const S_CompressedNode&) const = default;
};

/// A node of a book's table of contents; ask `C_KelvoBaseHierarchy` about it. It is a plain value
/// that stays valid however long it is held. A default-made one is the null node, which is false.
class HierarchyNode {
public:
    /// The root is at level 0.
    static constexpr int kMaxLevel = 5;

    explicit operator bool() const { return kind_ != Kind::Null; }
    bool operator==(const HierarchyNode&) const = default;

    /// Of an update node: a number that no other update node has. Else 0.
    std::uint32_t updateSerial() const { return kind_ == Kind::Update ? record_.target : 0; }

    /// Where a node of the file stands in it, which tells it from every other node of the same
    /// hierarchy; the null and update nodes have none.
    std::optional<S_CompressedNodeIdx> place() const {
        if (kind_ != Kind::Compressed) return std::nullopt;
        return position();
    }

private:
    friend class C_KelvoBaseHierarchy;

    enum class Kind : std::uint8_t { Null, Compressed, Update };

    const S_CompressedNodeIdx& position() const { return path_[level_]; }

    Kind kind_ = Kind::Null;
    std::uint8_t level_ = 0;
    std::uint8_t blockNodeCount_ = 0;
    S_CompressedNode record_;
    /// By level: the positions of the ancestors, then the node's own.
    std::array<S_CompressedNodeIdx, kMaxLevel + 1> path_;
};

/// The internal flags that the hierarchy itself gives or acts on.
enum HierarchyFlags : int {
    kNodeFirstSection = 1,   ///< The collection in front of the book's main section.
    kNodeText = 16,          ///< An ordinary entry.
    kNodeContinuation = 48,  ///< Goes under the title of the entry before it.
    kNodeDeleted = 80,       ///< Deleted or replaced by an update.
    kNodeUnlisted = 160,     ///< Kept out of the alphabetical lists.
    kNodeCollection = 255,
};

/// Whether a document with these internal flags has no place of its own among the sorted titles.
constexpr bool isOutsideTitleOrder(int flags) {
    return flags == kNodeContinuation || flags == kNodeDeleted || flags == kNodeUnlisted;
}
