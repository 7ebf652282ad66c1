// The registry and the book lists.

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>

#include "base/files/creationmask.h"
#include "base/files/fileutils.h"
#include "base/files/foldersharing.h"
#include "base/files/openfilelimit.h"
#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/files/winsystem.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/messages/messageids.h"
#include "base/util/ascii.h"
#include "bookdb/registry/booklist.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/tables/booktable.h"
#include "config/network/identificationserver.h"
#include "search/automaton/zmdautomat.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::size_t kMaxNetworkPath = 512;

std::string listPath(TextRef list) {
    return GetFullReadFileName(list, {}, "DATA");
}

/// Searches open a book's key index and its full-text index, and keep them.
constexpr int kKeptIndexes = 2;

/// A book holds its hierarchy open from its loading on, and the indexes that searches keep, but
/// only those of books that a book table has room for.
int filesHeldBy(int id) {
    return id < static_cast<int>(BookTable::kPositions) ? 1 + kKeptIndexes : 1;
}

/// Kept free for the window and its dialogs, pictures, sounds, searches, installing and the
/// personal files.
constexpr int kSpareFiles = 128;

/// The descriptors that more books may hold. The books already loaded may not have opened their
/// indexes yet.
int filesForBooks(int loaded) {
    const int limit = openFileLimit();
    const int open = openFileCount();
    if (limit < 0 || open < 0) return std::numeric_limits<int>::max();
    return limit - open - kSpareFiles - kKeptIndexes * loaded;
}

/// Books that are left out keep their files and their lines in the list.
void reportBooksLeftOut(int count) {
    messageFactory()->messageBox(msg::kBooksLeftOutForOpenFiles, kMessageOk | kMessageWarning,
                                 std::to_string(openFileLimit()).c_str(),
                                 std::to_string(count).c_str());
}

/// The multimedia edition keeps a client's user books in a folder of the client's own.
std::string folderOfBook(int id, TextRef networkFolder) {
    const bool inClientFolder = databaseFactory()->supportQR7MXDatabaseFeatures() &&
                                bookid::isUserBook(id) && !identifyServer.isNetworkAdmin() &&
                                identifyServer.isNetworkClient();
    return inClientFolder ? getFullNetworkClientFileName("") : std::string(networkFolder);
}

std::string nameAndTitle(const LexiconSingleFileDescription& book) {
    return book.shortName + ' ' + book.title;
}

}  // namespace

const char* C_LexDescription::CollectionFile() {
    return identifyServer.isNetworkAdmin() ? szNetCollectionFileName : szCollectionFileName;
}

bool C_LexDescription::GetLexiconCollection(TextRef list, TextRef networkFolder, bool /*nested*/) {
    ListWalk walk;
    const bool read = readBookList(list, networkFolder, walk);
    // Once for the local list and the network's together.
    leftOut_ = walk.leftOut;
    if (walk.leftOut > 0) reportBooksLeftOut(walk.leftOut);
    return read;
}

bool C_LexDescription::readBookList(TextRef list, TextRef networkFolder, ListWalk& walk) {
    if (databaseFactory()->supportQR7MXDatabaseFeatures())
        networkFolderConnected_ = identifyServer.isNetworkClient();
    if (!createMLFileIfNecessary(list, listPath(list))) return false;
    LoadDefaultDatabase();
    // A book may have been installed again since its lexicon was read.
    ZMDautomat::close();

    // Resolved anew: the folder may have been created just now, in another case.
    const std::string path = listPath(list);
    const auto lines = readBookListFile(path);
    if (!lines) {
        reportUnreadable(path);
        return false;
    }
    walk.visited.push_back(path);

    std::string networkList;
    // Past the limit on open files the window could no longer open what it needs. The user's own
    // books are small, and hold what the user writes.
    int room = filesForBooks(loadedCount());
    for (const auto& [id, name] : *lines) {
        if (id == bookid::kNetworkList)
            networkList = name;
        else if (bookid::isReserved(id))
            continue;
        else if (room < filesHeldBy(id) && !bookid::isUserBook(id))
            ++walk.leftOut;
        else if (LoadLex(name, id, false, folderOfBook(id, networkFolder)))
            room -= filesHeldBy(id);
    }
    if (!networkList.empty()) followNetworkLine(networkList, walk);
    return true;
}

void C_LexDescription::followNetworkLine(const std::string& list, ListWalk& walk) {
    if (std::ranges::count(walk.visited, listPath(list)) > 0) return;

    std::string folder = list;
    fixDelimiters(folder);
    truncateAfterLastDelimiter(folder);
    if (folder.size() <= kMaxNetworkPath) {
        szNetworkPath() = folder;
        shareFolder(folder);
        networkFolderConnected_ = true;
        identifyServer.setNetworkClient(true);
        if (readBookList(list, folder, walk)) return;
    }
    MyDialogBox(databaseFactory()->getIDS_NETWORK_ACCESS_ERROR(),
                kMessageSystemModal | kMessageError, Lexicon().title.c_str());
}

bool C_LexDescription::createMLFileIfNecessary(TextRef list, const std::string& path) {
    const bool isStationList = ascii::equalsIgnoringCase(list, szCollectionFileName) ||
                               ascii::equalsIgnoringCase(list, szNetCollectionFileName);
    if (!isStationList || fileExists(path)) return true;

    // Every user of the installation reads its books through the folder and the list, however
    // strict the mask of the user who happens to create them.
    const std::string folder = GetFullReadFileName("data");
    if (!isDirectory(folder)) {
        if (mkdir(folder) != 0) return false;
        openToAllReaders(folder, ACCESSPERMS);
    }

    // A list that cannot be written is reported by whoever reads it.
    if (replaceWholeFile(listPath(list), convertOlderBookList(GetFullReadFileName(list)) + '\n'))
        openToAllReaders(listPath(list), FileDescriptor::kEveryone);
    return true;
}

bool C_LexDescription::AddLexicon(TextRef line) {
    std::string_view rest = line;
    const auto pair = takeBookListLine(rest);
    if (!pair || !ascii::trimmed(rest).empty()) return false;

    if (const Book* book = findBook(pair->id); book && !book->isRemoved()) return true;
    // Another user's book of this name may have its line there already.
    const std::string path = listPath(CollectionFile());
    const auto listed = readBookListFile(path);
    if (listed && std::ranges::count(*listed, *pair) > 0) return true;
    return appendBookListLine(path, line);
}

int C_LexDescription::getBookCount() {
    if (books_.empty()) GetLexiconCollection(getExistingFileName(CollectionFile()));
    return books_.empty() ? -1 : loadedCount();
}

int C_LexDescription::getUpdateableBookCount() {
    if (getBookCount() <= 0) return -1;
    return static_cast<int>(
        std::ranges::count_if(books_, [](const auto& book) { return !book->updateURL.empty(); }));
}

int C_LexDescription::SetDescriptions(std::vector<std::string>& descriptions, bool shortNamesOnly) {
    if (getBookCount() <= 0) return -1;
    for (const auto& book : books_) {
        if (book->isRemoved()) continue;
        descriptions.push_back(shortNamesOnly ? book->shortName : nameAndTitle(*book));
    }
    return static_cast<int>(descriptions.size());
}

int C_LexDescription::SetUpdateableDescriptions(std::vector<std::string>& descriptions) {
    if (getUpdateableBookCount() <= 0) return -1;
    for (const auto& book : books_) {
        if (!book->updateURL.empty() && !bookid::isPersonal(book->id))
            descriptions.push_back(nameAndTitle(*book));
    }
    return static_cast<int>(descriptions.size());
}
