/*
 * Keeps a table of little-endian 32-bit entries in which entry p is the start of page p and entry
 * p + 1 is its end. The last entry of the file is the stream length, so each update has to write
 * right up to the end of the table.
 */
#include "storage/paged/pagetable.h"

#include "base/util/byteorder.h"
#include "storage/compression/pagecodec.h"

namespace {
constexpr std::int64_t kEntrySize = 4;
constexpr int kEntriesOfEmptyStream = 4;
}  // namespace

bool PageTable::initialize() {
    return file_.writeAt(0, std::string(kEntriesOfEmptyStream * kEntrySize, '\0'));
}

std::optional<std::int32_t> PageTable::streamLength() const {
    const std::int64_t size = file_.size();
    char entry[kEntrySize];
    if (size < kEntrySize || !file_.readAt(size - kEntrySize, entry, sizeof entry)) return {};
    const std::int32_t length = loadLittle32(entry);
    if (length < 0) return {};
    return length;
}

std::optional<PageExtent> PageTable::find(std::int32_t page) const {
    char entries[2 * kEntrySize];
    if (!file_.readAt(page * kEntrySize, entries, sizeof entries)) return {};
    const PageExtent extent{static_cast<std::int32_t>(loadLittle32(entries)),
                            static_cast<std::int32_t>(loadLittle32(entries + kEntrySize))};
    if (extent.start < 0 || extent.end < extent.start) return {};
    return extent;
}

// A partly filled page p ends the table at entry p + 3, a full one at p + 4. That is also where
// the table ends once page p + 1 is partly filled, so it never has to shrink and the length stays
// last.
bool PageTable::recordLastPage(std::int32_t page, std::int32_t end, std::int32_t streamLength) {
    std::string entries;
    if (streamLength % kPageSize == 0) appendLittle32(entries, end);
    appendLittle32(entries, end);
    appendLittle32(entries, end);
    appendLittle32(entries, streamLength);
    return file_.writeAt((page + 1) * kEntrySize, entries);
}
