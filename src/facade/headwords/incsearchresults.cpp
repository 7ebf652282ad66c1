#include "facade/headwords/incsearchresults.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "bookdb/highleveldatabase.h"
#include "facade/headwords/headwordtitles.h"
#include "facade/headwords/publishedheadwords.h"
#include "facade/headwords/userheadwords.h"
#include "search/query/searchvalues.h"
#include "storage/index/keyedfile.h"

namespace {

constexpr std::size_t kMaxTextLength = 999;

/// How many placed lines may lie outside the window before a move starts the books again at the
/// window's top. A list scrolled end to end would otherwise keep every line it passed.
constexpr std::size_t kMostPlacedOutside = 4096;

/// How many bytes of a key its head holds.
constexpr std::size_t kHeadSize = sizeof(HeadwordLine::head);

/// The order of two lines whose keys have the same head. What the head holds is not compared
/// again, and keys of up to its size are told apart without reading them.
std::strong_ordering orderOfLinesAlike(const HeadwordLine& line, const HeadwordLine& other) {
    const auto rest = [](std::string_view key) {
        return key.substr(std::min(key.size(), kHeadSize));
    };
    const bool isWhole = line.key.size() <= kHeadSize && other.key.size() <= kHeadSize;
    if (const auto order =
            isWhole ? std::strong_ordering::equal : rest(line.key) <=> rest(other.key);
        order != 0) {
        return order;
    }
    // A head holds bytes 0 past the end of a shorter key: of keys alike so far, the shorter one is
    // the other's beginning.
    if (const auto order = line.key.size() <=> other.key.size(); order != 0) return order;
    return std::tie(line.bookId, line.entryPoint, line.type) <=>
           std::tie(other.bookId, other.entryPoint, other.type);
}

/// The search form of Cyrillic letters lies above ASCII.
bool isCyrillicKey(std::string_view key) {
    return !key.empty() && static_cast<unsigned char>(key.front()) >= 0x80;
}

}  // namespace

// Each line read opens the book's table of contents; held open here, it is opened once a search or
// a move.
class IncSearchResults::OpenContents {
public:
    explicit OpenContents(const IncSearchResults& list) {
        open_.all.reserve(list.books_.size());
        for (const IncBookList& book : list.books_) {
            if (!bookid::isPublished(book.bookId())) continue;
            const Book* found = list.database_.findBook(book.bookId());
            if (found && found->hierarchy && !found->isRemoved() && found->hierarchy->open())
                open_.all.push_back(found->hierarchy.get());
        }
    }

private:
    struct Opened {
        Opened() = default;
        Opened(const Opened&) = delete;
        Opened& operator=(const Opened&) = delete;
        ~Opened() {
            for (C_KelvoBaseHierarchy* contents : all)
                contents->close();
        }
        std::vector<C_KelvoBaseHierarchy*> all;
    };
    Opened open_;
    // Made before the books are opened, as nothing reads them in between, and gone before they
    // are closed.
    SteadyBooks steady_;
};

IncSearchResults::IncSearchResults(HighLevelDataBase* database) : database_(*database) {
    // A book's list is dear to move, and there is one for each active book.
    // All books count as active while none is chosen.
    books_.reserve(static_cast<std::size_t>(std::max(database_.loadedCount(), 0)));
    for (bool more = database_.getFirstActiveLexicon(); more; more = database_.getActiveLexicon()) {
        const int id = database_.Lexicon().id;
        if (!isMultimediaEdition() || !bookid::isDefaultDatabase(id)) books_.emplace_back(id);
    }
}

bool IncSearchResults::setDesiredHierarchyType(HierarchyType type) {
    hierarchyType_ = type;
    return true;
}

void IncSearchResults::setFittingOffset(int lines) {
    if (isMultimediaEdition()) fittingOffset_ = std::max(lines, 0);
}

bool IncSearchResults::showsWordList() const {
    return hierarchyType_ == kFirstWordList && isMultimediaEdition();
}

