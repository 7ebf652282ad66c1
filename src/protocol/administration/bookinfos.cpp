// What the protocol tells about the installed books.

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "facade/localdatabasecallback.h"
#include "facade/sorting/objectlistsorter.h"
#include "objects/core/hgconst.h"
#include "objects/documents/document.h"
#include "protocol/localdatabaseprot.h"
#include "storage/tables/publishers.h"

namespace {

constexpr std::string_view kNestIdCode = "\\F{UE_}";

/// Empty when there is no such picture.
std::string readLogo(std::string_view fileName) {
    // Without this test an empty name would ask for the folder "bookicons/" itself.
    if (fileName.empty()) return {};
    return LocalDatabaseProt::readFileNormal("bookicons/" + std::string(fileName)).value_or("");
}

BookObject describe(const LexiconSingleFileDescription& book) {
    const int publisher = BookPublisherInfos::bookName2PublisherId(book.shortName);

    BookObject object(book.id, book.shortName);
    object.setBookTitle(' ' + book.title);
    object.setIsNetworkBook(book.isNetworkBook);
    object.setCopyright(book.copyright);
    // The book's own address goes before the publisher's, which only fills the gap.
    object.setPublisherUrl(book.bookURL.empty() ? BookPublisherInfos::publisherURL(publisher)
                                                : book.bookURL);

    std::uint32_t background = 0;
    std::uint32_t text = 0;
    BookPublisherInfos::getTitleColors(publisher, background, text);
    object.setBackgroundColor(static_cast<int>(background));
    object.setTitleTextColor(static_cast<int>(text));

    // The function runs later, when the description may be gone, so it holds its own copies of the
    // name and the publisher id and no reference to the book.
    object.readLogosLater([name = book.shortName, publisher] {
        return BookObject::Logos(readLogo(name + ".bmp"),
                                 readLogo(BookPublisherInfos::getPublisherLogoName(publisher)));
    });
    return object;
}

}  // namespace

// Builds the whole collection anew from the registry, leaving out removed books and the personal
// database. LocalDB is used without a test, so the books must be loaded before this is called.
void LocalDatabaseProt::setBookObjects() {
    bookObjects.clear();
    for (const auto& book : LocalDB->books()) {
        if (!book->isRemoved() && !isDefaultBookName(book->shortName))
            bookObjects.emplace(book->shortName, describe(*book));
    }
}

// Hands out the collection itself, not a copy. The next setBookObjects empties it, so references
// to its entries must not be kept across that call.
const DBAdminInterface::BookObjects& LocalDatabaseProt::getBookObjects() {
    return bookObjects;
}

// Moves the registry's cursor to the named book. Calls such as Lexicon() or getThemeTitle(theme)
// take no book and refer to the one the cursor stands on, so they depend on this having run first.
// False when no books are loaded.
bool LocalDatabaseProt::PositionToLexicon(TextRef shortName) {
    return LocalDB && LocalDB->PositionToLexicon(shortName);
}

bool LocalDatabaseProt::PositionToLexicon(const ObjectPtr& object) {
    return object && PositionToLexicon(getDBName(object));
}

bool LocalDatabaseProt::commercialBooksInstalled() {
    return LocalDB && LocalDB->commercialBooksInstalled() > 0;
}

int LocalDatabaseProt::getInstalledBooksShortLexNames(std::vector<std::string>& names) {
    // -1 tells a missing database apart from a list with no names in it.
    return LocalDB ? LocalDB->SetDescriptions(names, true) : -1;
}

std::string LocalDatabaseProt::getExistingFileName(TextRef name, TextRef extension, TextRef folder,
                                                   bool inNetwork) {
    return C_LexDescription::getExistingFileName(name, extension, folder, inNetwork);
}

std::string LocalDatabaseProt::existingBookFilename(TextRef shortName, TextRef extension) {
    // The network copy is used only if the book is a network user book and the folder is
    // connected; in every other case the local file name is looked up.
    if (isNetUserBook(getLexId(shortName)) && LocalDB->networkFolderConnected())
        return C_LexDescription::getExistingNetworkFileName(shortName, extension);
    return C_LexDescription::getExistingFileName(shortName, extension);
}

std::string LocalDatabaseProt::getBookspecificURL(std::string_view shortName) {
    return LocalDB ? LocalDB->getBookspecificURL(shortName) : std::string();
}

std::string LocalDatabaseProt::getBookspecificURL(const ObjectPtr& object) {
    return object ? getBookspecificURL(getDBName(object)) : std::string();
}

std::string LocalDatabaseProt::getBookspecificUpdateURL(std::string_view shortName) {
    return LocalDB ? LocalDB->getBookspecificUpdateURL(shortName) : std::string();
}

