// Moving through a hierarchy, and finding a node by its exact number.

#include <algorithm>

#include "storage/hierarchy/hierarchy.h"
#include "storage/hierarchy/hierarchybuffer.h"
#include "storage/hierarchy/hierarchyupdates.h"

// Makes the node at `position` from a copy of `reference`, whose path supplies the ancestors. So
// `reference` must be a sibling, the parent or a descendant of the wanted node, and `level` at
// most `kMaxLevel`.
HierarchyNode C_KelvoBaseHierarchy::getCompressedNode(S_CompressedNodeIdx position,
                                                      const HierarchyNode& reference,
                                                      int level) const {
    // The root's own place is in no block.
    if (position.blockOffset == 0) return {};
    // Beyond that, the parent's child count or the block's own count promised this node.
    const HierarchyBlock* block = blocks_->getBlockBuffer(position.blockOffset);
    if (!block || position.index >= block->size()) {
        blocks_->reportDamage();
        return {};
    }
    HierarchyNode node = reference;
    // Equal nodes have equal paths, whichever way led to them.
    if (level < reference.level_) node.path_[reference.level_] = {};
    node.path_[level] = position;
    node.level_ = level;
    // Kept in the node so that `getNext` knows the end of the block without reading it.
    node.blockNodeCount_ = block->size();
    node.record_ = block->node(position.index);
    return node;
}

HierarchyNode C_KelvoBaseHierarchy::getNext(const HierarchyNode& node) const {
    S_CompressedNodeIdx position = node.position();
    // The null node has a count of 0 and so ends here too.
    if (position.index + 1 >= node.blockNodeCount_) return {};
    ++position.index;
    return getCompressedNode(position, node, node.level_);
}

HierarchyNode C_KelvoBaseHierarchy::getPrev(const HierarchyNode& node) const {
    S_CompressedNodeIdx position = node.position();
    if (position.index == 0) return {};
    --position.index;
    return getCompressedNode(position, node, node.level_);
}

HierarchyNode C_KelvoBaseHierarchy::getChild(const HierarchyNode& node, int index) const {
    // The level check keeps `path_` within its array, and also ends any descent through a file
    // whose collections lead back to each other. An index of -1, as `getLastChild` passes for an
    // empty collection, gives the null node.
    if (index < 0 || index >= getChildCnt(node) || node.level_ == HierarchyNode::kMaxLevel)
        return {};
    return getCompressedNode({node.record_.target, static_cast<std::uint8_t>(index)}, node,
                             node.level_ + 1);
}

HierarchyNode C_KelvoBaseHierarchy::getParent(const HierarchyNode& node) const {
    // The root is in no block, so it comes from `root_` and is not read through the path.
    if (node.level_ <= 1) return node.level_ == 1 ? root_ : HierarchyNode{};
    return getCompressedNode(node.path_[node.level_ - 1], node, node.level_ - 1);
}

HierarchyNode C_KelvoBaseHierarchy::getLastChild(const HierarchyNode& node) const {
    return getChild(node, getChildCnt(node) - 1);
}

HierarchyNode C_KelvoBaseHierarchy::getLastDocument(HierarchyNode node) const {
    while (isCollection(node)) {
        node = getLastChild(node);
    }
    return node;
}

HierarchyNode C_KelvoBaseHierarchy::firstCollectionFrom(HierarchyNode node) const {
    while (node && !isCollection(node)) {
        node = getNext(node);
    }
    return node;
}

// Lets the block find the first sibling, from this one on, that does not end below the entry
// point, instead of making a node of each. A document is returned as it is when there are updates,
// and the caller then compares one by one.
HierarchyNode C_KelvoBaseHierarchy::skipSiblingsBelow(const HierarchyNode& node,
                                                      std::uint32_t entryPoint) const {
    // An update can move a document, but not the bound of a collection.
    if (!hasParent(node) || (updates_ && !isCollection(node))) return node;
    S_CompressedNodeIdx position = node.position();
    const HierarchyBlock* block = blocks_->getBlockBuffer(position.blockOffset);
    if (!block) return {};
    position.index = block->skipBelow(position.index, entryPoint);
    return getCompressedNode(position, node, node.level_);
}

