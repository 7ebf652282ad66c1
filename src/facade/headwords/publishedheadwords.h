#pragma once

#include <memory>
#include <optional>
#include <string>

#include "facade/headwords/headwordsource.h"

class C_LexDescription;

/// The headwords of a published book: the documents of its table of contents, in the order of their
/// entry points, from the first whose title is not below `key`. `hierarchyType` is an
/// `IncSearchResults::HierarchyType`.
std::unique_ptr<HeadwordSource> openPublishedHeadwords(C_LexDescription& registry, int bookId,
                                                       int hierarchyType, std::string key);

/// The book's first line at or behind an entry point.
std::optional<HeadwordLine> publishedHeadwordAt(C_LexDescription& registry, int bookId,
                                                int hierarchyType, std::uint32_t entryPoint);