int IncSearchResults::getTotalEntriesCnt() {
    return databaseFactory()->getTotalIncrementalEntriesCnt();
}

std::size_t IncSearchResults::loadedLineCount() const {
    std::size_t lines = 0;
    for (const IncBookList& book : books_)
        lines += book.ahead().size() + book.behind().size();
    return lines;
}

int IncSearchResults::getKeyData(S_key_data& key, unsigned line, std::string* text) const {
    if (line == 0 || line > window_.size()) return -1;
    const HeadwordLine& found = lineInView(line - 1);
    key.flags = found.type;
    key.info = found.bookId;
    key.value = found.entryPoint;
    if (text) *text = found.key;
    return 0;
}

std::string_view IncSearchResults::storedTitle(unsigned line) const {
    if (line == 0 || line > window_.size()) return {};
    return lineInView(line - 1).title;
}

int IncSearchResults::search(std::string_view text, unsigned lines) {
    realSearchString_.clear();
    if (lines == 0 || books_.empty()) return 0;

    windowSize_ = lines;
    realSearchString_ =
        text.substr(0, std::min(text.find(C_search_values::kOptionsSeparator), kMaxTextLength));
    return searchAt(C_UCS_UTF::normWord(realSearchString_, kNormIndexKey, kCharBook));
}

int IncSearchResults::lemmatizerSearch(std::string_view text) {
    isLemmatizer_ = true;
    return search(text, 1);
}

int IncSearchResults::zunfexFastSearch(std::string_view text, bool lemmatizer) {
    isFastDictionary_ = true;
    isLemmatizer_ = lemmatizer;
    return search(text, 1);
}

int IncSearchResults::searchAt(const std::string& key) {
    const OpenContents open(*this);
    const std::optional<KeptHeadwordLine> restored = takeRestoredLine();
    startBooks(restored ? restored->key : key);

    if (showsFirstMatchOnly()) {
        for (IncBookList& book : books_)
            book.loadFirstMatch();
    } else {
        placeUpTo(windowSize_ - 1);
        if (order_.empty()) moveBackward(1);
    }
    if (restored) moveTopTo(restored->line());
    mergeBookEntryLists();

    fittingResultIndex_ = -1;
    if (!restored && !showsFirstMatchOnly()) applyFittingOffset();
    return static_cast<int>(std::min(windowSize_, totalResultCount()));
}

// The entry point comes without its book, so a book that has an entry right there is preferred.
std::optional<KeptHeadwordLine> IncSearchResults::takeRestoredLine() const {
    const std::uint32_t entryPoint = std::exchange(firstEntryInSearchResults_, 0);
    if (entryPoint == 0) return std::nullopt;

    std::optional<KeptHeadwordLine> nearest;
    for (const IncBookList& book : books_) {
        if (!bookid::isPublished(book.bookId())) continue;
        auto line = publishedHeadwordAt(database_, book.bookId(), hierarchyType_, entryPoint);
        if (line && line->entryPoint == entryPoint) return line;
        if (!nearest) nearest = std::move(line);
    }
    return nearest;
}

void IncSearchResults::startBooks(const std::string& key) {
    forgetOrder();
    const bool onlyLocalUserBooks = books_.size() > 1 && isCyrillicKey(key);
    for (IncBookList& book : books_) {
        const bool takesPart = !onlyLocalUserBooks || bookid::isLocalUserBook(book.bookId());
        book.initialize(takesPart ? openSource(book.bookId(), key) : nullptr);
    }
}

void IncSearchResults::forgetOrder() {
    order_.clear();
    top_ = 0;
    forward_ = backward_ = {};
    aheadHeads_.isCurrent = behindHeads_.isCurrent = false;
}

