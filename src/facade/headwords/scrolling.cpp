// The headwords are never counted. Jumps and the scroll bar measure in entry points instead, which
// are offsets into a book's text.

#include <algorithm>
#include <cstdlib>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "facade/headwords/headwordtitles.h"
#include "facade/headwords/incsearchresults.h"

namespace {

using Contents = C_KelvoBaseHierarchy;

/// The length of an average entry.
constexpr std::int64_t kEntryPointsPerLine = 517;

constexpr std::size_t kMaxTitleLength = 999;
constexpr char kFirstKey[] = "A";
constexpr char kLastKey[] = "ZZZ";
constexpr int kLetters = 26;

constexpr std::uint32_t kFirstWordListSize = 820000000;
constexpr std::uint32_t kSecondWordListSize = 1000000000;

/// This close to either end of the scroll range, a word list goes to that end.
constexpr int kWordListMargin = 10;

// Nonzero only for a book whose contents are Tesmar3. getScrollPos takes 0 as a sign to measure
// from another start.
std::uint32_t offsetOf(const LexiconSingleFileDescription& book) {
    return book.hierarchy && book.hierarchy->isTesmar3() ? Contents::tesmar3Offset() : 0;
}

std::uint32_t wordListStartOf(const LexiconSingleFileDescription& book) {
    return book.hierarchy ? book.hierarchy->additionLimit() : 0;
}

// Stops at 0 where plain unsigned subtraction would wrap: from 10 to 4 is 0, not 4294967290.
std::uint32_t distance(std::uint32_t from, std::uint32_t to) {
    return to > from ? to - from : 0;
}

// Entry points per scroll step, rounded down. It is 0 where the span is shorter than the scroll
// range, so test it before dividing by it.
std::uint32_t wordListUnit() {
    return distance(databaseFactory()->minWordListEntrpt(),
                    databaseFactory()->maxWordListEntrpt()) /
           IncSearchResults::kScrollRange;
}

/// The stored title of the nearest headword at or before the entry point.
std::optional<std::string> titleAtOrBefore(const Contents& contents, std::uint32_t entryPoint) {
    while (entryPoint > 0) {
        const HierarchyNode node =
            contents.findDocumentNode(entryPoint, Contents::kExactOrPrevious);
        const std::uint32_t found = contents.getVirtualEntrpt(node);
        if (!node || found <= contents.additionLimit()) break;
        if (!isOutsideTitleOrder(contents.getInternalFlags(node)) &&
            !contents.isForbiddenEntry(node)) {
            return contents.getTitle(node);
        }
        // Steps below both the entry point asked for and the one found, so the loop must end even
        // if the document found lies later: 500 with 480 found goes on at 479, with 510 found at
        // 499. Neither is 0 here, so nothing wraps.
        entryPoint = std::min(entryPoint, found) - 1;
    }
    return std::nullopt;
}

// Z gives 25/26 of the range, so the far end is never reported. An empty key or one beginning with
// a non-ASCII byte counts as A, whether or not char is signed.
int positionOfInitial(std::string_view key) {
    const char initial = key.empty() ? 'A' : key.front();
    const bool isAscii = static_cast<unsigned char>(initial) < 0x80;
    const int letter = isAscii ? std::clamp(initial, 'A', 'Z') - 'A' : 0;
    return IncSearchResults::kScrollRange * letter / kLetters;
}

}  // namespace

int IncSearchResults::scroll(int amount, bool absolute) {
    if (showsFirstMatchOnly() || windowSize_ == 0) return static_cast<int>(totalResultCount());
    if (absolute) return moveTo(placeOfPosition(std::clamp(amount, 0, kScrollRange)));
    // With a window of 20 lines, 39 lines are still walked one by one and 40 are estimated. The
    // amount is widened first because the absolute value of the smallest int does not fit an int.
    if (std::abs(std::int64_t{amount}) >= 2 * std::int64_t{windowSize_}) return jumpBy(amount);
    moveBy(amount);
    return amount;
}

int IncSearchResults::jumpBy(int lines) {
    const Place place = placeOfJump(lines);
    // The estimate is taken only if its key lies strictly beyond the first line in view in the
    // direction asked for; otherwise a jump could stand still or run backward.
    const bool leadsOn = window_.empty() || (lines > 0 ? place.key > lineInView(0).key
                                                       : place.key < lineInView(0).key);
    if (leadsOn) return moveTo(place);

    // Where the measuring book has few headwords, the estimate is no better than a page.
    const int page = static_cast<int>(windowSize_);
    moveBy(lines > 0 ? page : -page);
    return static_cast<int>(totalResultCount());
}

int IncSearchResults::moveTo(const Place& place) {
    realSearchString_ = place.text;
    return searchAt(place.key);
}

// Without a title, the place is that of the first key, so a target before all headwords leads to
// the start of the list.
IncSearchResults::Place IncSearchResults::Place::ofTitle(const Contents& contents,
                                                         const std::optional<std::string>& title) {
    if (!title) return ofKey(kFirstKey);
    return {normalizeTitle(contents, *title, kNormIndexKey | kNormFirstWordOnly, kMaxTitleLength),
            normalizeTitle(contents, *title, kNormIndexKey, kMaxTitleLength)};
}

