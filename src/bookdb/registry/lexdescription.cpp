/*
 * Keeps the list of loaded books and a cursor into it, and answers lookups by id, short name or
 * file path. Lookups through findBook leave the cursor alone; the positioning methods build on
 * them and move it, and Lexicon() then reads the book at the cursor. An index past the end of the
 * list means no current book, and a shared empty description stands in for it. closeFiles() drops
 * what the books hold open but keeps their descriptions, while UnloadLexicons() runs it first and
 * then forgets the books. Message helpers at the end report files that cannot be read.
 */
#include "bookdb/registry/lexdescription.h"

#include <algorithm>
#include <cstdlib>

#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/messages/appstrings.h"
#include "base/util/ascii.h"
#include "search/automaton/zmdautomat.h"
#include "search/language/phonem.h"
#include "search/language/suffix.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/index/keyedfile.h"

namespace {

constexpr unsigned kLoadErrorBox = kMessageSystemModal | kMessageWarning;

// Not owned. The constructor sets it and the destructor clears it only if it still points to that
// object, so an older registry is not restored.
C_LexDescription* newest = nullptr;

// Walks in load order, so the earliest loaded of several matching books wins.
template <class Predicate>
C_LexDescription::Book* firstBook(const C_LexDescription& registry, Predicate matches) {
    for (const auto& book : registry.books()) {
        if (matches(*book)) return book.get();
    }
    return nullptr;
}

// Lookups compare this form with the stored short name by plain equality, so stored names must be
// trimmed and upper case too.
std::string asShortName(std::string_view name) {
    return ascii::uppered(ascii::trimmed(name));
}

// An id of 0 selects the edition's default caption. With the QR7MX features the caption is empty
// whatever the id.
std::string captionOf(unsigned captionId) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) return {};
    return loadString(
        static_cast<int>(captionId ? captionId : databaseFactory()->getIDS_MSG_CAPTION()));
}

/// Names a book's files with all their letters.
void reportNamingFiles(unsigned messageId, const std::string& first, const std::string& second) {
    messageFactory()->messageBoxNamingFiles(
        loadString(static_cast<int>(messageId)).c_str(),
        captionOf(databaseFactory()->getIDS_ERR_CAPTION()).c_str(), kLoadErrorBox, first.c_str(),
        second.c_str());
}

}  // namespace

C_LexDescription* C_LexDescription::current() {
    return newest;
}

C_LexDescription::C_LexDescription()
    : phonemRules_(std::make_unique<C_Phonem>()), suffixRules_(std::make_unique<C_Suffix>()) {
    newest = this;
}

C_LexDescription::~C_LexDescription() {
    if (newest == this) newest = nullptr;
}

C_LexDescription::Book& C_LexDescription::emptyLexicon() {
    // Never destroyed: a description's destructor writes to the settings.
    static Book* const empty = new Book;
    return *empty;
}

C_LexDescription::Book& C_LexDescription::Lexicon() {
    return cursor_ < books_.size() ? *books_[cursor_] : emptyLexicon();
}

const C_LexDescription::Book& C_LexDescription::Lexicon() const {
    return cursor_ < books_.size() ? *books_[cursor_] : emptyLexicon();
}

C_LexDescription::Book* C_LexDescription::findBook(int id) const {
    const auto found = bookOfId_.find(id);
    return found == bookOfId_.end() ? nullptr : found->second;
}

C_LexDescription::Book* C_LexDescription::findBook(TextRef shortName) const {
    const std::string name = asShortName(shortName);
    return firstBook(*this, [&](const Book& book) { return book.shortName == name; });
}

// Only null counts as not found, and then the cursor stays put.
bool C_LexDescription::moveCursorTo(const Book* book) {
    if (!book) return false;
    cursor_ = std::ranges::find(books_, book, &std::unique_ptr<Book>::get) - books_.begin();
    return true;
}

bool C_LexDescription::PositionToLexicon(TextRef shortName) {
    // The current book is tried first, so with duplicate names the cursor stays on a later match
    // instead of jumping to the first.
    if (Lexicon().shortName == asShortName(shortName) || moveCursorTo(findBook(shortName)))
        return true;
    resetLexiconList();
    return false;
}

