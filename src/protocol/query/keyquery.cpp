// How a search of the user interface reaches the book database.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/tables/booktableslist.h"
#include "config/options/optionswindows.h"
#include "facade/localdatabasecallback.h"
#include "objects/collections/querycollection.h"
#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/query/implicitsearch.h"
#include "search/query/searchvalues.h"
#include "search/results/resultlist.h"

namespace {

using Hits = std::unique_ptr<C_result_list>;

constexpr char kSeparator = C_search_values::kOptionsSeparator;

// Builds the form that KeyQuery takes apart again: the query, the separator, then the written
// options.
std::string withOptions(std::string_view query, const COptionsSearch& options) {
    std::string line;
    options.writeOptionsToString(&line);
    return std::string(query) + kSeparator + line;
}

/// 0 unless the options ask for the alphabetical list.
int expectedLines(const COptionsSearch& options) {
    if (!options.isIncrementalSearch()) return 0;
    // A value of -1 means that the options give no number, and the callback is asked instead.
    // Without a callback the result is 0, which also rules out the implicit searches in run.
    if (options.incrementalExpectedResults() != -1) return options.incrementalExpectedResults();
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    return callback ? callback->countLinesInCurrentIncrementalSearch() : 0;
}

/// One query, with all the searches that it may take.
class QueryRun {
public:
    // Keeps references to the database and the options, so both must outlive the object. KeyQuery
    // uses it as a temporary within one statement.
    QueryRun(HighLevelDataBase& database, const COptionsSearch& options)
        : database_(database), options_(options), lines_(expectedLines(options)) {}

    /// Null when nothing is found.
    Hits run(std::string_view text);

private:
    bool chooseDomain();
    Hits runImplicit(const ImplicitSearch& implicit);
    Hits search(std::string_view text, const COptionsSearch& options, int lines);

    HighLevelDataBase& database_;
    const COptionsSearch& options_;
    const int lines_;
    const bool multimedia_ = databaseFactory()->supportQR7MXDatabaseFeatures();
    // Set only when searching within an earlier result. Sharing the list keeps it alive for as
    // long as this query runs.
    std::shared_ptr<C_result_list> restriction_;
};

Hits QueryRun::run(std::string_view text) {
    if (!chooseDomain()) return nullptr;

    // Without a separator, find gives npos and the whole text counts as typed. The options must be
    // cut off here, or their length would count towards the limit for the implicit search.
    const std::string_view typed = text.substr(0, text.find(kSeparator));
    if (lines_ > 0) {
        if (const auto implicit = ImplicitSearch::replacing(typed, options_)) {
            return runImplicit(*implicit);
        }
    }

    Hits hits = search(text, options_, lines_);
    const bool retryBySound =
        multimedia_ && ImplicitSearch::isEnabled() && optionsWindows()->getImplicitPhoneticSearch();
    // The second attempt is made only when the first found nothing. Its outcome is returned as it
    // is, even if it is empty too.
    if (database_.get_res_cnt(hits.get()) > 0 || !retryBySound) return hits;

    COptionsSearch phonetic = options_;
    phonetic.setFullTextSearch(false);
    phonetic.setPhoneticSearch(true);
    // The options are written out anew, because those inside text still describe the first search.
    return search(withOptions(typed, phonetic), phonetic, lines_);
}

/// False when there is nothing to search in.
bool QueryRun::chooseDomain() {
    if (options_.getSearchRange() != kRangeLastResult) {
        return LocalDatabaseProt::setSearchRange(options_.getSearchRange(), options_);
    }

    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    const ObjectPtr selected = callback ? callback->getSelectedSearchRangeResult() : ObjectPtr();
    const auto* earlier = selected.as<QueryCollection>();
    if (!earlier || !earlier->foundList()) return false;

    // The earlier query's range is set again as well as its list. If that query was itself run on
    // a last result, setSearchRange refuses its range, and all books are opened with the list as
    // the restriction.
    restriction_ = earlier->foundList();
    const COptionsSearch& earlierOptions = earlier->searchOptions();
    if (!LocalDatabaseProt::setSearchRange(earlierOptions.getSearchRange(), earlierOptions)) {
        database_.setSearchDomainToAllBooks();
    }
    return true;
}

// The first stage with hits wins and later ones are not run, so the order of the stages decides
// what the user sees.
Hits QueryRun::runImplicit(const ImplicitSearch& implicit) {
    for (const COptionsSearch& stage : implicit.stages) {
        Hits hits = search(withOptions(implicit.query, stage), stage, multimedia_ ? lines_ : 0);
        if (database_.get_res_cnt(hits.get()) == 0) continue;

        // Only a list that is not incremental is marked as the product of an implicit search.
        if (!hits->isIncrementalSearch()) {
            hits->implicitSearchMarker = C_result_list::kImplicitSearch;
        }
        return hits;
    }
    return nullptr;
}

Hits QueryRun::search(std::string_view text, const COptionsSearch& options, int lines) {
    // Whole specials are read from options_, not from the stage, because plainHeadwordSearch has
    // switched them off in every implicit stage. Full text is read from the stage, since that is
    // what differs between them.
    if (multimedia_ || !options_.isWholeSpecials() || options.isFullTextSearch()) {
        database_.DeactivateDefaultDBs();
    } else {
        database_.ActivateDefaultDBs();
    }
    database_.SetSearchDomainOneSearchResult(restriction_);

    Hits hits;
    database_.set_search_values(hits, text,
                                {.incrementalLines = lines,
                                 .fullText = options.isFullTextSearch(),
                                 .phonetic = options.isPhoneticSearch(),
                                 .truncated = options.isTruncatedSearch(),
                                 .smartLevel = options.getSmart3Level()});
    // Switches the default databases on again whichever branch was taken above, so that a search
    // which turned them off does not leave them off.
    database_.ActivateDefaultDBs();
    LocalDatabaseProt::postProcessResults(hits.get());
    return hits;
}

}  // namespace

