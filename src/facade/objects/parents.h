#pragma once

#include <string>
#include <string_view>

#include "objects/core/objectptr.h"

// Where a new object goes. The settings remember the last parent under a key for each purpose.

/// Does nothing without an object.
void saveLastParentOID(const ObjectPtr& parent, std::string_view key);
/// False when none is remembered.
bool readLastParentOID(std::string_view key, std::string* id = nullptr);

/// Fills `parent`, unless it has an object already: with the child's first parent, else with the
/// remembered one, which is forgotten if its book has gone. Child and key may be empty.
bool getParentObjectPtr(ObjectPtr& parent, const ObjectPtr& child, std::string_view key);

/// The same for an entry of a user book. A parent that this station may not add to gives way to
/// the root of the remembered book, and then to that of the first user book.
bool getParentForNewBWBObject(ObjectPtr& parent, const ObjectPtr& child, std::string_view key);
