#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "search/relevance/relevanceparameters.h"

class COptionsSearch;

// The file "relevanz.log" in the working directory, by which the tuning can be judged on real
// queries. See docs/formats/relevance-log.md.

/// What the book database knows of a ranked entry.
struct LoggedEntryNames {
    std::string sgmlId;
    /// As the database gives it, context included.
    std::string title;
};
using LoggedEntryLookup = std::function<LoggedEntryNames(int bookId, std::uint32_t entryPoint)>;

/// Writes a line for each record that it is applied to.
struct printLogData {
    void operator()(const RelevanceLoggingData& record) const;

    std::ostream& stream;
    LoggedEntryLookup lookUp;
};

// These append to the log, and do nothing unless `globalRelevanceParameters` has logging on. Lines
// that cannot be written are lost.

/// Before a search. `query` is the whole text, and `options` what was read from it.
void logRelevanceQuery(std::string_view query, const COptionsSearch& options);

/// After ranking: the number of hits and the records in `loggingData`, which get sorted.
void logRelevanceResults(unsigned hitCount, const LoggedEntryLookup& lookUp);

/// After a search that found nothing.
void logRelevanceNoResults();
