#pragma once

#include <cstdint>
#include <string>

#include "base/files/filedescriptor.h"
#include "storage/index/keydata.h"

/// The file of a user book that a write goes to. The negative of a data type stands for the record
/// file too, and gives the keys of that write this type.
enum UserDataKind : int { kRecordFile = 0, kTextFile = 1, kBinaryFile = 2 };

/// One write in progress. Any number of them may be open, as long as only one appends to a file.
struct WriteHandle {
    /// What the keys written through this handle point to. It starts as data type, book id and the
    /// entry point of the new record; the caller may change it.
    S_key_data key;
    std::int64_t bytesWritten = 0;
    /// `write_data` writes at its position, which starts at the end.
    FileDescriptor file;
    /// As the book's description has it.
    std::string fileName;
};
