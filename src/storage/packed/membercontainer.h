#pragma once

#include <cstdint>
#include <string>

#include "base/files/filedescriptor.h"
#include "storage/paged/cfile.h"

/// The file in which the members of a packed file system lie: a plain file or a paged one.
class MemberContainer {
public:
    bool open(const std::string& path, bool compressed);
    bool isOpen() const { return paged_ || plain_; }
    std::int64_t size() const { return size_; }

    /// The number of bytes read, fewer only at the end; -1 for an offset outside the container and
    /// for bytes that cannot be read.
    std::int64_t readAt(std::int64_t offset, void* buffer, std::int64_t count);

private:
    FileDescriptor plain_;
    CFilePtr paged_;
    std::int64_t size_ = 0;
};