IncSearchResults::Place IncSearchResults::placeOfJump(int lines) const {
    const IncBookList* list = scrollBook();
    const Book* book = list ? database_.findBook(list->bookId()) : nullptr;
    if (!book || !book->hierarchy) return Place::ofKey(lines > 0 ? kLastKey : kFirstKey);

    const std::int64_t end = std::int64_t{offsetOf(*book)} + getIncrementalSize(*book);
    // With no line ahead the list stands at its end, so a backward jump is measured from there.
    const std::int64_t current = list->ahead().empty() ? end : list->ahead().front().entryPoint;
    // From 100000, 40 lines on is 120680. Going 300 lines back gives -55100, which is held at 0,
    // where titleAtOrBefore finds nothing and the jump goes to the first key. The sum is signed
    // and 64 bits wide for this reason.
    const std::int64_t target =
        std::clamp<std::int64_t>(current + kEntryPointsPerLine * lines, 0, end);

    const OpenHierarchy open(*book->hierarchy);
    return Place::ofTitle(*book->hierarchy,
                          titleAtOrBefore(*book->hierarchy, static_cast<std::uint32_t>(target)));
}

IncSearchResults::Place IncSearchResults::placeOfPosition(int position) const {
    const IncBookList* list = scrollBook();
    const Book* book = list ? database_.findBook(list->bookId()) : nullptr;
    if (!book || !book->hierarchy) {
        // Multiplying by 25 rather than 26 keeps the last position at Z; the middle gives M.
        const int letter = position * (kLetters - 1) / kScrollRange;
        return Place::ofKey(std::string(1, static_cast<char>('A' + letter)));
    }

    const Contents& contents = *book->hierarchy;
    const OpenHierarchy open(*book->hierarchy);
    std::uint32_t target = entryPointOfPosition(*book, position) + offsetOf(*book);
    // titleAtOrBefore gives up at the addition limit, so a target up to there is moved to the
    // headword found for the first key.
    if (target <= contents.additionLimit()) {
        target =
            contents.getVirtualEntrpt(findHeadword(contents, book->id, hierarchyType_, kFirstKey));
    }
    std::optional<std::string> title = titleAtOrBefore(contents, target);
    if (title) title = headwordOfTitle(contents, book->id, title->substr(0, kMaxTitleLength));
    return Place::ofTitle(contents, title);
}

std::uint32_t IncSearchResults::entryPointOfPosition(const Book& book, int position) const {
    if (showsWordList()) {
        DatabaseFactory& edition = *databaseFactory();
        if (position < kWordListMargin) return edition.minWordListEntrpt();
        // The rounded-down unit can leave the last positions short of the maximum, so the margin
        // makes the true end reachable.
        if (position > kScrollRange - kWordListMargin) return edition.maxWordListEntrpt();
        return edition.minWordListEntrpt() + position * wordListUnit();
    }
    const std::uint32_t wordListStart = wordListStartOf(book);
    // Dividing before multiplying keeps the product within the book's size, and so within 32 bits,
    // but loses the remainder at the far end.
    const std::uint32_t unit = distance(wordListStart, getIncrementalSize(book)) / kScrollRange;
    return position * unit + (wordListStart != 0 ? wordListStart : book.mainStart);
}

int IncSearchResults::getScrollPos() const {
    if (showsWordList()) {
        if (window_.empty() || wordListUnit() == 0) return 0;
        const std::uint32_t done =
            distance(databaseFactory()->minWordListEntrpt(), lineInView(0).entryPoint);
        return static_cast<int>(std::min<std::uint32_t>(done / wordListUnit(), kScrollRange));
    }

    std::int64_t total = 0;
    std::int64_t done = 0;
    for (const IncBookList& list : books_) {
        const Book* book = database_.findBook(list.bookId());
        // A book skipped here counts neither as length nor as progress.
        if (!book || !bookid::isPublished(book->id) || !list.hasSource()) continue;

        const std::uint32_t wordListStart = wordListStartOf(*book);
        const std::uint32_t size =
            distance(wordListStart, getIncrementalSize(*book)) / kScrollRange;
        std::uint32_t start = offsetOf(*book);
        if (start == 0) start = wordListStart != 0 ? wordListStart : book->mainStart;

        total += size;
        // A book with nothing ahead counts as wholly passed. With sizes of 300 and 100 steps, the
        // first 150 steps in and the second at its end, 250 of 400 are done, five eighths of the
        // range.
        done += list.ahead().empty()
                    ? size
                    : distance(start, list.ahead().front().entryPoint) / kScrollRange;
    }
    // The cap keeps the result within the scroll range even if a line lies further from the start
    // than the size allows. The total is also 0 where each book counted is shorter than the range;
    // the first letter in view then decides.
    if (total != 0) return static_cast<int>(std::min(total, done) * kScrollRange / total);
    return window_.empty() ? 0 : positionOfInitial(lineInView(0).key);
}

const IncBookList* IncSearchResults::scrollBook() const {
    const IncBookList* widest = nullptr;
    std::uint32_t width = 0;
    for (const IncBookList& list : books_) {
        const Book* book = database_.findBook(list.bookId());
        // Among books of equal size the first wins, and one of size 0 is never chosen. Null means
        // no book can measure, and the callers then work from keys alone.
        if (!book || !bookid::isPublished(book->id) || book->mainSize <= width) continue;
        widest = &list;
        width = book->mainSize;
    }
    return widest;
}

// The word lists get fixed sizes instead of the book's own, but only where the database factory
// supports them.
std::uint32_t IncSearchResults::getIncrementalSize(const Book& book) const {
    if (hierarchyType_ == kHeadwords || !databaseFactory()->supportQR7MXDatabaseFeatures()) {
        return book.mainSize;
    }
    return hierarchyType_ == kFirstWordList ? kFirstWordListSize : kSecondWordListSize;
}
