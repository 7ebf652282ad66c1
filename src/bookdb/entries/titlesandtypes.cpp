// What the book database tells about one entry without reading all of it.

#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/messages/appstrings.h"
#include "bookdb/entries/texttitle.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/update/updateinfo.h"

namespace {

// Bytes read from the start of an entry. A title or a media line beyond them is not seen.
constexpr int kMaxTitleSource = 4000;
// Flags of 0x35 hold the type 0x30. Zero in these bits means that the hit has no type yet.
constexpr std::uint32_t kTypeBits = 0xF0;
constexpr int kLowByte = 0xFF;

// Without a hierarchy the node tests false, so callers may use their pointer once the node tests
// true.
HierarchyNode findNode(const C_KelvoBaseHierarchy* contents, std::uint32_t entryPoint) {
    return contents ? contents->findNode(entryPoint) : HierarchyNode();
}

}  // namespace

std::string HighLevelDataBase::getTitle(const S_result* hit) {
    if (!hit) return {};

    if (!isUserLexicon(hit->bookId())) {
        const int id = hit->bookId();
        const auto listed = getTitleFromHierarchy(id, hit->entryPoint());
        if (listed && !listed->empty()) return *listed;
        // The table of contents lists every entry of the book's main text under a title. What it
        // does not give, the entry's own text does: damage to the table need not show as such,
        // and a made-up title tells the user nothing.
        const bool damaged = hasDamagedHierarchy(id);
        if (damaged || isInMainBookSection(id, hit->entryPoint())) {
            if (auto own = titleFromEntryText(id, hit->entryPoint()); own && !own->empty())
                return *own;
        }
        // An entry that was found with an empty title, or a damaged hierarchy, ends here with what
        // there is, perhaps nothing. The default below is for entries about which nothing was
        // found.
        if (listed || damaged) return listed.value_or("");
    } else if (hit->entryPoint() == kUserBookRoot && PositionToLexicon(hit->bookId())) {
        // PositionToLexicon has just moved the cursor, so this is the title of the hit's book.
        return Lexicon().title;
    }
    if (isMultimediaEdition()) return Lexicon().title;
    return loadString(static_cast<int>(databaseFactory()->getIDS_DEFAULT_ENTRY_TITLE()));
}

// Null means that no source knew the entry, an empty string that it was found without a title.
// getTitle treats the two differently.
std::optional<std::string> HighLevelDataBase::getTitleFromHierarchy(int id,
                                                                    std::uint32_t entryPoint) {
    const C_KelvoBaseHierarchy* contents = hierarchy(id);
    if (!contents) return std::nullopt;
    if (const HierarchyNode node = contents->findNode(entryPoint)) return contents->getTitle(node);

    // The hierarchy may list it under the place it had before an update, or as a media entry.
    std::uint32_t listedAs = entryPoint;
    // The update lookup has to come first, because its result is what the media index is asked
    // for. It looks at the current book, as no id is passed.
    if (const auto& update = Lexicon().updateInfo; update && update->isUpdateEntryPoint(entryPoint))
        listedAs = update->getSmallestPhysicalEntrpt(entryPoint);
    const int asMedium = getMediaIndex()->findVirtualEntrpt(static_cast<int>(listedAs));
    if (asMedium != MediaIndex::kNotFound) listedAs = static_cast<std::uint32_t>(asMedium);

    if (const HierarchyNode node = contents->findNode(listedAs)) return contents->getTitle(node);
    // Reads the text at the entry point that was asked for, not at the mapped one.
    return titleFromUtf(id, entryPoint);
}

bool HighLevelDataBase::hasDamagedHierarchy(int id) const {
    const Book* book = findBook(id);
    // A null hierarchy without the unreadable mark does not count as damage, and neither does an
    // unknown book.
    return book && (book->hierarchyUnreadable || (book->hierarchy && book->hierarchy->isDamaged()));
}

std::optional<std::string> HighLevelDataBase::titleFromUtf(int id, std::uint32_t entryPoint) {
    if (!isMultimediaEdition()) return std::nullopt;
    return titleFromEntryText(id, entryPoint);
}

std::optional<std::string> HighLevelDataBase::titleFromEntryText(int id, std::uint32_t entryPoint) {
    const S_DataFile* file = FindDataFile(entryPoint, id);
    if (!file) return std::nullopt;

    // Reading goes through a hit of its own, so the caller's hit keeps its type and position.
    S_result hit(kTextData, id, entryPoint);
    char text[kMaxTitleSource];
    const int size = readDataBuffer(&hit, text, kMaxTitleSource, kReadFromEntry);
    if (size < 1) return std::nullopt;
    // The size is passed along because nothing here puts a NUL behind the bytes. A NUL among them
    // ends the text earlier.
    return titleFromText(TextRef(text, size).untilNul(), entryPoint, *file);
}

// Stores the type it finds in the hit's flags, so the next call for the same hit skips the
// hierarchy. A node may carry no type bits either, hence the second test before text is assumed.
int HighLevelDataBase::get_data_type(S_key_data* hit) {
    const int id = static_cast<int>(hit->info);
    if (!(hit->flags & kTypeBits)) {
        const C_KelvoBaseHierarchy* contents = hierarchy(id);
        if (const HierarchyNode node = findNode(contents, hit->value))
            hit->flags |= contents->getFlags(node);
        if (!(hit->flags & kTypeBits)) hit->flags |= kTextData;
    }

    const int type = static_cast<int>(hit->flags & kTypeBits);
    const int special = type == kSpecialData ? getSpecialDataType(hit->value, id) : 0;
    // A special file for which 0 is reported keeps the general type kSpecialData.
    return special != 0 ? special : type;
}

// Unlike get_data_type, this asks the data file first and keeps the low four bits too: 0x1234
// gives 0x34. The hierarchy is asked only in the multimedia edition, otherwise an entry without a
// file counts as text.
int HighLevelDataBase::getDataType(int id, std::uint32_t entryPoint) {
    if (const S_DataFile* file = FindDataFile(entryPoint, id)) return file->recordType & kLowByte;

    const C_KelvoBaseHierarchy* contents = isMultimediaEdition() ? hierarchy(id) : nullptr;
    const HierarchyNode node = findNode(contents, entryPoint);
    return node ? contents->getFlags(node) & kLowByte : kTextData;
}

bool HighLevelDataBase::isCollection(const S_result* hit) {
    if (!hit) return false;
    const std::uint32_t entryPoint = hit->entryPoint();
    if (isUserLexicon(hit->bookId())) return entryPoint == kUserBookRoot;

    // Read as a signed number, an entry point from 0x80000000 on is negative. Testing this first
    // spares the other entries both lookups.
    return static_cast<std::int32_t>(entryPoint) < 0 &&
           !isInvisibleInHierarchy(entryPoint, hit->bookId()) &&
           C_KelvoBaseHierarchy::isCollection(findNode(hierarchy(hit->bookId()), entryPoint));
}
