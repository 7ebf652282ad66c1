#include "search/relevance/relevancelog.h"

#include <algorithm>
#include <sstream>
#include <tuple>

#include "base/encoding/utfutils.h"
#include "base/files/filedescriptor.h"
#include "base/strings/printf.h"
#include "config/options/optionssearch.h"
#include "search/query/searchvalues.h"

namespace {

/// Lines gathered and appended at once to the log in the current folder, which may be a shared
/// one: there a link in the log's place is not written through.
class LogAppend {
public:
    LogAppend() = default;
    LogAppend(const LogAppend&) = delete;
    LogAppend& operator=(const LogAppend&) = delete;
    ~LogAppend() {
        // The log is for tuning by hand: what cannot be written is left out.
        std::ignore =
            FileDescriptor::open("relevanz.log", FileDescriptor::Mode::Append).write(lines_.str());
    }

    std::ostream& stream() { return lines_; }

private:
    std::ostringstream lines_;
};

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
    LogAppend append;
    std::ostream& log = append.stream();
    log << "? " << query.substr(0, separator);
    if (separator != query.npos && !options.getFieldString().empty())
        log << "Feldsuche: " << options.getFieldString();
    log << '\n';
}

void logRelevanceResults(unsigned hitCount, const LoggedEntryLookup& lookUp) {
    if (!globalRelevanceParameters.relevanceLogging) return;
    auto& records = globalRelevanceParameters.loggingData;
    std::stable_sort(records.begin(), records.end(), comesFirstInLog);

    LogAppend append;
    std::ostream& log = append.stream();
    log << countLine(hitCount);
    // A copy, because looking up a name may run a search, which adds records.
    const std::vector<RelevanceLoggingData> lines = records;
    std::for_each(lines.begin(), lines.end(), printLogData{log, lookUp});
}

void logRelevanceNoResults() {
    if (globalRelevanceParameters.relevanceLogging) LogAppend().stream() << countLine(0);
}
