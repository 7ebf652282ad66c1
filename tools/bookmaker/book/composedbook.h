#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookmaker/book/booksource.h"

namespace bookmaker {

constexpr std::uint32_t kFirstTextEntryPoint = 1;
constexpr std::uint32_t kFirstPictureEntryPoint = 600000000;

struct ComposedEntry {
    EntrySource source;
    std::uint32_t entryPoint = 0;
    /// Where a search for the title leads: an alias's article, else the entry itself.
    std::uint32_t target = 0;
    /// Exactly the bytes at the entry point.
    std::string markup;
};

/// A book whose entries have their order, their entry points and their final text.
struct ComposedBook {
    /// The first text entry, or picture, with this UTF-8 title; null when there is none.
    const ComposedEntry* find(std::string_view title, bool isPicture = false) const;

    /// Without its entries.
    BookSource source;
    /// The preface, the articles and aliases in alphabetical order, the pictures.
    std::vector<ComposedEntry> entries;
};

/// Composes books that may link to each other. Empty when a link leads nowhere; `error` names it.
std::optional<std::vector<ComposedBook>> composeBooks(std::vector<BookSource> sources,
                                                      std::string& error);

/// What a UTF-8 title is sorted by.
std::string sortKey(std::string_view title);

}  // namespace bookmaker
