#include "search/relevance/relevancelog.h"

#include <algorithm>
#include <fstream>

#include "base/encoding/utfutils.h"
#include "base/strings/printf.h"
#include "config/options/optionssearch.h"
#include "search/query/searchvalues.h"

namespace {

std::ofstream openLog() {
    return std::ofstream("relevanz.log", std::ios::app);
}

std::string countLine(unsigned hitCount) {
    return formatted("= %u\n", hitCount);
}

bool comesFirstInLog(const RelevanceLoggingData& a, const RelevanceLoggingData& b) {
    return a.relevance > b.relevance || (a.relevance == b.relevance && a.entryPoint < b.entryPoint);
}

}  // namespace

void printLogData::operator()(const RelevanceLoggingData& record) const {
    const LoggedEntryNames names = lookUp(record.bookId, record.entryPoint);
    stream << formatted("%u %g ", record.entryPoint, record.relevance) << names.sgmlId << ' '
           << UtfUtils::removeTitleContext(names.title) << record.details << '\n';
}

void logRelevanceQuery(std::string_view query, const COptionsSearch& options) {
    if (!globalRelevanceParameters.relevanceLogging) return;
    const std::size_t separator = query.find(C_search_values::kOptionsSeparator);
    std::ofstream log = openLog();
    log << "? " << query.substr(0, separator);
    if (separator != query.npos && !options.getFieldString().empty())
        log << "Feldsuche: " << options.getFieldString();
    log << '\n';
}

void logRelevanceResults(unsigned hitCount, const LoggedEntryLookup& lookUp) {
    if (!globalRelevanceParameters.relevanceLogging) return;
    auto& records = globalRelevanceParameters.loggingData;
    std::stable_sort(records.begin(), records.end(), comesFirstInLog);

    std::ofstream log = openLog();
    log << countLine(hitCount);
    // A copy, because looking up a name may run a search, which adds records.
    const std::vector<RelevanceLoggingData> lines = records;
    std::for_each(lines.begin(), lines.end(), printLogData{log, lookUp});
}

void logRelevanceNoResults() {
    if (globalRelevanceParameters.relevanceLogging) openLog() << countLine(0);
}
