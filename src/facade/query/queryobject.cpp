/*
 * Creates queries, runs them and hands out their hits. query() writes text and options into a
 * record, makeObject() turns that into an object, and the constructor reads both back. evaluate()
 * searches only while results_ has no value. The found list holds the raw hits with their
 * relevance and kind, results_ the objects made for them, so a change to the found list needs
 * takeResultsFromFoundList() to become visible.
 */
#include "facade/query/queryobject.h"

#include <algorithm>

#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/messages/appstrings.h"
#include "base/util/numbers.h"
#include "facade/headwords/incsearchresults.h"
#include "facade/localdatabasecallback.h"
#include "facade/query/hitobjects.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "search/query/searchvalues.h"

namespace {

std::string encodedText(std::string_view typed, bool allowRussianKeyboard) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    // Without a callback the keyboard state is unknown, and the text is converted as ordinary ANSI
    // text.
    const bool isRussian = allowRussianKeyboard && callback && callback->isRussiaKeyboardActive();
    return isRussian ? UtfUtils::ansi2utfRussian(typed) : UtfUtils::ansi2utf(typed);
}

Object makeQueryRecord(std::uint32_t number, std::string text, const COptionsSearch& options) {
    // The rest of a pasted text must not pass for further attributes.
    std::ranges::replace(text, '\n', ' ');
    std::string optionsText;
    options.writeOptionsToString(&optionsText);

    std::string record = "ObjectID=" + upperHexId(number) + "@.QUERY\n";
    record += "Type=Document\nDocumentType=collection\n";
    record.append("CollectionType=").append(QueryObject::rsQueryObject).append("\n");
    record.append(QueryObject::rsQueryStringEq).append(text).append("\n");
    record += "KELVOType=SEARCHRESULT\n";
    record.append(QueryObject::rsOptionsEq).append(optionsText).append("\n");
    return RString(std::move(record));
}

/// The message with the count in the place of its "%d", or behind it.
std::string withCount(std::string message, int count) {
    constexpr std::string_view kPlaceholder = "%d";
    // Without a placeholder find() gives npos, which min() turns into the end of the message, so
    // replace() appends. With 12, "%d hits" becomes "12 hits" and "Hits: " becomes "Hits: 12".
    const std::size_t at = std::min(message.find(kPlaceholder), message.size());
    return message.replace(at, kPlaceholder.size(), std::to_string(count));
}

}  // namespace

// Each call uses up a number for the ObjectID, even when the search then finds nothing.
ObjectPtr QueryObject::query(std::string_view text, const COptionsSearch& options, bool run,
                             bool textIsEncoded, bool allowRussianKeyboard, bool fromHistory) {
    // A book whose table of contents could not be read has no headwords to give, but the other
    // books and its full text still answer.
    const Object record = makeQueryRecord(
        ++queryObjCnt_, textIsEncoded ? std::string(text) : encodedText(text, allowRussianKeyboard),
        options);
    ObjectPtr handle = makeObject(record, LocalDatabaseProt::GetProtocol());
    QueryObject* query = handle.as<QueryObject>();
    if (!query) return {};
    query->isHistoryObject_ = fromHistory;
    if (!run) return handle;

    query->evaluate();
    // evaluate() drops an empty result unless a continued search is running, so a query still
    // waiting for its first hits does get a handle.
    if (!query->results_) return {};

    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    // The search has already run within the last result. Afterwards the query takes on the range
    // of that earlier query, so its options name a range that does not depend on what was selected
    // at the time.
    if (callback && options.getSearchRange() == kRangeLastResult) {
        const ObjectPtr earlier = callback->getSelectedSearchRangeResult();
        if (const auto* earlierQuery = earlier.as<QueryCollection>()) {
            query->options_.setSearchRange(earlierQuery->searchOptions().getSearchRange());
        }
    }
    return handle;
}

// The attributes are read here because a virtual call from the base constructor would not reach
// this class.
QueryObject::QueryObject(const Object& record) : QueryCollection(record) {
    readQueryAttributes(record);
}

QueryObject::~QueryObject() {
    // Only the owner closes the display, so a query that goes away leaves another one's running.
    if (ownsCurrentDisplay()) LocalDatabaseCallback::instance()->destroyFulltextSearchDisplay();
}

void QueryObject::updateAttributes(const Object& record) {
    QueryCollection::updateAttributes(record);
    readQueryAttributes(record);
}

void QueryObject::readQueryAttributes(const Object& record) {
    options_.readOptionsFromString(record.field(rsOptionsEq));
    queryString_ = record.field(rsQueryStringEq);
}

std::string QueryObject::getOptionsString() const {
    std::string text;
    options_.writeOptionsToString(&text);
    return text;
}