// The books that took part in the search take part again; lines above the top are read anew
// when the list moves up to them. The top line is kept apart, as its source goes.
void IncSearchResults::startAgainAtTop() {
    if (!placeUpTo(0)) return;
    const KeptHeadwordLine top(lineAtTop());
    forgetOrder();
    for (IncBookList& book : books_)
        book.initialize(book.hasSource() ? openSource(book.bookId(), top.key) : nullptr);
    moveTopTo(top.line());
}

// Lines of the same key may come before the one wanted.
void IncSearchResults::moveTopTo(const HeadwordLine& line) {
    while (placeUpTo(0) && lineAtTop() < line)
        moveTopForward();
}

std::unique_ptr<HeadwordSource> IncSearchResults::openSource(int bookId,
                                                             const std::string& key) const {
    if (bookid::isPublished(bookId)) {
        const Book* book = bookWithKeyIndex(bookId);
        if (!book) return nullptr;
        return openPublishedHeadwords(database_, *book, hierarchyType_, key);
    }
    C_LexDescription::IndexFileIterator index;
    if (!database_.FindIndexFile(index, bookId, kKeyIndex)) return nullptr;
    std::string indexPath = C_LexDescription::getExistingFileName(index->name);
    const bool isLeftOut =
        isMultimediaEdition() ? showsWordList() : isLemmatizer_ && !isFastDictionary_;
    return isLeftOut ? nullptr : openUserHeadwords(std::move(indexPath), bookId, key);
}

// Once open, the key index stays with the book, and its list of files is not read again.
const IncSearchResults::Book* IncSearchResults::bookWithKeyIndex(int bookId) const {
    Book* book = database_.findBook(bookId);
    if (!book) return nullptr;
    return book->openKeyIndex.file || C_LexDescription::keptKeyIndex(*book) ? book : nullptr;
}

void IncSearchResults::applyFittingOffset() {
    if (fittingOffset_ == 0 || window_.empty()) return;
    // The move may start the books again.
    const KeptHeadwordLine searched(lineInView(0));
    moveBy(-fittingOffset_);
    std::size_t index = 0;
    while (index < window_.size() && lineInView(index) != searched.line())
        ++index;
    fittingResultIndex_ = static_cast<int>(index);
}

std::size_t IncSearchResults::Streak::readSize(std::size_t book, std::size_t wanted) const {
    return book == book_ ? std::clamp<std::size_t>(length_, 1, wanted) : 1;
}

void IncSearchResults::Streak::count(std::size_t book) {
    length_ = book == book_ ? length_ + 1 : 1;
    book_ = book;
}

bool IncSearchResults::placeUpTo(std::size_t position) {
    while (order_.size() <= top_ + position) {
        const std::size_t first = placeFirst<true>(top_ + position + 1 - order_.size());
        if (first == books_.size()) return false;
        order_.push_back(first);
    }
    return true;
}

bool IncSearchResults::placeInFront(std::size_t wanted) {
    const std::size_t last = placeFirst<false>(wanted);
    if (last == books_.size()) return false;
    order_.push_front(last);
    ++top_;
    return true;
}

