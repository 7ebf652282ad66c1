#pragma once

#include <optional>
#include <string>

#include "storage/index/keydata.h"

class HighLevelDataBase;

namespace userbook {

/// A hit in one of the user's books names an object's record, and that says where its text is.
/// Nothing for any other hit, and for an object without a text.
std::optional<std::string> textOfObject(HighLevelDataBase& database, S_key_data hit);

}  // namespace userbook
