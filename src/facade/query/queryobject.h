#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "config/options/optionssearch.h"
#include "objects/collections/querycollection.h"

class IncSearchResults;
class ObjectListSorter;
struct ThemeFilterOptions;
struct ThemeSortInfo;

/// One search: its text, its options and, from the first request on, its hits.
///
///     ObjectPtr handle = QueryObject::query("Haus", options, true, false, true, false);
///     if (auto* query = handle.as<QueryObject>()) show(query->Title(), query->queryResults());
class QueryObject : public QueryCollection {
public:
    static constexpr std::string_view rsQueryStringEq = "QueryString=";
    static constexpr std::string_view rsOptionsEq = "Options=";

    /// All but the first need a sorter and the QR7MX database features.
    enum ResultsSortOrder : int {
        kProtocolOrder = 0,
        kAlphabeticalOrder = 1,
        kThematicOrder = 2,
        kTypeOrder = 3,
        kEntryPointOrder = 4,
    };

    /// A new query. With `run` it is evaluated at once, and the handle is empty when it finds
    /// nothing or a book lacks its table of contents. See `DatabaseSearchInterface` for the text.
    static ObjectPtr query(std::string_view text, const COptionsSearch& options, bool run,
                           bool textIsEncoded, bool allowRussianKeyboard, bool fromHistory);

    explicit QueryObject(const Object& record);
    ~QueryObject() override;

    // ---- What is searched for. Changing it does not change the hits already found.

    RString getQueryString() const override { return queryString_; }
    void setQueryString(std::string_view text) { queryString_ = text; }
    const COptionsSearch& searchOptions() const override { return options_; }
    std::string getOptionsString() const;
    void setOptions(std::string_view options) { options_.readOptionsFromString(options); }
    bool isHistoryObject() const { return isHistoryObject_; }

    void update() override { refreshRecord(); }
    void updateAttributes(const Object& record) override;

    // ---- The hits

    /// In the chosen order. The list stays the query's, and scrolling changes it. A query that has
    /// found nothing searches again each time.
    const ObjectList& queryResults();
    /// Does not evaluate the query.
    int queryResultsCnt() const { return results_ ? results_->count() : 0; }
    /// Counted from 0; empty when there is no such hit.
    RString queryResultTitle(int index);

    /// The caption of the hit list, in the books' encoding.
    RString Title() override;

    /// In protocol order.
    ObjectList myChildren() override;
    ObjectList myParents() override;
    int getChildCnt() override { return 1; }
    bool hasChildren() override { return true; }

    bool isIncrementalSearch() const { return options_.isIncrementalSearch(); }
    /// The found list when that is the alphabetical one, else null. A long text makes an
    /// incremental search an ordinary one.
    IncSearchResults* incrementalList() const;
    bool isIncrementalSearchResult() const { return incrementalList() != nullptr; }
    bool isImplicitSearch() const;
    bool isRelevanceSearchResult() const;
    bool isFulltextSearchResult(int index) const;
    bool isWordListResults() const;

    /// In percent; -1 when the hits are not ranked.
    int getNormalizedRelevance(int index) const;
    void getWordPositions(std::vector<int>& positions, const ObjectPtr& object) const;
    std::string getRealIncrementalSearchString() const;

    /// See `IncSearchResults::scroll`; 0 for any other kind of list.
    int scrollInIncrementalList(int lines, bool absolute);

    // The list holds nothing but the hits of the one search, which is why these have no work.
    static int firstRealResult() { return 0; }
    static void getLemmatizerBounds(int& first, int& last) { first = last = -1; }
    static bool insertResultCntInResultList(bool /*replace*/) { return false; }
    static bool doRemainingLemmatizerSearches(std::string_view, const COptionsSearch&) {
        return true;
    }
    static bool repeatQuery() { return false; }

    // ---- Order and themes (queryorder.cpp)

    /// The sorter is not owned, and may be null.
    void setSortOrder(ResultsSortOrder order, ObjectListSorter* sorter);
    ResultsSortOrder getSortOrder() const { return sortOrder_; }
    ObjectListSorter* getObjectListSorter() const { return sorter_; }
    /// Of the sorter's last thematic sort, or null.
    ThemeSortInfo* themeSortInfo() const;

    /// Switches to the thematic order. Stores the themes that have hits, ascending, as far as there
    /// is room, and answers their number.
    int getUsedThemes(std::span<int> themes);
    /// The hits that the filter lets through; all of them without one or in another order.
    int getFilteredResultsCnt(const ThemeFilterOptions* filter);
    /// Opens or shortens a folder of the theme view. False when there is no such theme.
    bool toggleThemeFolderShowAll(int theme);

    // ---- Hits that come from elsewhere (queryfilling.cpp)

    /// Starts a ranked list for the caller to fill; false when the query has hits already.
    bool newResultListStart();
    bool newResultInsert(const S_key_data& key, float relevance);
    bool newResultListEnd();

    /// Lists the media that the options select. Only with the QR7MX database features.
    bool doMediaSearch();
    static bool canUseFastMediaSearch(const COptionsSearch& options, std::string_view text);

    // ---- A full-text search that goes on behind its first hits (continuedsearch.cpp)

    /// Whether a display follows the search; opens one if the database can continue it.
    bool continueSearch();
    void setContinueSearchAllowed(bool allowed) { continueSearchAllowed_ = allowed; }
    /// Takes up the hits that the found list has gained.
    void updateSearchResults();
    void searchFinished(bool flag);

    /// The one window that is told about new hits. False when another one is registered.
    bool registerBrowser(void* window);
    bool unregisterBrowser(void* window);

    // ---- Saving (queryfile.cpp, docs/formats/query-file.md)

    /// Hands out the options' string form and the text, and writes the hits to `path` unless that
    /// is empty or the search is incremental. False when the file could not be written.
    bool saveQueryObject(std::string& options, std::string& query, const std::string& path) const;
    /// Into the settings section `name` and the query file. `first` is the hit at the top of the
    /// list, if not the first one.
    bool saveQueryObject(std::string_view name, const ObjectPtr& first) const;

    /// Searches again when the file cannot be read. The empty handle when both texts are empty.
    static ObjectPtr loadQueryObject(std::string_view options, std::string_view search,
                                     const std::string& path);
    /// `first` becomes the first hit, if there is one.
    static ObjectPtr loadQueryObject(std::string_view name, ObjectPtr& first);

private:
    void readQueryAttributes(const Object& record);
    void evaluate();
    /// Makes the found list's hits the members.
    void takeResultsFromFoundList();
    const ObjectList& sortedResults();
    bool ownsCurrentDisplay() const;

    static inline std::uint32_t queryObjCnt_ = 0;

    COptionsSearch options_;
    std::string queryString_;
    bool isHistoryObject_ = false;

    /// No value until something was found; empty only while a continued search runs.
    std::optional<ObjectList> results_;
    /// By order, each built when it is first asked for.
    std::array<std::optional<ObjectList>, kEntryPointOrder + 1> sorted_;
    ResultsSortOrder sortOrder_ = kProtocolOrder;
    ObjectListSorter* sorter_ = nullptr;

    bool continueSearchAllowed_ = true;
    unsigned display_ = 0;
    void* browser_ = nullptr;
};

/// How many media of these types (see `COptionsSearch::getSearchMediaRanges`) a book has. The empty
/// name stands for the default book.
int getMediaCount(int types, std::string_view book);
int getTotalMediaCount(std::string_view book);
