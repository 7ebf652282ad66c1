#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "protocol/userdata/objectkeys.h"

// The stored relations between parents and children. Objects are given by their ids.

/// The ids of the parents that have not been erased.
std::vector<std::string> storedParentsOf(std::string_view child);
/// Only when the relation stands at both ends. A kill between the writes of its two keys, or
/// between their removals, leaves one of them, and the parent may not list the child.
bool isStoredParent(std::string_view parent, std::string_view child);

/// Whether the object is `folder` or lies anywhere below it.
bool isWithin(std::string_view object, std::string_view folder);

/// For a relation that does not exist yet. It stands once the keys are kept.
[[nodiscard]] bool addParentChildRelation(std::string_view child, std::string_view parent,
                                          NewKeys& keys);

/// Both are false when nothing was removed.
bool removeParentChildRelation(std::string_view child, std::string_view parent);
bool removeAllParentChildRelations(std::string_view child);

/// Ends the relation that is recorded at this place of the personal database. A user book's object
/// that is left without a parent goes back under the root of its book.
void dissolveRecordedRelation(std::uint32_t position);
