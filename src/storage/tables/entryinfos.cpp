/*
 * Loads a whole table file and answers lookups in both directions by binary search. The file holds
 * a count, that many entry points and then as many NUL-terminated ids in the same order. Both
 * vectors refer to the ids by their offset in `file_`, so the three members have to be replaced
 * together, as `initialize` does.
 */
#include "storage/tables/entryinfos.h"

#include <algorithm>
#include <cstring>

#include "base/files/wholefile.h"
#include "base/util/byteorder.h"

namespace {
constexpr std::size_t kNumberSize = 4;
}

bool BinaryEntryInfos::initialize(const std::string& fileName) {
    *this = {};
    file_ = readWholeFile(fileName, kTableFileLimit).value_or("");
    if (!readEntries()) {
        *this = {};
        return false;
    }
    byId_ = byEntryPoint_;
    // This order has to agree with the comparison in `entryPointForSgmlId`. As the sort is stable,
    // the first of several equal ids in the file is the one found there.
    std::stable_sort(byId_.begin(), byId_.end(), [this](const Entry& left, const Entry& right) {
        return std::strcmp(idOf(left), idOf(right)) < 0;
    });
    return true;
}

bool BinaryEntryInfos::readEntries() {
    if (file_.size() <= kNumberSize) return false;
    const std::size_t count = loadLittle32(file_.data());
    // Dividing the size, not multiplying the count, keeps a huge count from overflowing. A count
    // of 2 needs 12 bytes, which is also where the ids begin.
    if (count >= file_.size() / kNumberSize) return false;

    byEntryPoint_.reserve(count);
    std::size_t idStart = kNumberSize * (count + 1);
    for (std::size_t index = 0; index < count; ++index) {
        const std::size_t idEnd = file_.find('\0', idStart);
        // An empty id is refused because the empty text is the answer for an unknown entry point.
        if (idEnd == file_.npos || idEnd == idStart) return false;
        byEntryPoint_.push_back(
            {loadLittle32(&file_[kNumberSize * (index + 1)]), static_cast<std::uint32_t>(idStart)});
        idStart = idEnd + 1;
    }
    return true;
}

std::uint32_t BinaryEntryInfos::entryPointForSgmlId(TextRef id) const {
    const auto found = std::partition_point(byId_.begin(), byId_.end(),
                                            [&](const Entry& entry) { return idOf(entry) < id; });
    return found != byId_.end() && idOf(*found) == id ? found->entryPoint : 0;
}

const char* BinaryEntryInfos::sgmlIdForEntryPoint(std::uint32_t entryPoint) const {
    // The search relies on the entry points ascending in the file.
    const auto found = std::ranges::lower_bound(byEntryPoint_, entryPoint, {}, &Entry::entryPoint);
    return found != byEntryPoint_.end() && found->entryPoint == entryPoint ? idOf(*found) : "";
}
