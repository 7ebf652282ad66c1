#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "bookdb/update/updateinfonode.h"

/// The entries of an update in the order of its description, indexed so that no question about
/// them needs a scan. "First" and "last" refer to that order; every search gives null for none.
class UpdateNodeTable {
public:
    /// From the place of a text to the first place that it ever had.
    using OriginFunction = std::function<std::uint32_t(std::uint32_t physicalEntryPoint)>;

    /// An entry point, with the origin of the text there.
    struct Place {
        std::uint32_t entryPoint;
        std::uint32_t origin;
    };

    UpdateNodeTable() = default;
    /// Gives each node its hierarchy node.
    UpdateNodeTable(std::vector<UpdateInfoNode> nodes, const OriginFunction& originOf);

    const UpdateInfoNode* find(const HierarchyNode& node) const;
    const UpdateInfoNode* firstListedAt(std::uint32_t virtualEntryPoint) const;
    /// Passes over marked titles.
    const UpdateInfoNode* firstStoredAt(std::uint32_t physicalEntryPoint) const;

    const UpdateInfoNode* firstListedAbove(std::uint32_t virtualEntryPoint) const;
    const UpdateInfoNode* lastListedBelow(std::uint32_t virtualEntryPoint) const;

    // A changed entry is also where its text came from: it is at a place when either of the two
    // agrees, and behind or before it when both are.

    const UpdateInfoNode* firstAt(Place place) const;
    const UpdateInfoNode* firstBehind(Place place) const;
    const UpdateInfoNode* lastBefore(Place place) const;
    const UpdateInfoNode* lastAtOrBefore(Place place) const;

private:
    /// The extremes over a run of nodes. The default holds for no question.
    struct Bounds {
        std::int64_t lowestListed = INT64_MAX;
        std::int64_t highestListed = -1;
        std::int64_t lowestOrigin = INT64_MAX;
        std::int64_t highestOrigin = -1;
    };

    struct Occurrences {
        const UpdateInfoNode* first = nullptr;
        const UpdateInfoNode* last = nullptr;
    };
    using Index = std::map<std::uint32_t, std::pair<std::size_t, std::size_t>>;

    void index(std::size_t position, std::uint32_t origin);
    Occurrences occurrences(const Index& index, std::uint32_t key) const;

    template <class Predicate>
    const UpdateInfoNode* search(bool backward, const Predicate& mayHold,
                                 std::size_t subtree = 1) const;

    std::vector<UpdateInfoNode> nodes_;
    std::map<std::uint32_t, std::size_t> bySerial_;
    Index byVirtual_;
    Index byPhysical_;
    Index byOrigin_;
    /// A binary tree with its root at 1, whose second half stands for the nodes one by one.
    std::vector<Bounds> tree_ = std::vector<Bounds>(2);
};
