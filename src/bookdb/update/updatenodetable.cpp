/*
 * Answers which entry of an update lies at, before or behind an entry point, without scanning the
 * entries. The constructor gives the nodes their serials and fills maps for exact matches and a
 * tree of extremes for comparisons. Lookups read the maps or walk the tree, and the combined ones
 * merge both results by position. The pointers handed out lead into the table's own vector, so
 * they must not outlive it.
 */
#include "bookdb/update/updatenodetable.h"

#include <algorithm>
#include <bit>

#include "storage/hierarchy/hierarchy.h"

namespace {

// Both pointers lead into `nodes_`, so comparing addresses compares positions in the description.
// Null counts as no candidate.
const UpdateInfoNode* earlier(const UpdateInfoNode* left, const UpdateInfoNode* right) {
    return !left || (right && right < left) ? right : left;
}

const UpdateInfoNode* later(const UpdateInfoNode* left, const UpdateInfoNode* right) {
    return !left || (right && right > left) ? right : left;
}

}  // namespace

// With 5 nodes the tree has 16 slots: 8 to 12 stand for the nodes, 13 to 15 keep the default
// bounds, and 7 down to 1 are computed from their children. Without nodes there are 2 slots, and
// the root keeps the default.
UpdateNodeTable::UpdateNodeTable(std::vector<UpdateInfoNode> nodes, const OriginFunction& originOf)
    : nodes_(std::move(nodes)), tree_(2 * std::bit_ceil(nodes_.size())) {
    for (std::size_t position = 0; position < nodes_.size(); ++position) {
        UpdateInfoNode& node = nodes_[position];
        // Must precede `index`, which files the node under its serial.
        node.hierarchyNode = C_KelvoBaseHierarchy::getNewUpdateNode();
        const bool hasOrigin =
            node.kind == UpdateInfoNode::Kind::ChangedEntry && !node.hasMarkedTitle;
        index(position, hasOrigin ? originOf(node.physicalEntryPoint) : 0);
    }
    for (std::size_t subtree = tree_.size() / 2 - 1; subtree > 0; --subtree) {
        const Bounds& left = tree_[2 * subtree];
        const Bounds& right = tree_[2 * subtree + 1];
        tree_[subtree] = {std::min(left.lowestListed, right.lowestListed),
                          std::max(left.highestListed, right.highestListed),
                          std::min(left.lowestOrigin, right.lowestOrigin),
                          std::max(left.highestOrigin, right.highestOrigin)};
    }
}

void UpdateNodeTable::index(std::size_t position, std::uint32_t origin) {
    // Positions arrive in ascending order, so the first stays as inserted and the last is replaced
    // each time: a key at 2, 5 and 7 ends as 2 and 7.
    const auto note = [position](Index& index, std::uint32_t key) {
        index.try_emplace(key, position, position).first->second.second = position;
    };
    const UpdateInfoNode& node = nodes_[position];
    bySerial_[node.hierarchyNode.updateSerial()] = position;
    note(byVirtual_, node.virtualEntryPoint);
    if (!node.hasMarkedTitle) note(byPhysical_, node.physicalEntryPoint);

    // Without an origin, only the virtual entry point can rule the node out.
    Bounds& leaf = tree_[tree_.size() / 2 + position];
    leaf = {node.virtualEntryPoint, node.virtualEntryPoint, -1, INT64_MAX};
    // Zero means no origin and never becomes a key of `byOrigin_`, so a place with origin 0
    // matches by its entry point alone.
    if (origin == 0) return;
    note(byOrigin_, origin);
    leaf.lowestOrigin = leaf.highestOrigin = origin;
}

UpdateNodeTable::Occurrences UpdateNodeTable::occurrences(const Index& index,
                                                          std::uint32_t key) const {
    const auto found = index.find(key);
    if (found == index.end()) return {};
    return {&nodes_[found->second.first], &nodes_[found->second.second]};
}

// Bounds of a run can pass although no single node does. Take nodes listed at 10 and 90 with
// origins 50 and 5, and ask for what is behind entry point 20 and origin 20: together they show 90
// and 50, but each node fails one half. Hence the second half is tried when the first gives null.
// A leaf's bounds are exact.
template <class Predicate>
const UpdateInfoNode* UpdateNodeTable::search(bool backward, const Predicate& mayHold,
                                              std::size_t subtree) const {
    if (!mayHold(tree_[subtree])) return nullptr;
    const std::size_t firstLeaf = tree_.size() / 2;
    if (subtree >= firstLeaf) return &nodes_[subtree - firstLeaf];
    const UpdateInfoNode* node = search(backward, mayHold, 2 * subtree + backward);
    return node ? node : search(backward, mayHold, 2 * subtree + !backward);
}

const UpdateInfoNode* UpdateNodeTable::find(const HierarchyNode& node) const {
    const auto found = bySerial_.find(node.updateSerial());
    return found == bySerial_.end() ? nullptr : &nodes_[found->second];
}

const UpdateInfoNode* UpdateNodeTable::firstListedAt(std::uint32_t virtualEntryPoint) const {
    return occurrences(byVirtual_, virtualEntryPoint).first;
}

const UpdateInfoNode* UpdateNodeTable::firstStoredAt(std::uint32_t physicalEntryPoint) const {
    return occurrences(byPhysical_, physicalEntryPoint).first;
}

const UpdateInfoNode* UpdateNodeTable::firstListedAbove(std::uint32_t virtualEntryPoint) const {
    return search(false, [=](const Bounds& run) { return run.highestListed > virtualEntryPoint; });
}

const UpdateInfoNode* UpdateNodeTable::lastListedBelow(std::uint32_t virtualEntryPoint) const {
    return search(true, [=](const Bounds& run) { return run.lowestListed < virtualEntryPoint; });
}

const UpdateInfoNode* UpdateNodeTable::firstAt(Place place) const {
    return earlier(firstListedAt(place.entryPoint), occurrences(byOrigin_, place.origin).first);
}

const UpdateInfoNode* UpdateNodeTable::firstBehind(Place place) const {
    return search(false, [=](const Bounds& run) {
        return run.highestListed > place.entryPoint && run.highestOrigin > place.origin;
    });
}

const UpdateInfoNode* UpdateNodeTable::lastBefore(Place place) const {
    return search(true, [=](const Bounds& run) {
        return run.lowestListed < place.entryPoint && run.lowestOrigin < place.origin;
    });
}

// The table does not rely on entry points being sorted, so a node before the place may stand after
// one that is at it; the highest position wins.
const UpdateInfoNode* UpdateNodeTable::lastAtOrBefore(Place place) const {
    return later(lastBefore(place), later(occurrences(byVirtual_, place.entryPoint).last,
                                          occurrences(byOrigin_, place.origin).last));
}
