/*
 * Keeps a user's folder as references to documents, together with a count of the entries per first
 * theme. Adding, loading and removing an entry must each adjust that count, and all three go by
 * the document's id, so that they balance; moving an entry leaves it alone. The folder's flag and
 * book name travel through the file as lines ahead of the entries, while its title is in the
 * record.
 */
#include "objects/stored/mapcollection.h"

#include <unistd.h>

#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "objects/access/localprot.h"
#include "objects/anchors/anchor.h"
#include "objects/stored/storedlines.h"

namespace {

constexpr char kOwnFlagLine = 'F';
constexpr char kBookLine = 'B';

std::string fileNameOf(const Object& record) {
    ObjectID number;
    record.ID(number);
    // Written as a signed 32-bit value: 5 gives map_5.dat, 4294967295 gives map_-1.dat. With
    // another form, files already written would no longer be found.
    return "map_" + std::to_string(static_cast<std::int32_t>(number.id())) + ".dat";
}

}  // namespace

MapCollection::MapCollection(const Object& record)
    : ExternCollection(record, fileNameOf(record), kUnlimited) {}

Object MapCollection::makeRecord(std::string_view id, std::string_view title) {
    return "ObjectID=" + std::string(id) +
           "\nType=Document\nDocumentType=collection\nCollectionType=" +
           std::string(rsMapCollection) + "\nTitle=" + UtfUtils::ansi2utf(title) +
           "\nKELVOType=Mappe\n";
}

bool MapCollection::add(const ObjectPtr& object, int position) {
    setChanged(true);
    const ObjectPtr document = followAnchors(object);
    if (!isEntryDocument(document)) return false;
    countTheme(document->IDString(), 1);
    return ExternCollection::add(document, position);
}

bool MapCollection::removeReferenceToObject(const ObjectPtr& entry, int index) {
    setChanged(true);
    ObjectList& entries = getListRef();
    if (index == kNoPosition) index = entries.indexOf(entry);
    if (!entries[index] || entries[index] != entry) return false;

    countTheme(entries.removeAt(index)->Src(), -1);
    invalidate(MEMBERS_CHANGED);
    return true;
}

bool MapCollection::moveReferenceToObjectUp(const ObjectPtr& entry, int index) {
    return moveEntry(entry, index, index - 1);
}

bool MapCollection::moveReferenceToObjectDown(const ObjectPtr& entry, int index) {
    return moveEntry(entry, index, index + 1);
}

bool MapCollection::moveEntry(const ObjectPtr& entry, int from, int to) {
    setChanged(true);
    ObjectList& entries = getListRef();
    // Relies on the list answering an empty handle for an index outside it: moving entry 0 up asks
    // for index -1 and returns false.
    if (!entries[from] || !entries[to] || entries[from] != entry) return false;
    // The new index counts in the list without the entry: to move A down in A, B, C, it is taken
    // out, which leaves B, C, and put in at 1, which gives B, A, C.
    entries.insertAt(entries.removeAt(from), to);
    return true;
}

bool MapCollection::isObjectInMap(const ObjectPtr& object) {
    if (!object) return false;
    for (const ObjectPtr& entry : getListRef()) {
        if (entry && (entry == object || referenceEqualToObject(entry, object))) return true;
    }
    return false;
}

int MapCollection::getThemeCnt(int theme) const {
    return theme >= 0 && theme < kThemes ? themeCounts_[theme] : 0;
}

void MapCollection::countTheme(std::string_view id, int change) {
    LocalProt* local = LocalProt::current();
    const int theme = local ? local->firstThemeOf(id) : LocalProt::kNoTheme;
    // Themes outside 0 to 99 are not counted.
    if (theme >= 0 && theme < kThemes) themeCounts_[theme] += change;
}

void MapCollection::reset() {
    ExternCollection::reset();
    // Loading counts the entries again, so counts kept here would double.
    themeCounts_ = {};
}

// This does not mark the folder as changed; its file does not hold its title.
void MapCollection::rename(std::string_view title) {
    const Object record = makeRecord(IDString(), title);
    invalidate(ATTRIBUTES_CHANGED);
    updateAttributes(record);
    renamed_ = true;
}

bool MapCollection::deleteFile() {
    // False also when there was no file. A folder still marked as changed can write it again on
    // the next save.
    return ::unlink(userFilePath().c_str()) == 0;
}

bool MapCollection::loadObject(std::string_view line) {
    if (line.starts_with(kOwnFlagLine)) {
        line.remove_prefix(1);
        // A flag that cannot be read leaves the old value, and the line still counts as
        // understood.
        if (const std::optional<int> flag = takeInt(line)) ownMap_ = *flag != 0;
        return true;
    }
    if (line.starts_with(kBookLine)) {
        bookName_ = ascii::trimmed(line.substr(1));
        return true;
    }
    const ObjectPtr reference = loadDocumentLine(*this, line);
    if (reference) countTheme(reference->Src(), 1);
    return !reference.isEmpty();
}

void MapCollection::saveIntro(std::string& file) {
    appendLine(file, kOwnFlagLine, {ownMap_ ? " 1" : " 0"});
    if (!bookName_.empty()) appendLine(file, kBookLine, {" " + bookName_});
}

bool MapCollection::saveObject(std::string& file, const ObjectPtr& object) {
    return appendDocumentLine(file, object);
}

bool MapCollection::referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) {
    return entry->Src() == object->IDString();
}

int MapCollection::incrementAndGetObjCnt() {
    // The ids of references do not name their folder, so all folders count together.
    static int lastNumber = 1;
    // The first number given out is 2.
    return ++lastNumber;
}
