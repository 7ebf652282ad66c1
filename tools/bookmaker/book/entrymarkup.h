#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "bookmaker/book/booksource.h"

namespace bookmaker {

/// The entry point of the entry with that title. An empty `book` is the entry's own.
using LinkResolver =
    std::function<std::uint32_t(std::string_view book, std::string_view title, bool isPicture)>;

/// The entry as its book stores it. The length does not depend on what `resolve` answers.
std::string entryMarkup(const EntrySource& entry, const LinkResolver& resolve);

}  // namespace bookmaker
