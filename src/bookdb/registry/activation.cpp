// Which books and index files a search walks.

#include <algorithm>
#include <utility>

#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/tables/booktableslist.h"
#include "config/network/identificationserver.h"
#include "storage/index/keyedfile.h"

namespace {

/// The blocks that a kept index caches: the upper levels of its tree and the leaves that recent
/// keystrokes reached, at most half a megabyte an index.
constexpr int kKeptIndexBlocks = 128;

// Picks the bit of kinds that stands for the book's group. Default databases and published books
// are split by isNetworkBook, user books by their id.
bool admits(int kinds, const LexiconSingleFileDescription& book) {
    if (bookid::isDefaultDatabase(book.id))
        return kinds & (book.isNetworkBook ? kNetworkDefaultDatabases : kLocalDefaultDatabases);
    if (bookid::isLocalUserBook(book.id)) return kinds & kLocalUserBooks;
    if (bookid::isNetworkUserBook(book.id)) return kinds & kNetworkUserBooks;
    if (bookid::isPublished(book.id))
        return kinds & (book.isNetworkBook ? kNetworkPublishedBooks : kLocalPublishedBooks);
    // An id in none of these groups is admitted whatever kinds says.
    return true;
}

// Types without an alternate, and those that are alternate already, come back unchanged, so
// switching twice does no harm.
int alternateOf(int type) {
    if (type == kKeyIndex) return kAlternateKeyIndex;
    return type == kFulltextIndex ? kAlternateFulltextIndex : type;
}

int regularOf(int type) {
    if (type == kAlternateKeyIndex) return kKeyIndex;
    return type == kAlternateFulltextIndex ? kFulltextIndex : type;
}

}  // namespace

bool C_LexDescription::activateAllLexicons(bool all) {
    return std::exchange(activateAll_, all);
}

bool C_LexDescription::activate(Book& book) {
    const bool isCounted = !isMultimediaEdition() || !bookid::isDefaultDatabase(book.id);
    // Counts a book only on its way from inactive to active, so a repeated call cannot count it
    // twice. Its number comes from a running counter and records the order of activation.
    if (book.activation == Book::kInactive && isCounted) ++activeCount_;
    book.activation = nextActivationNumber_++;
    return true;
}

bool C_LexDescription::ActivateLexicon(TextRef shortName) {
    // Ends a selection of all books or of a single one, even when the name turns out to be
    // unknown.
    activateAll_ = false;
    singleBookId_ = kNoBook;
    Book* book = position(shortName);
    // A book that is active already keeps its number, and with it its place in the order.
    return book && !book->isRemoved() && (book->isActive() || activate(*book));
}

bool C_LexDescription::DeactivateLexicon(TextRef shortName) {
    // activateAll_ is left as it is here; activateBook and activateBookTable clear it themselves.
    singleBookId_ = kNoBook;
    Book* book = position(shortName);
    if (!book || !book->isActive()) return false;
    book->activation = Book::kInactive;
    --activeCount_;
    return true;
}

bool C_LexDescription::activateBook(int id, bool active) {
    activateAll_ = false;
    const Book* book = position(id);
    if (!book) return false;
    return active ? ActivateLexicon(book->shortName) : DeactivateLexicon(book->shortName);
}

bool C_LexDescription::ActivateOneLexicon(TextRef shortName) {
    activateAll_ = false;
    if (shortName.empty()) {
        return !isMultimediaEdition() &&
               activateBookTable(BookTablesList::bookTablesList()->getDesk());
    }

    Book* book = position(shortName);
    if (!book || book->isRemoved()) return false;
    if (!book->isActive()) activate(*book);
    // The other books stay active; countsAsActive merely passes over them until singleBookId_ is
    // reset.
    singleBookId_ = book->id;
    return true;
}

bool C_LexDescription::activateBookTable(BookTable* table) {
    singleBookId_ = kNoBook;
    if (!table) {
        if (!isMultimediaEdition()) return false;
        activateAll_ = !identifyServer.isNetworkVersion() && activeCount_ == 0;
        return true;
    }

    bool anyActive = false;
    // Brings the books in line with the table. A marked book that cannot be activated, such as a
    // removed one, loses its mark in the table.
    for (const auto& book : books_) {
        if (bookid::isDefaultDatabase(book->id)) continue;
        // By position too, since two books may have the same short name.
        moveCursorTo(book.get());
        if (!table->isBookMarkedAsActive(book->id))
            DeactivateLexicon(book->shortName);
        else if (ActivateLexicon(book->shortName))
            anyActive = true;
        else
            table->activateBook(book->id, 0);
    }

    const bool inNetwork = networkFolderConnected_ || identifyServer.isNetworkAdmin();
    if (!anyActive && !inNetwork && databaseFactory()->activateAllBooksIfNoBookActive())
        return activateAllLexicons(true);
    // Needed when the table marks no book: ActivateLexicon, which would clear the flag, has then
    // not been called.
    activateAll_ = false;
    return true;
}

bool C_LexDescription::isActiveBook(int id) {
    const Book* book = position(id);
    return book && book->isActive();
}

