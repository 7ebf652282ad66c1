#include "app/search/searchcontroller.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QKeyEvent>
#include <QMenu>

#include "app/articles/articletabs.h"
#include "app/search/bookbar.h"
#include "app/search/fieldform.h"
#include "app/search/hitlist.h"
#include "app/search/installedbooks.h"
#include "app/search/querytext.h"
#include "app/search/searchbar.h"
#include "app/search/searchline.h"
#include "app/window/mainmenus.h"
#include "base/encoding/utfutils.h"
#include "bookdb/tables/booktableslist.h"
#include "config/options/optionssearch.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "objects/stored/searchrescollection.h"
#include "protocol/localdatabaseprot.h"

namespace {

/// An empty text would find nothing. No key comes before this one.
constexpr char kStartOfAlphabet[] = "0";

/// Each has to be read, at every keystroke.
constexpr int kHeadwordsCompared = 200;

/// Where none of those is spelt as typed, so many rows of the alphabetical list are looked at for
/// the entries that are. More of one headword are seldom installed.
constexpr int kAlphabetRowsCompared = 100;

/// How long typing has to rest before its query counts as run.
constexpr std::chrono::milliseconds kTypingPause{1000};

/// The text is in the books' encoding.
ObjectPtr runQuery(std::string_view text, const COptionsSearch& options) {
    return QueryObject::query(text, options, /*run=*/true, /*textIsEncoded=*/true,
                              /*allowRussianKeyboard=*/true, /*fromHistory=*/false);
}

/// The alphabetical list of the same books.
COptionsSearch alphabetOf(const COptionsSearch& options) {
    COptionsSearch alphabet;
    alphabet.setIncrementalSearch(true);
    alphabet.setSearchRange(options.getSearchRange());
    alphabet.setCurrentBook(options.getCurrentBook());
    return alphabet;
}

/// Whether the hits were found by their text, not by their headword.
bool hasFoundText(const QueryObject& query) {
    return !query.isIncrementalSearchResult() && query.isFulltextSearchResult(0);
}

/// The entries of the alphabetical list of the query's books that are spelt as `wanted`, a title
/// in the form of index keys. Its rows bring their titles, so that none has to be built.
std::vector<ObjectPtr> speltAlike(const QueryObject& query, const std::string& wanted) {
    COptionsSearch options = alphabetOf(query.searchOptions());
    options.setIncrementalExpectedResults(kAlphabetRowsCompared);
    const ObjectPtr alphabet = runQuery(std::string(query.getQueryString()), options);
    if (!alphabet) return {};

    // The list begins at the text, in the order of index keys: past the rows that begin with the
    // text, none can be spelt as it is.
    std::vector<ObjectPtr> rows;
    for (const ObjectPtr& row : alphabet.as<QueryObject>()->queryResults()) {
        if (!row.getSearchResult()) continue;
        const std::string key = UtfUtils::normUTFWord(UtfUtils::normalizeUTFText(
            UtfUtils::removeTitleContext(listedTitle(row)), kPlainTitleFlags));
        if (key < wanted) continue;
        if (!key.starts_with(wanted)) break;
        if (key == wanted) rows.push_back(row);
    }
    return rows;
}

/// The first hit that is one of the entries spelt as `wanted`, wherever it stands. The hits of a
/// search by headword come book by book, each book's in the order of its entries, so the one spelt
/// as typed may lie far behind many that only begin so.
std::optional<int> firstSpeltAlike(QueryObject& query, const std::string& wanted) {
    const std::vector<ObjectPtr> rows = speltAlike(query, wanted);
    if (rows.empty()) return std::nullopt;
    const ObjectList& hits = query.queryResults();
    for (int index = 0; index < query.queryResultsCnt(); ++index) {
        const S_result* hit = hits[index].getSearchResult();
        // By book and entry point, which builds neither.
        const auto isHit = [hit](const ObjectPtr& row) { return *row.getSearchResult() == *hit; };
        if (hit && std::ranges::any_of(rows, isHit)) return index;
    }
    return std::nullopt;
}

/// The hit that is spelt as the text is, else the first that begins so, else the first of all.
int bestHeadword(QueryObject& query, std::string_view text) {
    const std::string wanted = UtfUtils::normUCS1Word(text);
    if (wanted.empty() || query.isIncrementalSearchResult()) return 0;

    std::optional<int> longer;
    for (int index = 0; index < std::min(query.queryResultsCnt(), kHeadwordsCompared); ++index) {
        const std::string key = UtfUtils::normUTFWord(objectUTFTitle(query.queryResults()[index]));
        if (key == wanted) return index;
        if (!longer && key.starts_with(wanted)) longer = index;
    }
    if (const std::optional<int> spelt = firstSpeltAlike(query, wanted)) return *spelt;
    return longer.value_or(0);
}

/// What to mark in an entry that the query has found. A headword needs no marking.
std::string textToMark(const QueryObject& query) {
    if (!hasFoundText(query)) return {};
    const std::string text(query.getQueryString());
    return query.searchOptions().isTruncatedSearch() ? truncatedQuery(text) : text;
}

}  // namespace

