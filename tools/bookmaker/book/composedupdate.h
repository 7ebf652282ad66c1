#pragma once

#include "bookmaker/book/composedbook.h"

namespace bookmaker {

constexpr std::uint32_t kFirstUpdateEntryPoint = 200000000;

/// Its `entryPoint` is where its text lies.
struct UpdatedEntry : ComposedEntry {
    /// Its place among the entry points of the book.
    std::uint32_t virtualEntryPoint = 0;
    /// 0 for a new entry.
    std::uint32_t replacedEntryPoint = 0;
};

/// An update whose entries have their places in the book and their final text.
struct ComposedUpdate {
    /// The entry with this UTF-8 title; null when there is none.
    const UpdatedEntry* find(std::string_view title) const;

    /// Without entries and files.
    BookSource book;
    std::string date;
    /// In the book's order.
    std::vector<UpdatedEntry> entries;
    std::vector<std::uint32_t> hiddenEntryPoints;
};

/// Composes the update of one of these books. Empty when a title or a link leads nowhere, or when
/// too many new entries crowd between two old ones; `error` says which.
std::optional<ComposedUpdate> composeUpdate(UpdateSource source,
                                            const std::vector<ComposedBook>& books,
                                            std::string& error);

}  // namespace bookmaker
