#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "base/files/filedescriptor.h"

/// Where a page's stream lies in the data file.
struct PageExtent {
    std::int32_t start = 0;
    std::int32_t end = 0;
};

/// The index file of a paged file: where each page starts, and how long the whole stream is.
class PageTable {
public:
    PageTable() = default;
    explicit PageTable(FileDescriptor file) : file_(std::move(file)) {}

    bool isOpen() const { return file_.isOpen(); }
    bool close() { return file_.close(); }

    /// Makes an empty file the table of an empty stream.
    bool initialize();

    /// Empty when the table is cut short or the length is negative.
    std::optional<std::int32_t> streamLength() const;

    /// Empty when the table is cut short or the page would end before it starts.
    std::optional<PageExtent> find(std::int32_t page) const;

    /// Notes that `page` ends at `end` and holds the last byte of the stream. A full page is
    /// followed by an empty one.
    bool recordLastPage(std::int32_t page, std::int32_t end, std::int32_t streamLength);

private:
    FileDescriptor file_;
};
