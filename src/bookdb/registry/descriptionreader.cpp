/*
 * Turns the text of a book's description into the fields of a Book, line by line, with the first
 * character of a line choosing what the rest means. The loop in read() runs to the end line, lets
 * a version line refuse the book and passes the other lines to readLine(), which stores the value
 * or calls the reader for that key. File names go through resolve(), which searches the network
 * folder or the usual places. The order of lines matters: repeated collection and address lines
 * fill different fields, and some steps use the short name read so far.
 */
#include "bookdb/registry/descriptionreader.h"

#include <algorithm>

#include "base/encoding/utfutils.h"
#include "base/files/fileutils.h"
#include "base/files/foldernames.h"
#include "base/files/fullfilename.h"
#include "base/files/pathutils.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "base/util/numbers.h"
#include "search/fields/searchfieldlist.h"
#include "storage/files/mediafilenames.h"

namespace {

// Stands for a version line without a second number, which readVersion accepts without asking the
// factory.
constexpr int kNoCompatibilityLevel = -1;
// Has the form of a G line's value, because readSearchField adds it under that key.
constexpr const char* kUpdateField = "UPDATE|Aktualisierte Einträge|S"_l1;

/// An index of this size or less holds no key yet.
constexpr std::int64_t kEmptyIndexSize = 1023;

/// This edition of one title can be updated, but its description lacks the field for that.
bool lacksUpdateField(const LexiconSingleFileDescription& book) {
    return book.shortName == "ZLW" && book.formatVersion == 102;
}

}  // namespace

LoadError C_LexDescription::DescriptionReader::read(std::string_view text) {
    // The files that the lines name are looked for as the folders were at the first of them:
    // nothing is written while they are read.
    const folderNames::AskOnce oneLook;
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = ascii::trimmed(rest.substr(0, end));
        // The last line may lack its line break. For a rest of 4 characters without one, end is 4
        // and the minimum removes 4, not 5, which would run past the view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (line.empty()) continue;

        const char key = line.front();
        // Nothing after this line is read. Text that stops before it counts as damaged, even if
        // every field was filled.
        if (key == 'E') return hasSafeShortName() ? LoadError::None : LoadError::NoEndLine;
        if (key == 'V' && !readVersion(line.substr(1))) return LoadError::Incompatible;
        // An accepted V line arrives here too and falls into the default case, as do unknown keys.
        readLine(key, line.substr(1));
    }
    return LoadError::NoEndLine;
}

/// The book's files are found by its short name, which must not lead out of their folder.
bool C_LexDescription::DescriptionReader::hasSafeShortName() const {
    return book_.shortName.empty() || isPlainFileName(book_.shortName);
}

void C_LexDescription::DescriptionReader::readLine(char key, std::string_view value) {
    switch (key) {
        case 'B': book_.title = value; break;
        case 'C': book_.copyright = value; break;
        case 'c': book_.longCopyright = value; break;
        case 'D': readDataFile(value); break;
        case 'G':
        case 'g': readSearchField(key, value); break;
        case 'H': readCollection(value); break;
        case 'I': readIndexFile(value); break;
        // Upper case makes the comparison in lacksUpdateField independent of how the description
        // spells the name.
        case 'K': book_.shortName = ascii::uppered(value); break;
        case 'S': book_.language = LanguageHandler.SetLanguage(std::string(value).c_str()); break;
        case 'U': readAddress(value); break;
        case 'X': readFileSystem(value); break;
        case 'Y': book_.specialSearch = value; break;
        default: break;
    }
}

bool C_LexDescription::DescriptionReader::readVersion(std::string_view value) {
    const auto version = takeInt(value);
    // A line without a number is accepted and leaves formatVersion as it was.
    if (!version) return true;
    book_.formatVersion = static_cast<std::uint16_t>(*version);

    // The first takeInt has taken its number off the value, so this one finds the next: from 102
    // and 5, 102 is the format and 5 the level.
    const int level = takeInt(value).value_or(kNoCompatibilityLevel);
    return isMultimediaEdition() || level == kNoCompatibilityLevel ||
           databaseFactory()->isCompatibleBook(level);
}

void C_LexDescription::DescriptionReader::readCollection(std::string_view name) {
    const auto adopt = [&](std::string& ofBook, std::string& ofRegistry) {
        ofBook = name;
        // The registry keeps the first collection that any book offers. "Medizin" in the book ZLW
        // becomes "Medizin @ ZLW", which needs the K line to come before the H line.
        if (ofRegistry.empty()) ofRegistry = ofBook + " @ " + book_.shortName;
    };
    // The first H line names the home collection, the second the root; further ones are ignored.
    if (book_.homeCollection.empty())
        adopt(book_.homeCollection, registry_.homeCollection_);
    else if (book_.rootCollection.empty())
        adopt(book_.rootCollection, registry_.rootCollection_);
}

