#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "bookdb/userbook/writehandle.h"

class C_LexDescription;

/// The records in the data files of the user's books (docs/formats/user-book.md).
/// `HighLevelDataBase` says what each operation does.
namespace userbook {

std::unique_ptr<WriteHandle> startWrite(C_LexDescription& registry, int bookId, int type);
bool write(WriteHandle& handle, std::string_view bytes);
bool overwrite(C_LexDescription& registry, WriteHandle& handle, std::string_view bytes);

/// Marks the record of that length as deleted and blanks it, all but its last `bytesKept` bytes.
bool blank(C_LexDescription& registry, const S_key_data& hit, std::int64_t length, int bytesKept);

}  // namespace userbook
