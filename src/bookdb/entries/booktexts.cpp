// What the book database tells about a book's text as a whole.

#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/update/updateinfo.h"

namespace {

constexpr std::uint32_t kFirstEntryPoint = 1;

}  // namespace

bool HighLevelDataBase::isDataAvailable(int id) {
    return OpenDataFile(S_result(kTextData, id, kFirstEntryPoint), false, FILE_READ) != nullptr;
}

// The size is the last entry point of the book's text, and 0 for a book that is unknown or has no
// text file. With update information, the last physical entry point given there takes the place of
// the file's own.
std::uint32_t HighLevelDataBase::getTextDataSize(int id) {
    if (!PositionToLexicon(id)) return 0;
    Book& book = Lexicon();

    const S_DataFile* text = FindDataFile(kFirstEntryPoint, book);
    // Where the database has this feature, a book need not have a file that holds entry point 1:
    // its first data file then counts as its text.
    if (!text && databaseFactory()->supportQR7MXDatabaseFeatures() && !book.dataFiles.empty())
        text = &book.dataFiles.front();
    if (!text) return 0;
    return book.updateInfo ? book.updateInfo->getLastPhysicalEntrpt() : text->lastEntry;
}

std::string HighLevelDataBase::getCopyright(TextRef shortName) {
    return PositionToLexicon(shortName) ? Lexicon().copyright : "";
}

std::string HighLevelDataBase::getLongCopyright(TextRef shortName) {
    if (!PositionToLexicon(shortName)) return {};
    const Book& book = Lexicon();
    return book.longCopyright.empty() ? book.copyright : book.longCopyright;
}

std::string HighLevelDataBase::getBookTitle(TextRef shortName) {
    return PositionToLexicon(shortName) ? Lexicon().title : "";
}
