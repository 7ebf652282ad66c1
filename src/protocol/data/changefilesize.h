#pragma once

#include <cstdint>

class FileDescriptor;

/// Reserves room: writes `to` - `from` filler bytes at the file's position. False when they do not
/// all fit.
bool ChangeFileSize(const FileDescriptor& file, std::int64_t from, std::int64_t to);
