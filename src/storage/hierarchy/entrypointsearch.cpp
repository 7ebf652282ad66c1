/*
 * Finds the document at an entry point, or its neighbour before or after, by walking down
 * collections to a row of sibling documents and scanning that row. `findDocumentNode` first
 * translates the entry point to the one the hierarchy lists, since the search compares listed
 * ones. Documents from the updates are looked up separately, and the position decides between that
 * hit and the one in the tree. An empty node means that nothing was found.
 */
#include "storage/hierarchy/hierarchy.h"
#include "storage/hierarchy/hierarchyupdates.h"

namespace {

/// No entry has an entry point up to this one, and nothing comes before such a document.
constexpr std::uint32_t kLastReservedEntryPoint = 3;

/// With the tree's depth: how far a stored bound may lie behind the collection's last document.
constexpr int kBoundSlack = 3;

/// The entry point under which the hierarchy lists an entry that an update has touched.
std::uint32_t listedEntryPoint(const HierarchyUpdates* updates, std::uint32_t entryPoint) {
    if (!updates || !updates->isUpdatedEntry(entryPoint)) return entryPoint;
    if (updates->isChangedEntry(entryPoint)) {
        const std::uint32_t smallest =
            updates->getSmallestPhysicalEntrpt(updates->getPhysicalEntrpt(entryPoint));
        // An entry that is itself the smallest gets its virtual entry point below.
        if (smallest != entryPoint) return smallest;
    }
    return updates->getVirtualEntrpt(entryPoint);
}

}  // namespace

/// One search for the document before, at or after an entry point.
class C_KelvoBaseHierarchy::EntryPointSearch {
public:
    EntryPointSearch(const C_KelvoBaseHierarchy& tree, std::uint32_t wanted, FindPosition position)
        : tree_(tree), wanted_(wanted), position_(position) {}

    HierarchyNode run(const HierarchyNode& start) const {
        HierarchyNode node = start;
        while (isCollection(node)) {
            node = approach(node);
        }
        if (!node) return {};

        // The last sibling below the entry point, and the first one that is not.
        HierarchyNode below;
        // The scan relies on ascending siblings. For 20 among 10, 15 and 25 it ends with `below`
        // at 15 and `node` at 25; when all are smaller, `node` ends empty.
        while (node && entryPointOf(node) < wanted_) {
            below = node;
            node = tree_.getNext(node);
        }

        const HierarchyNode update =
            tree_.updates_ ? tree_.updates_->findDocumentNode(wanted_, position_) : HierarchyNode{};
        switch (position_) {
            case kExact: return update ? update : node;
            case kExactCompressed: return node;
            case kNext: return following(node, update);
            case kExactOrPrevious:
                if (node && entryPointOf(node) == wanted_) return node;
                [[fallthrough]];
            case kPrevious: return preceding(node, below, update);
        }
        return {};
    }

private:
    std::uint32_t entryPointOf(const HierarchyNode& node) const {
        return tree_.getVirtualEntrpt(node);
    }

    bool looksBack() const { return position_ == kPrevious || position_ == kExactOrPrevious; }

    /// One step from a collection toward the documents: into it, or on to its next sibling.
    HierarchyNode approach(const HierarchyNode& collection) const {
        if (!holdsAnswer(collection)) {
            if (const HierarchyNode next = tree_.getNext(collection)) return next;
            if (!isWorthEnteringLast(collection)) return {};
        }
        const HierarchyNode child = tree_.skipSiblingsBelow(tree_.getChild(collection, 0), wanted_);
        // A backward search needs a sibling below the entry point to start from. If the skip lands
        // on 25 in a search before 20, one step back to 15 lets the scan set `below`.
        const bool needsPredecessor =
            looksBack() && !isCollection(child) && child.position().index > 0;
        return needsPredecessor ? tree_.getPrev(child) : child;
    }

    bool holdsAnswer(const HierarchyNode& collection) const {
        const std::uint32_t limit = collection.record_.limit();
        // The limit is exclusive: with 50 as limit, 50 itself is sought further on. Returning here
        // also keeps the subtraction below from wrapping.
        if (wanted_ >= limit || getChildCnt(collection) == 0) return false;
        if (position_ != kNext) return true;
        const std::uint32_t margin = tree_.header_.depth + kBoundSlack;
        // A limit well past the entry point is taken as proof of a later document; only near it is
        // the last document fetched. With depth 4 the margin is 7, so under limit 100 an entry
        // point of 92 passes at once, while 93 needs the fetch.
        return limit - wanted_ > margin ||
               entryPointOf(tree_.getLastDocument(collection)) > wanted_;
    }

    bool isWorthEnteringLast(const HierarchyNode& collection) const {
        if (looksBack()) return true;
        const std::uint32_t last = entryPointOf(tree_.getLastChild(collection));
        return position_ == kNext ? wanted_ < last : wanted_ <= last;
    }

    HierarchyNode following(HierarchyNode node, const HierarchyNode& update) const {
        if (node && entryPointOf(node) == wanted_) node = tree_.getNext(node);
        if (tree_.updates_) node = skipDeleted(node);
        return node && update && entryPointOf(update) < entryPointOf(node) ? update : node;
    }

    HierarchyNode skipDeleted(HierarchyNode node) const {
        // The cap ends the walk with an empty result should the links form a loop.
        std::uint64_t steps = tree_.walkLimit();
        while (node &&
               tree_.updates_->getUpdatedInternalFlags(entryPointOf(node)) == kNodeDeleted) {
            if (--steps == 0) return {};
            if (const HierarchyNode next = tree_.getNext(node)) {
                node = next;
                continue;
            }
            node = tree_.traverseInSameLevel(node);
            if (entryPointOf(node) > tree_.lastIncrementalEntrpt_) return {};
        }
        return node;
    }

    HierarchyNode preceding(const HierarchyNode& node, HierarchyNode below,
                            const HierarchyNode& update) const {
        // `node` and `below` are never both empty here, because the scan began at a real node.
        if (entryPointOf(node ? node : below) <= kLastReservedEntryPoint) return node;
        const bool isSibling = static_cast<bool>(below);
        if (!isSibling) below = lastDocumentBeforeParentOf(node);
        if (!below) return node;
        // The update wins when it lies closer: 18 beats 15 in a search before 20.
        if (update && entryPointOf(update) > entryPointOf(below)) return update;

        // A sibling found by the scan is already below the entry point. A document from another
        // branch was not compared yet, so it steps back until it is below, or until the first of
        // its row.
        while (!isSibling && entryPointOf(below) >= wanted_ && below.position().index > 0) {
            below = tree_.getPrev(below);
        }
        return below;
    }

    HierarchyNode lastDocumentBeforeParentOf(HierarchyNode node) const {
        // Climbs until some ancestor has a previous sibling; past the top there is none, and the
        // result is empty.
        while ((node = tree_.getParent(node))) {
            if (const HierarchyNode previous = tree_.getPrev(node)) {
                return tree_.getLastDocument(previous);
            }
        }
        return {};
    }

    const C_KelvoBaseHierarchy& tree_;
    const std::uint32_t wanted_;
    const FindPosition position_;
};

HierarchyNode C_KelvoBaseHierarchy::findDocumentNode(std::uint32_t entryPoint,
                                                     FindPosition position,
                                                     const HierarchyNode& start) const {
    // Skipping collections by their limit and stopping at the first sibling that is not smaller
    // both need ascending order.
    if (!isSorted()) return {};
    return EntryPointSearch(*this, listedEntryPoint(updates_, entryPoint), position)
        .run(start ? start : root_);
}
