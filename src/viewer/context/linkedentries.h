#pragma once

#include "objects/core/objectlist.h"

class SelectDocument;

/// The anchors of an entry's parsed document that lead to other entries, in the order of the text
/// and one for each target and place in it. Links to pictures, sounds and the like are left out.
ObjectList linkedEntries(const ObjectPtr& entry, const SelectDocument& document);
