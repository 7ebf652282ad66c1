/*
 * Turns a query's text into a list of hits by one of three routes: a list of headwords, a walk
 * over the indexes of the active books, or, for text that does not parse, a list of annotated
 * entries. The walk goes book by book and index file by index file, with a new `IndexQuery` for
 * each file, and stops at the first index that cannot be opened. The caller's list may be empty,
 * and is then made here. The driver itself carries over the restriction and the media flag from
 * call to call, while the database holds the current book and index type.
 */
#include "bookdb/driver/searchdriver.h"

#include "base/hooks/editionfeatures.h"
#include "bookdb/driver/annotatedentries.h"
#include "bookdb/driver/headwordlist.h"
#include "bookdb/driver/indexquery.h"
#include "bookdb/driver/wildcardkeys.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/entrypointmapper.h"
#include "bookdb/meta/mediaindex.h"
#include "config/options/optionssearch.h"
#include "search/language/phonem.h"
#include "search/query/searchvalues.h"
#include "search/relevance/relevancelog.h"
#include "search/results/resultlist.h"

/// A query's text, parsed.
struct SearchDriver::Query {
    // `isUsable` must stay the last of these four members: its initialiser parses `text` into
    // `values` and `options`, which have to be constructed by then.
    explicit Query(TextRef source)
        : text(source), isUsable(values.parse_search_values(text.c_str(), &options)) {}

    std::string text;
    COptionsSearch options;
    C_search_values values;
    bool isUsable;
    // These two fill up during the search although the query is const. They are shared by all the
    // books and by a second pass, so what one index taught need not be worked out again.
    mutable WildcardKeys wildcardKeys;
    mutable std::vector<E_Language> languagesWithoutSuffixes;
};

/// One walk over the active books.
struct SearchDriver::Pass {
    // The defaults are what `simpleSearch` runs with: the key indexes of all kinds of books,
    // without truncation.
    IndexType indexType = kKeyIndex;
    int bookKinds = kAllBookKinds;
    bool truncated = false;

    bool isFullText() const {
        return indexType == kFulltextIndex || indexType == kAlternateFulltextIndex;
    }
};

namespace {

/// The mask that admits only the books without a role.
constexpr int kNoBookKind = 0;

IndexType indexTypeFor(bool fullText, bool alternate) {
    if (fullText) return alternate ? kAlternateFulltextIndex : kFulltextIndex;
    return alternate ? kAlternateKeyIndex : kKeyIndex;
}

std::unique_ptr<C_result_list> newList(const SearchMode& mode) {
    auto list = std::make_unique<C_result_list>();
    // `searchCurrentBook` reads the phonetic flag back from the list, so for a list that the
    // caller supplies, its own flag counts and not that of the mode.
    list->init(mode.phonetic, mode.fullText);
    return list;
}

}  // namespace

void SearchDriver::search(List& list, TextRef text, SearchMode mode) {
    const Query query(text);
    const bool forMedia = query.options.isExtendeMediaSearch();
    // Text that does not parse leaves the flag of the search before. `simpleSearch` does not set
    // it either and runs with the value found here.
    if (query.isUsable) mediaSearch_ = forMedia;

    // Text that does not parse can come this way too; `listHeadwords` then returns without making
    // a list.
    if (!list && mode.incrementalLines > 0 && !forMedia) {
        listHeadwords(list, query, mode.incrementalLines, mode.smartLevel);
    } else if (query.isUsable) {
        searchIndexes(list, query, mode);
    } else {
        listAnnotatedEntries(list, query, mode);
    }
    restriction_.reset();
}

// Unlike `search`, this looks in the key indexes alone, makes no second pass and leaves the hits
// unsorted.
void SearchDriver::simpleSearch(List& list, TextRef text) {
    const Query query(text);
    if (!query.isUsable) {
        restriction_.reset();
        listAnnotatedEntries(list, query, {});
        return;
    }

    if (!list) list = newList({});
    list->setRelevanceSearch(false);
    readGlobalRelevanceParametersIfNecessary();

    const bool isComplete = searchActiveBooks(query, {}, *list);
    const bool hasHits = list->totalResultCount() > 0;
    // After a complete search with hits the restriction stays in force for the next call; the
    // other outcomes end it.
    if (hasHits || !isComplete) restriction_.reset();
    if (!hasHits || !isComplete) {
        // This also gives up a list that the caller passed in, together with the hits it held
        // before.
        list.reset();
    } else if (!query.values.onlyUpdateFieldSearch()) {
        list->RemoveDuplicatesAndComputeRelevanceCounts(query.values.relevantWords(),
                                                        globalRelevanceParameters);
    }
}

void SearchDriver::prepareIncrementalSearch(List& list, TextRef text, int lines, int smartLevel) {
    listHeadwords(list, Query(text), lines, smartLevel);
}

void SearchDriver::listHeadwords(List& list, const Query& query, int lines, int smartLevel) {
    // Leaves both the caller's list and the restriction as they were.
    if (!query.isUsable) return;
    list = makeHeadwordList(database_, query.text, query.options, lines, smartLevel);
    restriction_.reset();
}

void SearchDriver::listAnnotatedEntries(List& list, const Query& query, const SearchMode& mode) {
    // A new list reaches the caller only if it has hits, so an empty `list` stays null when
    // nothing is annotated.
    List created = list ? nullptr : newList(mode);
    const bool hasHits = searchForAllBookmarksOrAnnotations(
        database_, query.options.isHasBookmark(), query.options.isHasAnnotation(),
        list ? *list : *created);
    if (hasHits && created) list = std::move(created);
}

