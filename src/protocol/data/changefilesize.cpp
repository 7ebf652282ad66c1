/*
 * Fills the range with '#' in pieces of up to 1024 bytes: 0 to 2500 takes writes of 1024, 1024 and
 * 452.
 */
#include "protocol/data/changefilesize.h"

#include <algorithm>
#include <string>

#include "base/files/filedescriptor.h"

bool ChangeFileSize(const FileDescriptor& file, std::int64_t from, std::int64_t to) {
    constexpr std::int64_t kPiece = 1024;
    const std::string filler(kPiece, '#');
    for (; from < to; from += kPiece) {
        if (!file.write(filler.data(), std::min(kPiece, to - from))) return false;
    }
    return true;
}
