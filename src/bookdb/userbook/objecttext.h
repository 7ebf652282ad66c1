#pragma once

#include <string>
#include <vector>

#include "storage/index/keydata.h"

class HighLevelDataBase;

namespace userbook {

/// The lines at that place up to the first empty one, or up to a NUL or the end of the file. Empty
/// when they cannot be read, or run on for more than a megabyte.
std::string readRecord(HighLevelDataBase& database, const S_key_data& place);

/// Where the words of a hit in one of the user's books come from: the title in the object's
/// current record, and the text that the record points to, if any. None for any other hit.
std::vector<std::string> textsOfObject(HighLevelDataBase& database, S_key_data hit);

}  // namespace userbook