std::uint64_t C_KelvoBaseHierarchy::walkLimit() const {
    // The size is 0 until the header has been read, which lets no walk take a step.
    return blocks_->fileSize();
}

// Goes down through the first collection of each block and never sideways, so the result is null
// when that one way ends above `level`. Level 0 gives the root.
HierarchyNode C_KelvoBaseHierarchy::startTraverse(int level) const {
    HierarchyNode node = root_;
    while (node && node.level_ != level) {
        node = firstCollectionFrom(getChild(node, 0));
    }
    return node;
}

// Goes to the next collection among the siblings, or up to the parent when there is none, and from
// there down through first children to the starting level. From a collection that is the last of
// its block under A, it climbs to A, moves to A's next sibling B, and takes B's first child if
// that is a collection. If it is a document, the search goes on among its siblings. Only a walk
// begun at a document may end at one.
HierarchyNode C_KelvoBaseHierarchy::traverseInSameLevel(const HierarchyNode& node) const {
    // Collections that share their children would make the walk endless for all purposes.
    HierarchyNode current = node;
    for (std::uint64_t steps = walkLimit(); current && steps > 0; --steps) {
        HierarchyNode next = firstCollectionFrom(getNext(current));
        if (!next) {
            current = getParent(current);
            continue;
        }
        while (isCollection(next) && next.level_ != node.level_ && getChildCnt(next) > 0) {
            next = getChild(next, 0);
        }
        if (next.level_ == node.level_ && (isCollection(next) || !isCollection(node))) return next;
        current = next;
    }
    return {};
}

HierarchyNode C_KelvoBaseHierarchy::findNode(std::uint32_t entryPoint) const {
    return findNode(entryPoint, {});
}

HierarchyNode C_KelvoBaseHierarchy::findNode(std::uint32_t entryPoint,
                                             const HierarchyNode& near) const {
    if (updates_) {
        // Asked first, so that an update's own node wins over one in the file.
        if (const HierarchyNode node = updates_->findNode(entryPoint)) return node;
    }
    // Numbers with the top bit set, from 0x80000000 up, mean collections; the others are entry
    // points of documents.
    if (static_cast<std::int32_t>(entryPoint) < 0) return findCollection(entryPoint);
    if (!isSorted()) return findNodeWithUnsortedCollectionsEntrypoints(entryPoint);
    return findNodeWithSortedCollectionsEntrypoints(entryPoint, sharedWayDown(entryPoint, near));
}

// The way down enters a collection that covers the entry point and has children. Among siblings
// it skips to the first one that does not end below the entry point, and in a block in order
// that is the node itself when the node before it ends below the entry point: the way down
// enters such a node where it covers the entry point. A document skipped to that way is the one
// found when it has the entry point, as a document ends just after its own.
HierarchyNode C_KelvoBaseHierarchy::sharedWayDown(std::uint32_t entryPoint,
                                                  const HierarchyNode& near) const {
    // An update node has no path in the file to start from.
    if (near.kind_ != HierarchyNode::Kind::Compressed) return root_;
    const int entered = levelsPassed(entryPoint, near);
    if (entered == 0) return root_;

    // Passing into `near` itself, the way ends at it: a reader that steps on through a block finds
    // each document so, and needs it read from the block once only.
    HierarchyNode node =
        entered == near.level_ ? near : getCompressedNode(near.path_[entered], near, entered);
    // Clears what is left of the deeper path of `near`, since `==` compares the whole path.
    for (int level = entered + 1; level <= HierarchyNode::kMaxLevel; ++level)
        node.path_[level] = {};
    return node;
}