SearchController::SearchController(SearchBar& bar, FieldForm& fields, BookBar& books, HitList& hits,
                                   ArticleTabs& tabs)
    : bar_(bar), fields_(fields), books_(books), hits_(hits), tabs_(tabs) {
    pause_.setSingleShot(true);
    pause_.setInterval(kTypingPause);
    connect(&pause_, &QTimer::timeout, this, &SearchController::keepListed);

    connect(&bar, &SearchBar::changed, this, &SearchController::run);
    connect(&bar, &SearchBar::rangeChanged, this, [this] {
        rangeChanged();
        keepListed();
    });
    connect(&bar.fieldSwitch(), &QAction::toggled, this, &SearchController::showFieldForm);
    // A switch runs the search as it is meant; the search has run by the time this comes.
    for (QAction* switched : bar.switches())
        connect(switched, &QAction::toggled, this, &SearchController::keepListed);
    hits.setKeySource(&bar.line());
    connect(&bar.line(), &SearchLine::listKeyPressed, &hits, &HitList::keyPressEvent);
    connect(&fields, &FieldForm::changed, this, &SearchController::run);
    connect(&hits, &HitList::activated, this, &SearchController::open);

    connect(&books, &BookBar::deskChanged, this, [this] {
        bar_.selectDesk();
        rangeChanged();
    });
}

void SearchController::addCommands(const MainMenus& menus) {
    using enum MainMenus::Menu;
    menus.add(
        kSearch, tr("Zur &Suchzeile"), [this] { beginTyping(); }, Qt::CTRL | Qt::Key_L);
    menus.add(
        kSearch, tr("&Letzte Suchbegriffe …"), [this] { bar_.line().showRecentTerms(); },
        Qt::ALT | Qt::Key_Down);
    menus.addSeparator(kSearch);
    menus.menu(kSearch).addActions(bar_.switches());
    menus.menu(kBooks).addMenu(&books_.menu());
}

std::string SearchController::typedQuery() const {
    const std::string text = typedBytes(bar_.line().text());
    return bar_.options().isPhraseSearch() ? phraseQuery(text) : text;
}

std::string SearchController::encodedQuery() const {
    return ::encodedQuery(bar_.line().text(), bar_.options().isPhraseSearch());
}

COptionsSearch SearchController::effectiveOptions() const {
    COptionsSearch options = bar_.options();
    const bool restricted = bar_.fieldSwitch().isChecked() && fields_.restrict(options);
    if (!restricted && encodedQuery().empty()) return alphabetOf(options);

    if (options.isPhraseSearch()) options.setFullTextSearch(true);
    // A phrase is meant word for word.
    if (typedQuery().find('"') != std::string::npos) options.setTruncatedSearch(false);
    // The alphabetical list knows none of these.
    options.setIncrementalSearch(!restricted && !options.isFullTextSearch() &&
                                 !options.isCaseSensitiveSearch() && !options.isPhoneticSearch());
    return options;
}

