#pragma once

#include <optional>

#include "layout/atoms/atomposition.h"

class Object;

/// The two numbers of an anchor record's "Position="; empty unless both are there.
std::optional<AtomRange> anchorRange(const Object& record);
