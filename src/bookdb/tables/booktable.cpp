/*
 * Keeps a set of books as one number per book id and translates it to and from lists of short
 * names in the settings. Loading first gives the installed books the state opposite to that of
 * listed ones, then walks the stored names and switches those books over. Saving collects the
 * names again and pads the list, so that every key is rewritten. Both take the number of keys from
 * the registry, so the same books have to be known when a list is written and when it is read.
 * Which state is listed, and under which keys, comes from virtual methods that the desk overrides.
 */
#include "bookdb/tables/booktable.h"

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "bookdb/registry/lexdescription.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"

namespace {

using Book = C_LexDescription::Book;

const Book* bookNamed(TextRef shortName) {
    const C_LexDescription* registry = C_LexDescription::current();
    // A missing registry and an empty name both give null, so callers need only one test.
    return registry && !shortName.empty() ? registry->findBook(shortName) : nullptr;
}

/// Loads the books if none is loaded.
int registeredCount() {
    C_LexDescription* registry = C_LexDescription::current();
    return registry ? registry->getBookCount() : 0;
}

/// Listed books that the limit on open files kept from loading in this run.
int leftOutCount() {
    const C_LexDescription* registry = C_LexDescription::current();
    return registry ? registry->leftOutCount() : 0;
}

/// The keys that the settings may hold: one for each book, also for one that is left out.
int keysStored() {
    return registeredCount() + leftOutCount();
}

/// The installed books that have a short name and an id below the limit, by ascending id.
std::vector<const Book*> namedBooksBelow(std::size_t limit) {
    std::vector<const Book*> books;
    if (const C_LexDescription* registry = C_LexDescription::current()) {
        for (const auto& book : registry->books()) {
            if (book->id < limit && !book->shortName.empty()) books.push_back(book.get());
        }
    }
    // Sorting makes the order of the saved list independent of the order in the registry.
    std::ranges::sort(books, {}, &Book::id);
    return books;
}

int storedId(std::string_view section) {
    // The default "-1" equals `kUninitialized`, so a section without an id reads like one whose id
    // was withdrawn.
    return leadingInt(getProfileString(section, BookTable::iniBookId(), "-1"));
}

template <class Predicate>
int countBooks(std::size_t positions, Predicate holds) {
    // Default databases are ruled out before the predicate is asked. Each remaining id adds 0 or
    // 1.
    int count = 0;
    for (unsigned id = 0; id < positions; ++id)
        count += !bookid::isDefaultDatabase(static_cast<int>(id)) && holds(id);
    return count;
}

}  // namespace

bool BookTable::isBookActive(unsigned bookId) const {
    // Any value but 0 counts as active, and an id behind the end is simply inactive.
    return bookId < activation_.size() && activation_[bookId] != 0;
}

bool BookTable::isBookActive(TextRef shortName) const {
    const Book* book = bookNamed(shortName);
    return book && isBookActive(book->id);
}

void BookTable::activateBook(unsigned bookId, int value) {
    // No book has a higher id; a failed lookup's -1 would take gigabytes.
    if (bookId > UINT16_MAX) return;
    // The table grows on demand and the gap is filled with 0: activating id 300 in a table of 256
    // makes it 301 long.
    if (bookId >= activation_.size()) activation_.resize(bookId + 1);
    activation_[bookId] = value;
}

bool BookTable::activateBook(TextRef shortName, bool active) {
    const Book* book = bookNamed(shortName);
    if (book) activateBook(book->id, active);
    // Tells whether the book was found, not whether it is active now. `load` relies on this to
    // recognise names of books that are not loaded.
    return book != nullptr;
}

int BookTable::getActiveBooksCnt() const {
    return countBooks(activation_.size(), [this](unsigned id) { return isBookActive(id); });
}

int BookTable::getMarkedBooksCnt() const {
    // Asks the virtual method, so a union counts the books of its member tables here.
    return countBooks(activation_.size(), [this](unsigned id) { return isBookMarkedAsActive(id); });
}

void BookTable::setEmpty() {
    // Also brings a table that has grown back to its first length. Id and title stay.
    activation_.assign(kPositions, 0);
}

bool BookTable::bookTableExistInIni(std::string_view section) {
    return storedId(section) != kUninitialized;
}

bool BookTable::loadTitleAndId(std::string_view section) {
    // A table without a title key is the desk: its id is fixed, and nothing is read.
    if (!iniTableTitle()) {
        id_ = DeskTable::kId;
        return true;
    }

    title_ = getProfileString(section, iniTableTitle());
    if (title_.empty()) return false;
    id_ = storedId(section);
    return id_ != kUninitialized;
}

bool BookTable::load(std::string_view section, unsigned positions) {
    // Counted first, since counting loads the books that the steps below look up.
    const int keyCount = keysStored();
    if (!loadTitleAndId(section)) return false;

    // If the settings list inactive books, each installed book below `positions` is set to 1 here
    // and the loop over the keys sets the listed ones to 0. In the other case the values are
    // reversed. The defaults must come first, or they would overwrite the listing.
    const bool listedAreActive = markedBooksAreActive();
    for (const Book* book : namedBooksBelow(positions))
        activateBook(book->id, !listedAreActive);
    unloaded_.clear();
    // If no book is left out, an unknown name belongs to no installed book and is dropped, so the
    // next save no longer writes it.
    const bool keepsUnloaded = leftOutCount() > 0;
    for (int key = 0; key < keyCount; ++key) {
        std::string name = getProfileString(section, formatted(iniMarkedBook(), key));
        if (!activateBook(name, listedAreActive) && keepsUnloaded && !name.empty())
            unloaded_.push_back(std::move(name));
    }
    return true;
}

bool BookTable::save(std::string_view section) {
    if (isUninitializedBookTable()) return true;

    const int keyCount = keysStored();
    std::vector<std::string> listed;
    for (const Book* book : namedBooksBelow(activation_.size())) {
        // Picks the books whose state is the listed one: the active books if
        // `markedBooksAreActive()`, else the inactive ones.
        if (isBookMarkedAsActive(book->id) == markedBooksAreActive())
            listed.push_back(book->shortName);
    }
    listed.insert(listed.end(), unloaded_.begin(), unloaded_.end());
    // Brings the list to exactly one entry per key. With 5 keys and 2 names, keys 2 to 4 are
    // written empty, which wipes names left from a longer list.
    listed.resize(std::max(keyCount, 0));
    for (int key = 0; key < keyCount; ++key)
        writeProfileString(section, formatted(iniMarkedBook(), key), listed[key]);

    if (iniTableTitle()) {
        writeProfileString(section, iniTableTitle(), title_);
        writeProfileInt(section, iniBookId(), id_);
    }
    return true;
}

std::string BookTable::userIconFileName(int id) {
    // Id 7 asks for "bt7" with the extension "bmp".
    return GetFullReadFileName("bt" + std::to_string(id), "bmp", "data");
}

std::string BookTable::userIconFileName() const {
    return id_ > 0 ? userIconFileName(id_) : "";
}

bool DeskTable::markedBooksAreActive() const {
    // If books are off the desk by default, the settings list those on it; otherwise they list
    // those taken off.
    return databaseFactory()->deskBookInactiveDefault();
}