void C_LexDescription::DescriptionReader::readAddress(std::string_view address) {
    if (book_.bookURL.empty())
        book_.bookURL = address;
    else if (book_.updateURL.empty() && !registry_.livesInNetworkFolder(book_))
        book_.updateURL = address;
}

void C_LexDescription::DescriptionReader::readFileSystem(std::string_view value) {
    book_.fileSystem = ascii::uppered(value);
    if (!inNetwork_) return;

    // The star has to go before the lookup, as it is no part of the file name, and is put back in
    // front of the resolved path. The extension goes too, since one base name stands for several
    // files.
    const bool compressed = isCompressedFileSystem(book_.fileSystem);
    book_.fileSystem = (compressed ? "*" : "") + resolve(book_.fileSystem, "FSI");
    removeExtension(book_.fileSystem);
}

void C_LexDescription::DescriptionReader::readSearchField(char key, std::string_view value) {
    // Runs only before the first search field, so the added one precedes the book's own. The K and
    // V lines must have been read by then, or the test fails.
    if (!hasSearchFields_ && lacksUpdateField(book_))
        book_.searchFields->addDefinition('G', UtfUtils::ansi2utfOnlyUmlauts(kUpdateField));
    hasSearchFields_ = true;
    book_.searchFields->addDefinition(key, value);
}

void C_LexDescription::DescriptionReader::readDataFile(std::string_view value) {
    S_DataFile file = S_DataFile::parse(value);
    file.name = resolve(file.name, file.extension());
    if (isAbsolutePath(file.name)) file.deviceType = getDeviceType(file.name);
    if (file.deviceType == kCdromDevice) noteCdrom(file.name);
    book_.addDataFile(std::move(file));
}

void C_LexDescription::DescriptionReader::readIndexFile(std::string_view value) {
    S_IndexFile index = S_IndexFile::parse(value);
    registry_.Lexicon().setIndexStartAndEnd(index);
    removePercentPrefix(index.name);
    locateIndex(index);
    if (index.deviceType == kCdromDevice && !isMultimediaEdition()) noteCdrom(index.name);
    book_.indexFiles.push_back(index);

    if (!hasFileExtension(index.name, "ki")) return;
    // Fills the root if no line has named one yet; an H line that would have set it comes too late
    // after this.
    if (book_.rootCollection.empty()) book_.rootCollection = "Kelvo";
    if (isUserLexicon(id_) && databaseFactory()->checkForBWBFulltext())
        addFullTextIndexFile(std::move(index));
}

void C_LexDescription::DescriptionReader::locateIndex(S_IndexFile& index) const {
    index.name = resolve(index.name);
    if (!isMultimediaEdition()) {
        // In the multimedia edition only a full-text index missing from the disk is looked for on
        // the CD-ROM, by its bare file name.
        if (isAbsolutePath(index.name)) index.deviceType = getDeviceType(index.name);
    } else if (!inNetwork_ && index.type == kFulltextIndex && !fileExists(index.name)) {
        index.name = getFullMediaFileName(getFilenameFromPath(index.name), {}, "DATA");
        index.deviceType = kCdromDevice;
    }
}

/// A user book's description does not name the full-text index that lies beside its key index.
void C_LexDescription::DescriptionReader::addFullTextIndexFile(S_IndexFile keyIndex) {
    // "X.ki" leads to "X.fi". The other fields, such as the range, are carried over from the key
    // index.
    keyIndex.name = getCorrectFileName(withExtension(keyIndex.name, "fi"));
    keyIndex.type = kFulltextIndex;
    if (fileSize(keyIndex.name) > kEmptyIndexSize) book_.indexFiles.push_back(std::move(keyIndex));
}

void C_LexDescription::DescriptionReader::noteCdrom(const std::string& path) {
    // Takes the first character of the path as the drive; the file noted last wins.
    book_.cdromDrive = path.substr(0, 1);
    book_.hasCdromFiles = true;
}

// A name found nowhere still gives a path, so the result does not prove that the file exists.
std::string C_LexDescription::DescriptionReader::resolve(TextRef name, TextRef extension) const {
    return inNetwork_ ? getExistingNetworkFileName(name, extension)
                      : getExistingFileName(name, extension);
}