bool LocalDatabaseProt::KeyQuery(std::string_view text, LDBListFD& list) {
    // An empty query counts as success without results, so open still returns a descriptor.
    if (updateInProgress_ || text.empty()) return true;
    // open already holds a DatabaseLock when it calls this, so the lock must allow nesting.
    const DatabaseLock lock(*this);

    COptionsSearch options;
    // The first separator ends the query. Without one, the options keep their defaults.
    if (const std::size_t separator = text.find(kSeparator); separator != text.npos) {
        options.readOptionsFromString(text.substr(separator + 1));
    }
    if (options.getSearchRange() == kRangeCurrentEntry) return false;

    // A null result is stored as a count of 0 and still returns true; finding nothing is not a
    // failure to open.
    list.setResults(QueryRun(*database_, options).run(text));
    return true;
}

// False means that no domain was set. kRangeLastResult is not handled here, because it needs the
// earlier list that chooseDomain fetches.
bool LocalDatabaseProt::setSearchRange(eSearchRangeType range, const COptionsSearch& options) {
    if (!LocalDB) return false;
    switch (range) {
        case kRangeAllBooks: LocalDB->setSearchDomainToAllBooks(); return true;
        case kRangeDesk: return activateDesk();
        case kRangeCurrentBook:
            return LocalDB->SetSearchDomainToOneLexicon(options.getCurrentBook());
        case kRangeBookTable: {
            const int id = options.getActiveBookTableId();
            // An id of 0 or less, or one that no table has, falls back to the desk.
            BookTable* table = id > 0 ? BookTablesList::bookTablesList()->getById(id) : nullptr;
            if (!table) return activateDesk();
            LocalDB->setSearchDomainToLexiconCollection(table);
            return true;
        }
        default: return false;
    }
}

bool LocalDatabaseProt::activateBook(int bookId, bool active) {
    return LocalDB && LocalDB->activateBook(bookId, active);
}

bool LocalDatabaseProt::activateDesk() {
    if (!LocalDB) return false;
    LocalDB->setSearchDomainToLexiconCollection(BookTablesList::bookTablesList()->getDesk());
    return true;
}

// Returns an object only if the title gives exactly one hit; none or several give an empty one.
// The search goes straight to the database, without the implicit or phonetic attempts of QueryRun.
// The domain stays on this book afterwards, so a later search has to set its own, as chooseDomain
// does.
ObjectPtr LocalDatabaseProt::findEntry(int bookId, std::string_view title) {
    const std::string book = LocalDB ? LocalDB->getDBName(bookId) : "";
    // Without a database the name is empty, so the test stops before LocalDB is used.
    if (book.empty() || !LocalDB->SetSearchDomainToOneLexicon(book)) return {};

    COptionsSearch options;
    options.setSearchInAdditions(true);
    Hits hits;
    LocalDB->simpleSearch(hits, withOptions(title, options));
    postProcessResults(hits.get());
    if (LocalDB->get_res_cnt(hits.get()) != 1) return {};
    return ObjectPtr(LocalDB->set_position(hits.get(), 1));
}
