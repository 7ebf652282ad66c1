// How the files of a book's update join the book.

#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/strings/stdstringutils.h"
#include "bookdb/registry/lexdescription.h"
#include "bookdb/update/updateinfo.h"

namespace {

using Book = C_LexDescription::Book;

/// What the edition says, or else the line for the file that is named after the book.
std::string fileLine(const char* ofEdition, const Book& book, const char* behindName) {
    // An empty answer from the edition selects the default. For a book "ABC" and "_UPD.KI 1 0"
    // that is "ABC_UPD.KI 1 0".
    return isEmptyString(ofEdition) ? book.shortName + behindName : ofEdition;
}

std::string dataLine(const Book& book) {
    // From format 102 on, ZLW gets the same line as the other books.
    const bool startsEarly = book.shortName == "ZLW" && book.formatVersion <= 101;
    return fileLine(databaseFactory()->updateBOFDescription(), book,
                    startsEarly ? "_UPD 70000000 -1 16 2" : "_UPD 200000000 -1 16 2");
}

template <class File>
void locate(File& file, const char* extension, bool inNetwork) {
    // The multimedia edition searches the current update path and ignores `inNetwork`; other
    // editions pass no path and hand the flag on.
    file.name = isMultimediaEdition()
                    ? C_LexDescription::getExistingFileName(
                          file.name, extension, UpdateInfo::getCurrentRegularUpdatePath())
                    : C_LexDescription::getExistingFileName(file.name, extension, {}, inNetwork);
    // Must follow the lookup, because the device type is taken from the name that the lookup has
    // put in place.
    file.deviceType = getDeviceType(file.name);
}

}  // namespace

bool C_LexDescription::loadUpdateInfo(TextRef shortName) {
    // Positioning comes first, since `Lexicon()` is the book that it selects. An update that is
    // already loaded is read again.
    return PositionToLexicon(shortName) && loadUpdateInfo(Lexicon(), true, true);
}

bool C_LexDescription::loadUpdateInfo(Book& book, bool addFulltextIndex, bool reload) {
    if (databaseFactory()->isChinaZMD()) return false;
    const bool hadUpdate = book.updateInfo != nullptr;
    // Without `reload` the present update stays, and its files are not added a second time.
    if (hadUpdate && !reload) return true;

    // The hierarchy holds a bare pointer to the update info, so it must let go before `reset`
    // destroys the object. If loading then fails, both the book and the hierarchy are left without
    // one.
    if (book.hierarchy) book.hierarchy->setUpdateInfo(nullptr);
    book.updateInfo.reset();
    book.updateInfo = UpdateInfo::loadUpdateInfo(book.shortName, livesInNetworkFolder(book));
    if (!book.updateInfo) return false;
    if (book.hierarchy) book.hierarchy->setUpdateInfo(book.updateInfo.get());

    if (isMultimediaEdition()) {
        // In this edition a book whose update files are registered already gets no second set. A
        // known data file is only closed, so that the replaced file is not used further.
        S_DataFile* known = FindDataFile(databaseFactory()->updateDataStartEntrypoint(), book);
        if (known) closeForGood(*known);
        if (known || hadUpdate) return true;
    }
    addUpdateFiles(book, addFulltextIndex);
    return true;
}

void C_LexDescription::addUpdateFiles(Book& book, bool addFulltextIndex) {
    const DatabaseFactory& edition = *databaseFactory();
    const auto addIndex = [&](const std::string& line, bool withRange) {
        S_IndexFile index = S_IndexFile::parse(line);
        if (withRange) Lexicon().setIndexStartAndEnd(index);
        locate(index, nullptr, livesInNetworkFolder(book));
        book.indexFiles.push_back(std::move(index));
    };
    // The start and end are set for this index outside the multimedia edition, and for the
    // full-text index only within it.
    addIndex(fileLine(edition.updateKIDescription(), book, "_UPD.KI 1 0"), !isMultimediaEdition());
    if (addFulltextIndex) {
        addIndex(fileLine(edition.updateFIDescription(), book, "_UPD.FI 4 0"),
                 isMultimediaEdition());
        // `back()` is the index just added, and `locate` has already turned its name into the one
        // found.
        if (isMultimediaEdition()) book.updateIndexPath = book.indexFiles.back().name;
    }

    S_DataFile data = S_DataFile::parse(dataLine(book));
    // Replaces whatever end the line gave: a first entry of 200000000 and a size of 5000 give
    // 200005000.
    data.lastEntry = data.firstEntry + book.updateInfo->getUtfSize();
    locate(data, data.extension(), livesInNetworkFolder(book));
    // An earlier load's entry stays, but what it remembers of the replaced file must go.
    for (S_DataFile& earlier : book.dataFiles) {
        // Compares located names, so it has to come after `locate`.
        if (pathsAreEqual(earlier.name, data.name)) closeForGood(earlier);
    }
    book.addDataFile(std::move(data));
}