// Counts the levels of the path of `near` that a search from the root would also take; 0 means to
// start at the root. Take `near` at level 3, a document with entry point 41. A search for 41 gives
// 3, and one for 42 gives 2 if both collections above cover it, so it starts again from the
// parent.
int C_KelvoBaseHierarchy::levelsPassed(std::uint32_t entryPoint, const HierarchyNode& near) const {
    const auto enters = [entryPoint](const S_CompressedNode& node) {
        return entryPoint < node.limit() && node.childCount > 0;
    };
    if (!enters(root_.record_)) return 0;

    // Reading steps through the documents of a block, whose collections above are asked the same.
    if (near.level_ > 0 && !updates_) {
        const WayAbove& way = wayAbove(near);
        const S_CompressedNodeIdx place = near.position();
        // One range test stands for the checks of all the collections above, which the loop below
        // makes level by level. When it fails, that loop still finds how far the way is shared.
        const bool isWithin = way.isPassable && entryPoint >= way.floor &&
                              entryPoint < way.ceiling && place.blockOffset == way.children;
        const HierarchyBlock* block =
            isWithin ? blocks_->getBlockBuffer(place.blockOffset) : nullptr;
        if (block && place.index < block->size() && block->isAscending()) {
            const S_CompressedNode& node = block->node(place.index);
            const bool isSkippedTo =
                place.index == 0 ||
                HierarchyBlock::endOf(block->node(place.index - 1)) <= entryPoint;
            if (isSkippedTo && !node.isCollection && node.target == entryPoint) return near.level_;
        }
    }

    std::uint32_t children = root_.record_.target;
    int entered = 0;
    for (int level = 1; level <= near.level_; ++level) {
        const S_CompressedNodeIdx place = near.path_[level];
        // The path counts only while each place lies in the block that the level above leads to.
        // From the first mismatch on, the levels found so far stand.
        if (place.blockOffset != children) break;
        const HierarchyBlock* block = blocks_->getBlockBuffer(place.blockOffset);
        // Only in an ascending block does the end of the node before tell that the search would
        // stop at this one.
        if (!block || place.index >= block->size() || !block->isAscending()) break;
        const S_CompressedNode& node = block->node(place.index);
        const bool isSkippedTo =
            place.index == 0 || HierarchyBlock::endOf(block->node(place.index - 1)) <= entryPoint;
        if (!isSkippedTo) break;
        // An update may give the document another entry point.
        if (!node.isCollection) {
            if (level == near.level_ && node.target == entryPoint && !updates_) entered = level;
            break;
        }
        // When `near` is itself a collection it is not counted, so the search starts at its parent
        // at the deepest.
        if (level == near.level_ || !enters(node)) break;
        // `node` lies in a block buffer that is valid only until the next `getBlockBuffer`, so the
        // offset is copied out.
        children = node.target;
        entered = level;
    }
    return entered;
}

// Gives the remembered checks of the collections above `near`, working them out when they are not
// there. `near` must be below the root. The result is an entry of `waysAbove_`, which a later call
// for another path may overwrite.
const C_KelvoBaseHierarchy::WayAbove& C_KelvoBaseHierarchy::wayAbove(
    const HierarchyNode& near) const {
    const int level = near.level_;
    const auto isAbove = [&](const WayAbove& way) {
        return way.level == level &&
               std::equal(way.path.begin(), way.path.begin() + level, near.path_.begin());
    };
    const S_CompressedNodeIdx parent = near.path_[level - 1];
    const std::uint64_t place = std::uint64_t{parent.blockOffset} << 8 | parent.index;
    // Different parents may share an entry, so `isAbove` compares the level and the whole path
    // before it is used; a mismatch replaces it.
    WayAbove& way = waysAbove_[(place * 0x9E3779B97F4A7C15u) >> (64 - kWayAboveBits)];
    if (isAbove(way)) return way;

    way = {};
    way.level = level;
    std::copy(near.path_.begin(), near.path_.begin() + level, way.path.begin());
    way.ceiling = root_.record_.limit();
    way.children = root_.record_.target;
    for (int above = 1; above < level; ++above) {
        const S_CompressedNodeIdx at = near.path_[above];
        // A return from inside the loop leaves the entry stored but not passable, so the same path
        // is not examined again.
        if (at.blockOffset != way.children) return way;
        const HierarchyBlock* block = blocks_->getBlockBuffer(at.blockOffset);
        if (!block || at.index >= block->size() || !block->isAscending()) return way;
        const S_CompressedNode& node = block->node(at.index);
        if (!node.isCollection || node.childCount == 0) return way;
        if (at.index > 0)
            way.floor = std::max(way.floor, HierarchyBlock::endOf(block->node(at.index - 1)));
        // The ranges are intersected. If the collections above end at 500 and 300, and the nodes
        // before them at 100 and 250, the entry points from 250 to 299 pass all the checks.
        way.ceiling = std::min(way.ceiling, node.limit());
        way.children = node.target;
    }
    way.isPassable = true;
    return way;
}

