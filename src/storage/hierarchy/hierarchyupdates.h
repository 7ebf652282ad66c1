#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "storage/hierarchy/hierarchy.h"

/// What a hierarchy asks about the updates of its book. The book database implements it and
/// attaches it with `C_KelvoBaseHierarchy::setUpdateInfo`. Its nodes are those it took from
/// `getNewUpdateNode`; they are ordered by their virtual entry points.
class HierarchyUpdates {
public:
    virtual ~HierarchyUpdates() = default;

    // Each gives the null node when there is none.

    virtual HierarchyNode findNode(std::uint32_t entryPoint) const = 0;
    virtual HierarchyNode findDocumentNode(std::uint32_t entryPoint,
                                           C_KelvoBaseHierarchy::FindPosition position) const = 0;
    /// The nearest node above, or below, the entry point, when it lies within `low` to `high`.
    virtual HierarchyNode getNext(std::uint32_t entryPoint, std::uint32_t low,
                                  std::uint32_t high) const = 0;
    virtual HierarchyNode getPrev(std::uint32_t entryPoint, std::uint32_t low,
                                  std::uint32_t high) const = 0;

    // About one of the update's own nodes.

    /// The text lives as long as the update information.
    virtual std::optional<std::string_view> getTitle(const HierarchyNode& node) const = 0;
    virtual int getInternalFlags(const HierarchyNode& node) const = 0;
    virtual std::uint32_t getEntrpt(const HierarchyNode& node) const = 0;
    virtual std::uint32_t getVirtualEntrpt(const HierarchyNode& node) const = 0;

    // About an entry point. The mappings return it unchanged when the update does not touch it.

    /// `kNodeDeleted` when the update deletes or replaces the entry, else 0.
    virtual int getUpdatedInternalFlags(std::uint32_t entryPoint) const = 0;
    virtual bool isChangedEntry(std::uint32_t entryPoint) const = 0;
    /// Changed or added.
    virtual bool isUpdatedEntry(std::uint32_t entryPoint) const = 0;
    /// Where a document of the hierarchy file is listed now.
    virtual std::uint32_t getUpdatedVirtualEntrpt(std::uint32_t storedEntryPoint) const = 0;
    virtual std::uint32_t getVirtualEntrpt(std::uint32_t physicalEntryPoint) const = 0;
    virtual std::uint32_t getPhysicalEntrpt(std::uint32_t entryPoint) const = 0;
    /// The first place that a text had before it was moved.
    virtual std::uint32_t getSmallestPhysicalEntrpt(std::uint32_t physicalEntryPoint) const = 0;
};
