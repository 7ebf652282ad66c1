#include "storage/packed/membercontainer.h"

#include <algorithm>

#include "base/files/fullfilename.h"

bool MemberContainer::open(const std::string& path, bool compressed) {
    paged_ = compressed ? cfopen(path, "r") : nullptr;
    plain_ = compressed ? FileDescriptor() : FileDescriptor::open(getCorrectFileName(path));
    size_ = paged_ ? cflength(paged_.get()) : plain_.size();
    return isOpen();
}

std::int64_t MemberContainer::readAt(std::int64_t offset, void* buffer, std::int64_t count) {
    if (offset < 0 || offset > size_) return -1;
    const std::size_t wanted = std::clamp<std::int64_t>(count, 0, size_ - offset);
    const bool read = paged_ ? cfseek(paged_.get(), offset, SEEK_SET) == 0 &&
                                   cfread(buffer, 1, wanted, paged_.get()) == wanted
                             : plain_.readAt(offset, buffer, wanted);
    return read ? static_cast<std::int64_t>(wanted) : -1;
}