void SearchController::run() {
    const std::string text = typedQuery();
    const COptionsSearch options = effectiveOptions();
    const std::string encoded = encodedQuery();
    const bool listsAll = encoded.empty() && options.isIncrementalSearch();
    // Characters that no book holds, such as those of Chinese or Korean, are left out of the
    // query. Where there was nothing else, nothing is found: the list of all headwords would look
    // as if nothing had been typed.
    const QString& typed = bar_.line().text();
    if (listsAll && !typed.trimmed().isEmpty() && ::encodedQuery(typed, false).empty()) {
        unsaved_ = {};
        return hits_.showNote(reasonForNoHits());
    }
    const ObjectPtr query = runQuery(listsAll ? kStartOfAlphabet : encoded, options);
    if (!query) {
        unsaved_ = {};
        return hits_.showNote(reasonForNoHits());
    }

    list(query);
    if (hasFoundText(*query.as<QueryObject>())) return;
    int line = bestHeadword(*query.as<QueryObject>(), text);
    int matchLength = 0;
    DatabaseSearchInterface::incrementalSearchInQueryResults(text, query, matchLength, line, line);
    hits_.showMatch(line, matchLength);
}

QString SearchController::reasonForNoHits() const {
    if (installedBooks().empty()) return tr("Es ist noch kein Buch installiert.");
    if (bar_.options().getSearchRange() == kRangeDesk &&
        BookTablesList::bookTablesList()->getDesk()->isEmpty())
        return tr("Auf dem Schreibtisch liegt kein Buch.");
    return tr("Nichts gefunden.");
}

void SearchController::searchFor(const QString& text) {
    if (bar_.line().text() == text) run();
    bar_.line().setText(text);
    keepListed();
    beginTyping();
}

void SearchController::beginTyping() {
    bar_.line().setFocus();
    bar_.line().selectAll();
}

bool SearchController::showResults(const ObjectPtr& results) {
    if (results.isEmpty()) {
        unsaved_ = {};
        hits_.showNote(reasonForNoHits());
        return true;
    }
    if (!results.as<QueryObject>()) return false;
    list(results);
    keepListed();
    return true;
}

void SearchController::list(const ObjectPtr& query) {
    hits_.showQuery(query);
    unsaved_ = hits_.isAlphabetical() ? ObjectPtr() : query;
    pause_.start();
}

void SearchController::keepListed() {
    pause_.stop();
    if (!unsaved_) return;
    if (SearchResCollection* searches = theGlobalSearchResult()) searches->add(unsaved_);
    unsaved_ = {};
}

void SearchController::open(const ObjectPtr& hit, bool inNewTab) {
    keepListed();
    const std::string text = textToMark(*hits_.query().as<QueryObject>());
    bar_.line().rememberTerm();
    // The next word can be typed right away.
    if (bar_.line().hasFocus()) bar_.line().selectAll();
    if (inNewTab) {
        tabs_.browseInNewTab(hit, text);
    } else {
        DatabaseSearchInterface::browse(hit, text);
    }
}

ObjectPtr SearchController::firstHeadword() const {
    COptionsSearch options = alphabetOf(bar_.options());
    options.setIncrementalExpectedResults(1);
    options.setWholeSpecials(false);
    const ObjectPtr query = runQuery("a", options);
    return query ? query.as<QueryObject>()->queryResults()[0] : ObjectPtr();
}

void SearchController::booksChanged() {
    books_.rebuild();
    bar_.listBooks();
    hits_.showNote({});
    hits_.reformat();
    rangeChanged();
}

void SearchController::showFieldForm(bool shown) {
    if (!shown) bar_.setFocus();
    fields_.setVisible(shown);
    rangeChanged();
    if (shown) fields_.focusField();
}

void SearchController::rangeChanged() {
    if (bar_.fieldSwitch().isChecked()) {
        std::vector<SearchField> fields;
        std::vector<SearchField> values;
        LocalDatabaseProt::setSearchRange(bar_.options().getSearchRange(), bar_.options());
        LocalDatabaseProt::getAllFieldsForActiveDatabases(fields, values);
        fields_.setFields(std::move(fields), std::move(values));
    }
    run();
}