bool C_LexDescription::AnyLexActive() const {
    // Looks at the books' own activation, so activateAll_ alone does not make this true.
    return std::ranges::any_of(books_, [](const auto& book) {
        return !bookid::isDefaultDatabase(book->id) && book->isActive();
    });
}

int C_LexDescription::ActivateIndexType(int type) {
    // The two switches return the type that was active before, a plain type returns itself. From
    // kKeyIndex, kToAlternateIndex selects kAlternateKeyIndex and returns kKeyIndex.
    if (type == kToAlternateIndex)
        return std::exchange(activeIndexType_, alternateOf(activeIndexType_));
    if (type == kToRegularIndex)
        return std::exchange(activeIndexType_, regularOf(activeIndexType_));
    return activeIndexType_ = type;
}

bool C_LexDescription::countsAsActive(const Book& book) const {
    // Default databases follow their own switch, whatever selection of books is in force.
    if (bookid::isDefaultDatabase(book.id)) return includeDefaultDatabases_;
    // Its index files are gone, and one index that cannot be opened empties the whole search.
    if (book.isRemoved()) return false;
    if (activateAll_) return true;
    return singleBookId_ == kNoBook ? book.isActive() : book.id == singleBookId_;
}

bool C_LexDescription::getFirstActiveLexicon(int kinds) {
    // Tests the book at the cursor without moving on, while getActiveLexicon steps first. A walk
    // therefore begins here and continues with getActiveLexicon.
    return resetLexiconList() && getNextActiveLexicon(kinds);
}

bool C_LexDescription::getActiveLexicon(int kinds) {
    ++cursor_;
    return getNextActiveLexicon(kinds);
}

bool C_LexDescription::getNextActiveLexicon(int kinds) {
    for (; cursor_ < books_.size(); ++cursor_) {
        if (admits(kinds, Lexicon()) && countsAsActive(Lexicon())) return true;
    }
    // The cursor does not stay behind the last book, so a walk must stop at false: another step
    // would set out from the reset position.
    resetLexiconList();
    return false;
}

bool C_LexDescription::getFirstActiveIndexFile(IndexFileIterator& position) {
    position = Lexicon().indexFiles.begin();
    return getNextActiveIndexFile(position);
}

bool C_LexDescription::getActiveIndexFile(IndexFileIterator& position) {
    // end() must not be incremented. The iterator belongs to the book at the cursor, which must
    // not move between the calls.
    return position != Lexicon().indexFiles.end() && getNextActiveIndexFile(++position);
}

bool C_LexDescription::getNextActiveIndexFile(IndexFileIterator& position) {
    Book& book = Lexicon();
    // A default database has no full-text index; its key index stands in.
    const bool anyType =
        bookid::isDefaultDatabase(book.id) && regularOf(activeIndexType_) == kFulltextIndex;
    if (!anyType) {
        // The search includes the file at position itself, which is why getActiveIndexFile steps
        // on before it.
        position = std::ranges::find(position, book.indexFiles.end(), activeIndexType_,
                                     &S_IndexFile::type);
    }
    return position != book.indexFiles.end();
}

const C_LexDescription::Book::OpenIndex* C_LexDescription::keptIndex(Book& book,
                                                                     const S_IndexFile& file) {
    const bool isKeyIndex = file.type == kKeyIndex;
    if (!bookid::isPublished(book.id) || (!isKeyIndex && file.type != kFulltextIndex))
        return nullptr;
    // A book has one slot for each of the two types, so only the first file of a type may use it.
    // The comparison is by address: file must be an element of book.indexFiles, not a copy.
    if (&file != &*std::ranges::find(book.indexFiles, file.type, &S_IndexFile::type))
        return nullptr;
    Book::OpenIndex& kept = isKeyIndex ? book.openKeyIndex : book.openFullTextIndex;
    if (kept.file) return &kept;

    auto opened = std::make_unique<keyed_file>();
    std::string path = getExistingFileName(file.name);
    // On failure nothing is kept, and the next call tries again.
    if (opened->openForRead(path, kKeptIndexBlocks) != 0) return nullptr;
    opened->keepLeafHeads();
    kept = {std::move(opened), std::move(path)};
    return &kept;
}

keyed_file* C_LexDescription::keptKeyIndex(Book& book) {
    const auto file = std::ranges::find(book.indexFiles, kKeyIndex, &S_IndexFile::type);
    if (file == book.indexFiles.end()) return nullptr;
    // Passes the list's own element, as the address test in keptIndex requires. The book goes on
    // owning the opened file.
    const Book::OpenIndex* kept = keptIndex(book, *file);
    return kept ? kept->file.get() : nullptr;
}

bool C_LexDescription::FindIndexFile(IndexFileIterator& position, int id, int type) {
    // Moves the cursor to the book and leaves it there. position is untouched when the book is
    // unknown, and end() when the book has no file of this type.
    if (!PositionToLexicon(id)) return false;
    position = std::ranges::find(Lexicon().indexFiles, type, &S_IndexFile::type);
    return position != Lexicon().indexFiles.end();
}