std::string LocalDatabaseProt::getBookspecificUpdateURL(const ObjectPtr& object) {
    return object ? getBookspecificUpdateURL(getDBName(object)) : std::string();
}

std::string LocalDatabaseProt::getCopyright(const ObjectPtr& object) {
    // An annotation has no notice of its own, even though its id names the personal database.
    const auto* document = object.as<Document>();
    return LocalDB && document ? LocalDB->getCopyright(getDBName(object)) : std::string();
}

AbbreviationTooltip* LocalDatabaseProt::abbreviationTooltip(const ObjectPtr& object) {
    // The order matters: an edition with these features returns before the cursor is moved.
    // Otherwise the positioning must succeed, because the call below names no book, and its
    // success also proves that LocalDB is set.
    if (databaseFactory()->supportQR7MXDatabaseFeatures() || !PositionToLexicon(object))
        return nullptr;
    return LocalDB->abbreviationTooltip();
}

std::string LocalDatabaseProt::getThemeTitle(int theme) {
    return LocalDB ? LocalDB->getThemeTitle(theme) : std::string();
}

std::string LocalDatabaseProt::getThemeTitle(const ObjectPtr& object, int theme) {
    // The lookup below knows only the theme number, so the cursor has to be on the object's book
    // first. A null object leaves the cursor where it was, and the title then comes from that
    // book.
    PositionToLexicon(object);
    return getThemeTitle(theme);
}

SearchFieldList::Range LocalDatabaseProt::getWissenSearchFields() {
    if (!LocalDB) return {};
    // The search fields are read from the default book, and the cursor stays there afterwards. A
    // caller that was working on another book must position again.
    PositionToLexicon(DatabaseFactory::defaultDBName());
    return LocalDB->getWissenSearchFields();
}

void LocalDatabaseProt::saveThemeStatistics() {
    // This may run before the test for LocalDB, since PositionToLexicon makes that test itself.
    PositionToLexicon(DatabaseFactory::defaultDBName());
    if (LocalDB) LocalDB->saveThemeStatistics();
}

void LocalDatabaseProt::getAllFieldsForActiveDatabases(std::vector<SearchField>& fields,
                                                       std::vector<SearchField>& values) {
    // Cleared before the test, so that a caller without a database gets two empty lists and not
    // its old contents.
    fields.clear();
    values.clear();
    if (!LocalDB) return;
    // The walk keeps its place in the registry, and Lexicon() is the book it has reached. The body
    // must therefore not position to another book. Each book's fields and values go into the same
    // two lists.
    for (bool more = LocalDB->getFirstActiveLexicon(); more; more = LocalDB->getActiveLexicon())
        LocalDB->Lexicon().searchFields->getLists(fields, values);
}

ObjectListSorter* LocalDatabaseProt::alphabeticallyListSorter(TextRef shortName) {
    PositionToLexicon(shortName);
    return ObjectListSorter::alphabeticallyListSorter(shortName);
}

ObjectListSorter* LocalDatabaseProt::themeListSorter(TextRef shortName) {
    PositionToLexicon(shortName);
    return ObjectListSorter::themeListSorter(shortName);
}

int LocalDatabaseProt::findVirtualMediaEntrpt(int entryPoint) {
    // Without a database the entry point comes back unchanged.
    return LocalDB ? LocalDB->findVirtualMediaEntrpt(entryPoint) : entryPoint;
}

int LocalDatabaseProt::getMapNumber(const char* mapName) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    return callback ? callback->getMapNumber(mapName) : 0;
}

// Moves the text behind the code from the title into a line of its own in the record; the code
// itself stays in the title. "Foo \F{UE_} 12 " becomes "Foo \F{UE_}", and the record gains a line
// with the key HgConst::rsNestId and the value 12.
void LocalDatabaseProt::extractNestId(std::string& title, std::string& record) {
    const std::size_t code = title.find(kNestIdCode);
    if (code == title.npos) return;
    const std::string_view rest =
        ascii::trimmedLeft(std::string_view(title).substr(code + kNestIdCode.size()));
    // A code with nothing but blanks behind it leaves both title and record untouched.
    if (rest.empty()) return;

    // The record holds one field per line, so an unfinished last line is closed before the new
    // field is added.
    if (!record.empty() && !record.ends_with('\n')) record += '\n';
    record.append(HgConst::rsNestId).append("=").append(ascii::trimmedRight(rest)).append("\n");
    // The rest is a view into the title, so it must have been copied to the record before the
    // title is shortened. Its trailing blanks still count here, as only its left side was trimmed:
    // in the example 15 characters less 3 leave 12, and the next line drops the blank.
    title.resize(title.size() - rest.size());
    if (title.ends_with(' ')) title.pop_back();
}
