#pragma once

#include <string>
#include <string_view>

#include "bookmaker/book/composedbook.h"

namespace bookmaker {

/// Makes `folder` a medium from which the book can be installed
/// (docs/formats/install-description.md). The licence is UTF-8; an empty one is left out.
///
/// The book's loose files are its group of pictures, and its packed files that of the media.
bool writeMedium(const ComposedBook& book, std::string_view licence, const std::string& folder);

}  // namespace bookmaker
