#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "facade/headwords/headwordsource.h"

class C_LexDescription;
struct LexiconSingleFileDescription;

/// While one lives on this thread, no book is loaded, updated or let go, and the tables of
/// contents of the published books are held open. Meanwhile a published book's source finds its
/// book and sets out in its table of contents once for all its reads, where it does so for each
/// read otherwise.
class SteadyBooks {
public:
    SteadyBooks() : outer_(std::exchange(current_, ++count_)) {}
    SteadyBooks(const SteadyBooks&) = delete;
    SteadyBooks& operator=(const SteadyBooks&) = delete;
    ~SteadyBooks() { current_ = outer_; }

    /// Tells the one that lives from all others made in the process; 0 while none lives.
    static std::uint64_t current() { return current_; }

private:
    std::uint64_t outer_;
    static inline thread_local std::uint64_t current_ = 0;
    static inline std::atomic<std::uint64_t> count_ = 0;
};

/// The headwords of a published book: the documents of its table of contents, in the order of their
/// entry points, from the first whose title is not below `key`. `hierarchyType` is an
/// `IncSearchResults::HierarchyType`. The book is the registry's, found by the caller; later reads
/// find it again by its id.
std::unique_ptr<HeadwordSource> openPublishedHeadwords(C_LexDescription& registry,
                                                       const LexiconSingleFileDescription& book,
                                                       int hierarchyType, std::string key);

/// The book's first line at or behind an entry point.
std::optional<KeptHeadwordLine> publishedHeadwordAt(C_LexDescription& registry, int bookId,
                                                    int hierarchyType, std::uint32_t entryPoint);