// Each book is asked for its next line once a line of its own has been placed, and the books that
// have one wait in the order of those lines. Of equal lines, the first book's comes first.
template <bool isForward>
std::size_t IncSearchResults::placeFirst(std::size_t wanted) {
    Heads& heads = isForward ? aheadHeads_ : behindHeads_;
    Streak& streak = isForward ? forward_ : backward_;
    const auto hasMore = [](const IncBookList& book) {
        return isForward ? book.hasMoreAhead() : book.hasMoreBehind();
    };
    const auto lineOf = [this](std::size_t book) -> const HeadwordLine& {
        return isForward ? books_[book].nextLoaded() : books_[book].previousLoaded();
    };
    const auto entryOf = [&](std::size_t book) {
        return Heads::Entry{lineOf(book).keyHead(), book};
    };
    // Whether the one line is placed after the other. The lines themselves are looked at only
    // where their heads are equal.
    const auto comesLater = [&](const Heads::Entry& entry, const Heads::Entry& other) {
        if (entry.head != other.head)
            return isForward ? other.head < entry.head : entry.head < other.head;
        const auto order = orderOfLinesAlike(lineOf(entry.book), lineOf(other.book));
        if (order == 0) return other.book < entry.book;
        return isForward ? order > 0 : order < 0;
    };
    // A book that is the only one left gives all that are wanted.
    const auto ask = [&](std::size_t book, bool isAlone) {
        IncBookList& list = books_[book];
        const bool had = hasMore(list);
        const std::size_t count = isAlone ? wanted : streak.readSize(book, wanted);
        const bool hasLine = (isForward ? list.nextUnplaced(count) : list.previousUnplaced(count));
        heads.withMore += static_cast<std::size_t>(hasMore(list)) - had;
        return hasLine;
    };

    std::vector<Heads::Entry>& waiting = heads.waiting;
    if (!heads.isCurrent) {
        heads.withMore = std::ranges::count_if(books_, hasMore);
        const bool isAlone = heads.withMore == 1;
        waiting.clear();
        waiting.reserve(books_.size());
        for (std::size_t book = 0; book < books_.size(); ++book) {
            if (ask(book, isAlone)) waiting.push_back(entryOf(book));
        }
        std::ranges::sort(waiting, comesLater);
        heads.isCurrent = true;
    } else if (heads.asked < books_.size()) {
        if (ask(heads.asked, heads.withMore == 1)) {
            const Heads::Entry entry = entryOf(heads.asked);
            waiting.insert(std::ranges::upper_bound(waiting, entry, comesLater), entry);
        }
    }
    heads.asked = -1;
    if (waiting.empty()) return books_.size();

    const std::size_t first = waiting.back().book;
    waiting.pop_back();
    IncBookList& list = books_[first];
    const bool had = hasMore(list);
    if constexpr (isForward) {
        list.placeNext();
    } else {
        list.placePrevious();
    }
    heads.withMore += static_cast<std::size_t>(hasMore(list)) - had;
    streak.count(first);
    heads.asked = first;
    return first;
}

const HeadwordLine& IncSearchResults::lineAtTop() const {
    return books_[order_[top_]].ahead().front();
}

void IncSearchResults::moveTopForward() {
    books_[order_[top_++]].moveFirstEntryForward();
}

// The last line stays in view.
void IncSearchResults::moveForward(std::size_t lines) {
    placeUpTo(lines);
    for (; lines > 0 && placeUpTo(1); --lines)
        moveTopForward();
}

void IncSearchResults::moveBackward(std::size_t lines) {
    for (; lines > 0 && (top_ > 0 || placeInFront(lines)); --lines)
        books_[order_[--top_]].moveFirstEntryBackward();
}

void IncSearchResults::moveBy(int lines) {
    const OpenContents open(*this);
    std::size_t distance = std::abs(std::int64_t{lines});
    if (books_.size() > 1)
        distance = std::min<std::size_t>(distance, std::max(windowSize_ - 1, 1u));
    if (lines < 0) {
        moveBackward(distance);
    } else {
        moveForward(distance);
    }
    if (order_.size() > windowSize_ + kMostPlacedOutside) startAgainAtTop();
    mergeBookEntryLists();
}

// Every book was asked for its next line when the last line was placed, so each one's first line
// from the top on is loaded where it has one: the scroll bar and jumps measure by it.
void IncSearchResults::mergeBookEntryLists() {
    // How many of each book's placed lines below the top are in the window so far.
    std::vector<std::size_t>& taken = takenOfBook_;
    taken.assign(books_.size(), 0);
    window_.clear();
    window_.reserve(windowSize_);
    if (!showsFirstMatchOnly() && windowSize_ > 0) placeUpTo(windowSize_ - 1);
    for (std::size_t line = 0;
         (showsFirstMatchOnly() || window_.size() < windowSize_) && placeUpTo(line); ++line) {
        const std::size_t book = order_[top_ + line];
        window_.push_back({book, taken[book]++});
    }
}