void SearchDriver::searchIndexes(List& list, const Query& query, const SearchMode& mode) {
    const bool startsAlternate = mode.phonetic && mode.alternateIndexes;
    // A list from the caller is extended with books without a role only, while a new one takes in
    // all kinds.
    Pass pass{.indexType = indexTypeFor(mode.fullText, startsAlternate),
              .bookKinds = list ? kNoBookKind : kAllBookKinds,
              .truncated = mode.truncated};
    if (!list) list = newList(mode);
    list->setRelevanceSearch(mode.fullText && query.options.isRelevanceFeedbackSearch() &&
                             !query.values.onlyFieldsInSearch());

    readGlobalRelevanceParametersIfNecessary();
    logRelevanceQuery(query.text, query.options);

    bool isComplete = searchActiveBooks(query, pass, *list);
    // The second pass is for phonetic searches that began in the standard indexes. A full-text
    // one, for example, goes from `kFulltextIndex` to `kAlternateFulltextIndex`. Hits that a given
    // list already held count as results and prevent it.
    const bool mayRetry = mode.phonetic && !startsAlternate && !isMultimediaEdition();
    if (isComplete && list->totalResultCount() == 0 && mayRetry) {
        pass.indexType = indexTypeFor(mode.fullText, true);
        isComplete = searchActiveBooks(query, pass, *list);
    }

    if (isComplete && list->totalResultCount() > 0) return condense(*list, query);
    if (isComplete) logRelevanceNoResults();
    // No hits and an index that failed to open both end in a null list, and partial hits are given
    // up. Only the first case is logged as a search without results.
    list.reset();
}

void SearchDriver::condense(C_result_list& hits, const Query& query) {
    if (query.values.onlyUpdateFieldSearch()) return;

    // Cleared before the branch, so that data logged for an earlier query does not linger after a
    // search without relevance.
    globalRelevanceParameters.loggingData.clear();
    if (!hits.isRelevanceSearch()) {
        hits.RemoveDuplicatesSimply();
        return;
    }
    hits.RemoveDuplicatesAndComputeRelevanceCounts(query.values.relevantWords(),
                                                   globalRelevanceParameters);
    // Sorting comes before logging, so the log receives the results in their ranked state.
    hits.sortRelevances();
    logRelevanceResults(hits.totalResultCount(), [this](int bookId, std::uint32_t entryPoint) {
        const EntryPointMapper* mapper = entryPointMapper();
        const S_result hit(kTextData, bookId, entryPoint);
        return LoggedEntryNames{mapper ? mapper->sgmlIdForEntryPoint(entryPoint) : "",
                                database_.getTitle(&hit)};
    });
}

bool SearchDriver::searchActiveBooks(const Query& query, const Pass& pass, C_result_list& hits) {
    const COptionsSearch& options = query.options;
    // Has to come before the walk, because the `HitFilter` made for each index reads the active
    // type from the database.
    database_.ActivateIndexType(pass.indexType);
    for (bool more = database_.getFirstActiveLexicon(pass.bookKinds); more;
         more = database_.getActiveLexicon(pass.bookKinds)) {
        if (options.isExtendeMediaSearch()) {
            // User books take no part in a media search.
            if (bookid::isUserBook(database_.Lexicon().id)) continue;
            // Set anew for each book and before it is searched, since the hit filter asks the
            // media index which entries are valid.
            database_.getMediaIndex()->setMediaTypeAndCategory(options.getSearchMediaRanges(),
                                                               options.getSearchMediaCategory());
        }
        database_.phonemRules().SetLanguage(database_.Lexicon().language);
        // One failure ends the whole walk. Hits of earlier books are still in the list, and it is
        // up to the callers to discard them.
        if (!searchCurrentBook(query, pass, hits)) return false;
    }
    return true;
}

bool SearchDriver::searchCurrentBook(const Query& query, const Pass& pass, C_result_list& hits) {
    auto& book = database_.Lexicon();
    // In this case the book's main index and that of its update are searched as one, so a query
    // can combine hits from both.
    const bool withUpdateIndex = pass.isFullText() && book.updateInfo && isMultimediaEdition();
    // The settings hold bare pointers to the restriction and to the query's stores, so they must
    // not be kept beyond this call.
    const IndexQuery::Settings settings{
        .truncated = pass.truncated,
        .phonetic = hits.isPhoneticSearch(),
        .mediaSearch = mediaSearch_,
        .restriction = restriction_.get(),
        .wildcardKeys = &query.wildcardKeys,
        .languagesWithoutSuffixes = &query.languagesWithoutSuffixes};

    C_LexDescription::IndexFileIterator file;
    for (bool more = database_.getFirstActiveIndexFile(file); more;
         more = database_.getActiveIndexFile(file)) {
        // Made anew for each file, so a file opened here is closed at the end of the round. A kept
        // index is merely borrowed and stays open, with its cursor moved.
        SearchedIndex index;
        if (const auto* kept = C_LexDescription::keptIndex(book, *file)) {
            index.borrow(*kept->file, kept->path);
        } else if (!index.open(C_LexDescription::getExistingFileName(file->name))) {
            return false;
        }
        // The update has to be attached before the query runs, or its records would be missed.
        if (withUpdateIndex) index.continueIn(book.updateIndexPath);
        IndexQuery(database_, index, settings).search_one_index(query.values, *file, hits);
        // The update's index is among the book's files too, and has just been searched.
        if (withUpdateIndex) break;
    }
    return true;
}
