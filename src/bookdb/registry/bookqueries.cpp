// What the registry tells about its books.

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "bookdb/meta/abbreviationtooltip.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/registry/bookids.h"
#include "bookdb/registry/lexdescription.h"
#include "config/network/identificationserver.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

using Book = C_LexDescription::Book;

/// Where the entry points of media end.
constexpr std::uint32_t kMediaLimit = 800'000'000;
// Applies to the single id kLargeMediaBook. Both limits are exclusive: an entry point equal to the
// limit is no longer media.
constexpr std::uint32_t kLargeMediaLimit = 970'000'000;

// The pointer to a member lets one helper serve the text getters below. A null book gives an empty
// text, so callers can pass on a failed lookup unchecked.
std::string textOf(const Book* book, std::string Book::*text) {
    return book ? book->*text : std::string();
}

int countBooks(const C_LexDescription& registry, bool (*hasRole)(int id)) {
    return static_cast<int>(std::ranges::count_if(
        registry.books(), [hasRole](const auto& book) { return hasRole(book->id); }));
}

}  // namespace

// Zero and negative ids give an empty name here, whereas GetShortLexName takes a negative id to
// mean the current book.
std::string C_LexDescription::getDBName(int id) {
    return id > 0 ? textOf(position(id), &Book::shortName) : "";
}

std::string C_LexDescription::GetShortLexName(int id) {
    return textOf(id < 0 ? &Lexicon() : position(id), &Book::shortName);
}

std::string C_LexDescription::GetFileSystemName(int id) {
    return textOf(id < 0 ? &Lexicon() : position(id), &Book::fileSystem);
}

std::string C_LexDescription::GetSpecialSearchSpecs(int id) {
    return textOf(position(id), &Book::specialSearch);
}

std::string C_LexDescription::getBookspecificURL(TextRef shortName) {
    return textOf(position(shortName), &Book::bookURL);
}

std::string C_LexDescription::getBookspecificUpdateURL(TextRef shortName) {
    return textOf(position(shortName), &Book::updateURL);
}

// For kNoBook the registry's own collection answers, which DescriptionReader::readCollection fills
// from the first book that names one.
std::string C_LexDescription::GetHomeCollection(int id) {
    return id == kNoBook ? homeCollection_ : textOf(position(id), &Book::homeCollection);
}

std::string C_LexDescription::GetRootCollection(int id) {
    std::string root =
        id == kNoBook ? rootCollection_ : textOf(position(id), &Book::rootCollection);
    // A book that names only a home collection has that as its root too, so the result is empty
    // only when both are.
    return root.empty() ? GetHomeCollection(id) : root;
}

C_KelvoBaseHierarchy* C_LexDescription::hierarchy(int id) {
    const Book* book = positionOrCurrent(id);
    return book ? book->hierarchy.get() : nullptr;
}

AbbreviationTooltip* C_LexDescription::abbreviationTooltip(int id) {
    Book* book = positionOrCurrent(id);
    if (!book) return nullptr;
    // Not at the start, where every book would look for a list that few entries use.
    if (!book->abbreviationsRead && !isMultimediaEdition())
        book->abbreviations = AbbreviationTooltip::createTooltip(book->shortName);
    // Set even when no tooltip was made, so a book without a list is not searched for one at each
    // call. The book keeps ownership of the returned object.
    book->abbreviationsRead = true;
    return book->abbreviations.get();
}

UserbookSorter* C_LexDescription::getUserbookSorter(int id) {
    const Book* book = position(id);
    return book ? book->userbookSorter.get() : nullptr;
}

MediaIndex* C_LexDescription::getMediaIndex() {
    const Book& book = Lexicon();
    book.mediaIndex->initializeFromFile(book.shortName);
    return book.mediaIndex.get();
}

// An id that is not found counts as removed, so false means that the book is registered and still
// there.
bool C_LexDescription::IsRemovedLexicon(int id) {
    const Book* book = position(id);
    return !book || book->isRemoved();
}

// A registered book with an empty short name is not valid either, nor is any id below 1.
bool C_LexDescription::isValidLexID(int id) {
    return !getDBName(id).empty();
}

bool C_LexDescription::isTesmar3(int id) {
    const C_KelvoBaseHierarchy* contents = hierarchy(id);
    return contents && contents->isTesmar3();
}

bool C_LexDescription::isInMainBookSection(int id, std::uint32_t entryPoint) {
    // Called for its effect on the current book, which Lexicon() then returns. Without it the
    // range of whichever book was current before would be tested.
    positionOrCurrent(id);
    return Lexicon().isInMainRange(entryPoint);
}

bool C_LexDescription::isQR7Media(int id, std::uint32_t entryPoint) {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures()) return false;
    const Book* book = positionOrCurrent(id);
    const std::uint32_t limit = id == bookid::kLargeMediaBook ? kLargeMediaLimit : kMediaLimit;
    // The main range wins over the limit. Entry point 850000000 lies above the ordinary limit, so
    // it can be media only in kLargeMediaBook, and there only if it is outside the main range.
    return book && entryPoint < limit && !book->isInMainRange(entryPoint);
}

int C_LexDescription::commercialBooksInstalled() const {
    return countBooks(*this, bookid::isPublished);
}

int C_LexDescription::userBooksInstalled(bool includeUnnumbered) const {
    if (identifyServer.isNetworkAdmin()) return netUserBooksInstalled(includeUnnumbered);
    // The flag is subtracted as 0 or 1. With three local user books, one of them the unnumbered
    // one, the result is 3 when includeUnnumbered is set and 2 when it is not.
    const bool oneLess = !includeUnnumbered && findBook(bookid::kUnnumberedLocalUserBook);
    return countBooks(*this, bookid::isLocalUserBook) - oneLess;
}

int C_LexDescription::netUserBooksInstalled(bool includeUnnumbered) const {
    const bool oneLess = !includeUnnumbered && findBook(bookid::kUnnumberedNetworkUserBook);
    return countBooks(*this, bookid::isNetworkUserBook) - oneLess;
}

bool C_LexDescription::isUserBookInstalled(int number) {
    // The number is an offset from the first id of the range, so 0 asks for that first id itself.
    const int first = identifyServer.isNetworkAdmin() ? bookid::kFirstNetworkUserBook
                                                      : bookid::kFirstLocalUserBook;
    return LexiconAlreadyExists(first + number);
}

// Goes by the flag of each book, not by its id as netUserBooksInstalled does, so the two counts
// can differ.
int C_LexDescription::networkBookCount() const {
    return static_cast<int>(
        std::ranges::count_if(books_, [](const auto& book) { return book->isNetworkBook; }));
}