void QueryObject::evaluate() {
    if (results_) return;
    results_ = retrieveFromMultipleProtocols(
        this, OpenMode::KEY_QUERY,
        queryString_ + C_search_values::kOptionsSeparator + getOptionsString());

    // The options may not ask for full text although the search became one, so the found list is
    // consulted too.
    const bool isFullText =
        options_.isFullTextSearch() || (foundList() && foundList()->isFullTextSearch());
    // continueSearch() can open a display, so it stands last and is called only when the other
    // conditions hold.
    const bool goesOn = !options_.isIncrementalSearch() &&
                        options_.getSearchRange() != kRangeCurrentEntry && isFullText &&
                        continueSearch();
    // Dropping the empty list makes "nothing found" the same state as "not searched yet".
    if (!goesOn && results_->empty()) results_.reset();
}

const ObjectList& QueryObject::queryResults() {
    // Static, because callers get a reference that must outlive this call.
    static const ObjectList kNone;
    evaluate();
    if (!results_) return kNone;
    return results_->empty() || sortOrder_ == kProtocolOrder ? *results_ : sortedResults();
}

RString QueryObject::queryResultTitle(int index) {
    const ObjectPtr& hit = queryResults()[index];
    return hit ? hit->Title() : RString();
}

ObjectList QueryObject::myChildren() {
    // A list that is not empty proves that results_ has a value, which is then returned without
    // the sorting.
    return queryResults().empty() ? ObjectList() : *results_;
}

ObjectList QueryObject::myParents() {
    // Listing anything replaces a collection's found list, and the hits still need theirs.
    std::shared_ptr<C_result_list> hits = foundList();
    ObjectList parents = retrieveFromNativeProtocol(this, OpenMode::PARENTS);
    setFoundList(std::move(hits));
    return parents;
}

// Does not search: before the first evaluation the caption is just the quoted text. For "Haus"
// with the field title "Text" it is "Haus Text" in quotes, followed by the message with the count.
// A Russian text is left out, so its caption is the message alone, or empty.
RString QueryObject::Title() {
    const bool isRussian = isRussianUTFString(queryString_);
    std::string caption;
    if (!isRussian) {
        const std::string& field = options_.getFieldTitleString();
        caption = '"' + queryString_ + (field.empty() ? "" : ' ' + UtfUtils::ansi2utf(field)) + '"';
    }
    if (!results_) return caption;

    const DatabaseFactory& edition = *databaseFactory();
    const unsigned message = isRussian ? edition.getIDS_FOUND_RUSSIAN() : edition.getIDS_FOUND();
    return caption + withCount(loadString(static_cast<int>(message)), queryResultsCnt());
}

IncSearchResults* QueryObject::incrementalList() const {
    // Null both without a found list and for one of another kind.
    return dynamic_cast<IncSearchResults*>(foundList().get());
}

bool QueryObject::isImplicitSearch() const {
    return foundList() && foundList()->isImplicitSearch();
}

bool QueryObject::isRelevanceSearchResult() const {
    return foundList() && foundList()->isRelevanceSearch();
}

bool QueryObject::isFulltextSearchResult(int /*index*/) const {
    if (options_.isZunfexFastSearch()) return false;
    // In an implicit search the options do not tell what was searched, so the found list decides.
    // isImplicitSearch() is true only when there is one.
    return isImplicitSearch() ? foundList()->isFullTextSearch() : options_.isFullTextSearch();
}

bool QueryObject::isWordListResults() const {
    const IncSearchResults* list = incrementalList();
    return list && list->totalResultCount() > 0 &&
           list->getHierarchyType() == IncSearchResults::kFirstWordList;
}

int QueryObject::getNormalizedRelevance(int index) const {
    if (!isRelevanceSearchResult()) return -1;
    // The found list counts from 1, so index 0 asks for its hit 1.
    return C_result_list::integerRelevance(
        foundList()->getNormalizedRelevance(static_cast<unsigned>(index) + 1));
}

void QueryObject::getWordPositions(std::vector<int>& positions, const ObjectPtr& object) const {
    // An object that carries no search result leaves the positions as they were.
    const S_result* hit = object.getSearchResult();
    if (hit && foundList()) foundList()->getWordPositions(positions, *hit);
}

std::string QueryObject::getRealIncrementalSearchString() const {
    const IncSearchResults* list = incrementalList();
    return list ? list->getRealSearchString() : std::string();
}

int QueryObject::scrollInIncrementalList(int lines, bool absolute) {
    IncSearchResults* list = incrementalList();
    if (!list) return 0;
    const int scrolled = list->scroll(lines, absolute);
    // The list now shows other lines, so the objects are made anew; a scroll of 0 keeps the
    // present ones.
    if (scrolled != 0) takeResultsFromFoundList();
    return scrolled;
}

void QueryObject::takeResultsFromFoundList() {
    // Gives results_ a value even for a list without hits, which keeps evaluate() from searching
    // again.
    results_ = objectsOfList(foundList());
}