bool C_LexDescription::PositionToLexicon(int id) {
    // Without a current book, Lexicon() is the empty description, so id 0 succeeds and the cursor
    // does not move.
    if (Lexicon().id == id || moveCursorTo(findBook(id))) return true;
    resetLexiconList();
    return false;
}

int C_LexDescription::GetLexId(TextRef shortName) {
    return PositionToLexicon(shortName) ? Lexicon().id : kNoBook;
}

bool C_LexDescription::LexiconAlreadyExists(int id) {
    return moveCursorTo(findBook(id));
}

bool C_LexDescription::LexiconAlreadyExists(TextRef descriptionPath) {
    const std::string path = ascii::uppered(descriptionPath);
    return moveCursorTo(
        firstBook(*this, [&](const Book& book) { return book.descriptionFile == path; }));
}

bool C_LexDescription::resetLexiconList() {
    cursor_ = 0;
    return !books_.empty();
}

void C_LexDescription::closeFiles() {
    // Must precede the loop, which destroys the data file entries that handles may still refer to.
    releaseDataFile();
    for (const auto& book : books_) {
        if (book->hierarchy) book->hierarchy->close();
        // The indexes that searches keep open go with the list they were found in.
        book->openKeyIndex = {};
        book->openFullTextIndex = {};
        book->indexFiles.clear();
        book->dataFiles.clear();
    }
    // An installation that follows may bring a book's lexicon anew.
    ZMDautomat::close();
    // With three books the cursor becomes 3: the books stay listed, but none is current until
    // something positions the cursor again.
    cursor_ = books_.size();
}

bool C_LexDescription::UnloadLexicons() {
    // Needs the books still in the list. bookOfId_ holds plain pointers into them, so it has to be
    // emptied along with books_.
    closeFiles();
    books_.clear();
    bookOfId_.clear();
    cursor_ = 0;
    homeCollection_.clear();
    rootCollection_.clear();
    booksWithoutHierarchy_ = 0;
    leftOut_ = 0;
    activeCount_ = 0;
    defaultDatabaseLoaded_ = false;
    nextActivationNumber_ = 1;
    nextCompressedHandle_ = 1;
    return true;
}

const C_LexDescription::Book* C_LexDescription::bookOwningFile(std::string_view path) const {
    // While a book is loading, every path is attributed to it unchecked, as books_ does not
    // contain it yet.
    if (loading_) return loading_;
    const auto names = [path](const Book& book) {
        const auto isPath = [path](const auto& file) { return file.name == path; };
        // Names must match exactly, including case. After closeFiles() the index and data lists
        // are empty and no longer match anything.
        return book.descriptionPath == path ||
               (book.hierarchy && book.hierarchy->fileName() == path) ||
               std::ranges::any_of(book.indexFiles, isPath) ||
               std::ranges::any_of(book.dataFiles, isPath);
    };
    const auto found = std::ranges::find_if(books_, [&](const auto& book) { return names(*book); });
    return found != books_.end() ? found->get() : nullptr;
}

bool C_LexDescription::MyDialogBox(unsigned messageId, unsigned flags, const char* first,
                                   unsigned captionId, const char* second) {
    const std::string caption = captionOf(captionId);
    const std::string text = loadString(static_cast<int>(messageId));

    const int answer = messageFactory()->messageBox(text.c_str(), caption.c_str(), flags, first,
                                                    first ? second : nullptr);
    return answer == kAnswerOk || answer == kAnswerYes;
}

void C_LexDescription::reportUnreadable(const std::string& path) {
    const DatabaseFactory& edition = *databaseFactory();
    reportNamingFiles(edition.getID_LDBERR_NOCONNECT(), path, {});
    // Ends the process after the message, so callers go on to their own failure return only
    // without these features.
    if (edition.supportQR7MXDatabaseFeatures()) std::exit(EXIT_FAILURE);
}

void C_LexDescription::reportUnreadable(const std::string& name, const std::string& networkFolder) {
    reportNamingFiles(databaseFactory()->getID_LDBERR_NOCONNECT2(), name, networkFolder);
}