HierarchyNode C_KelvoBaseHierarchy::findCollection(std::uint32_t number) const {
    return isSorted() ? findCollectionWithSortedCollectionsEntrypoints(number)
                      : findCollectionWithUnsortedCollectionsEntrypoints(number);
}

// Goes down from `start`, which must be the root or a collection on the way to the entry point, or
// the document itself.
HierarchyNode C_KelvoBaseHierarchy::findNodeWithSortedCollectionsEntrypoints(
    std::uint32_t entryPoint, const HierarchyNode& start) const {
    HierarchyNode node = start;
    while (isCollection(node)) {
        // The limit is exclusive: a collection with limit 200 covers 199 but not 200. One without
        // children is passed over, as there is nothing to go down into.
        const bool covers = entryPoint < node.record_.limit() && getChildCnt(node) > 0;
        node = covers ? skipSiblingsBelow(getChild(node, 0), entryPoint) : getNext(node);
    }
    // Without updates the skip has mostly done the work. With them the documents are compared from
    // the first one, by the place where each is listed now.
    while (node && getVirtualEntrpt(node) != entryPoint) {
        node = getNext(node);
    }
    return node;
}

HierarchyNode C_KelvoBaseHierarchy::findNodeWithUnsortedCollectionsEntrypoints(
    std::uint32_t entryPoint) const {
    const auto leadsThere = [&](const HierarchyNode& node) {
        // Here the bound is inclusive and compared as stored, unlike `limit()`.
        return isCollection(node) ? node.record_.bound >= entryPoint
                                  : getVirtualEntrpt(node) == entryPoint;
    };
    HierarchyNode node = root_;
    while (isCollection(node)) {
        HierarchyNode child = getChild(node, 0);
        while (child && !leadsThere(child)) {
            child = getNext(child);
        }
        // When no child leads there the last one is tried. With bounds of 50 and 90, entry point
        // 70 goes into the second for its bound, and 95 goes there as the last.
        node = child ? child : getLastChild(node);
    }
    // The way may have ended at a last child that was only a try, so the document is checked
    // again.
    return node && leadsThere(node) ? node : HierarchyNode{};
}

HierarchyNode C_KelvoBaseHierarchy::findCollectionWithSortedCollectionsEntrypoints(
    std::uint32_t number) const {
    HierarchyNode node = root_;
    while (isCollection(node) && collectionNumber(node) != number) {
        const HierarchyNode next = getNext(node);
        // Numbers fall from sibling to sibling. If the next one has 0xFFFFFE00, the number
        // 0xFFFFFF80 is greater and so is sought inside this node, while 0xFFFFFE00 itself leads
        // on to the sibling.
        const bool isInside = !next || getEntrpt(next) < number;
        node = isInside ? getChild(node, 0) : firstCollectionFrom(next);
    }
    return isCollection(node) ? node : HierarchyNode{};
}

HierarchyNode C_KelvoBaseHierarchy::findCollectionWithUnsortedCollectionsEntrypoints(
    std::uint32_t number) const {
    HierarchyNode node = root_;
    while (isCollection(node) && collectionNumber(node) != number) {
        node = getChild(node, 0);
        for (HierarchyNode child = node; child; child = getNext(child)) {
            // Stops at the first collection with a smaller number and keeps the sibling before it.
            // Among 90, 80 and 60, the number 70 leads into 80, and 80 finds that collection
            // itself. The first child is kept even if its own number is smaller.
            if (isCollection(child) && collectionNumber(child) < number) break;
            node = child;
        }
    }
    // The way can also end at a document or at nothing, and then there is no such collection.
    return isCollection(node) ? node : HierarchyNode{};
}
