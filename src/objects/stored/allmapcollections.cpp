/*
 * Keeps the list of folders and stores it with one line per folder, holding id and title, while
 * each folder saves its contents itself. `loadObject` makes a folder from each line and loads it
 * at once. `saveExternCollection` saves the changed folders first and then, if needed, the list.
 * `highestNumber_` follows the ids seen in loading and adding, so that a new folder gets an unused
 * number.
 */
#include "objects/stored/allmapcollections.h"

#include <limits>

#include "base/encoding/utfutils.h"
#include "base/util/numbers.h"
#include "objects/access/localprot.h"
#include "objects/core/objectfactory.h"
#include "objects/stored/mapcollection.h"
#include "objects/stored/storedlines.h"

namespace {

constexpr char kFolderLine = 'M';
constexpr int kMaxProposals = 10;

// The pointers own nothing and are good only while the entries hold the folders. Entries of other
// types are passed over.
std::vector<MapCollection*> foldersIn(const ObjectList& entries) {
    std::vector<MapCollection*> folders;
    for (const ObjectPtr& entry : entries) {
        if (auto* folder = entry.as<MapCollection>()) folders.push_back(folder);
    }
    return folders;
}

}  // namespace

AllMapCollections::AllMapCollections(const Object& record, std::string fileName)
    : ExternCollection(record, std::move(fileName), kUnlimited) {}

bool AllMapCollections::add(std::string_view title, int foreign) {
    // At the largest `int` the increment below would overflow, which is undefined, so no further
    // folder is made.
    if (highestNumber_ == std::numeric_limits<int>::max()) return false;
    setChanged(true);

    // With 7 as the highest number so far, the new folder becomes "8@map" and goes to the head.
    const ObjectPtr entry = addReference(std::to_string(++highestNumber_) + "@map", false, title);
    if (auto* folder = entry.as<MapCollection>()) {
        folder->setIsOwnMap(foreign == 0);
        // Its file may be left over from a removed folder of the same number.
        folder->setChanged(true);
    }
    invalidate(MEMBERS_CHANGED);
    return true;
}

ObjectPtr AllMapCollections::addReference(std::string_view id, bool atEnd, std::string_view title) {
    ObjectPtr folder = makeObject(MapCollection::makeRecord(id, title), LocalProt::current());
    getListRef().insertAt(folder, atEnd ? getCount() : 0);
    return folder;
}

bool AllMapCollections::remove(const ObjectPtr& folder) {
    setChanged(true);
    if (getListRef().removeAt(getListRef().indexOf(folder)).isEmpty()) return false;
    invalidate(MEMBERS_CHANGED);
    return true;
}

ObjectList AllMapCollections::myChildren() {
    ObjectList folders = ExternCollection::myChildren();
    // Sorts only the copy that is returned. The entries keep their own order, which is also the
    // order in the file.
    folders.sort();
    return folders;
}

ObjectList AllMapCollections::getMapsIncludingObject(const ObjectPtr& object) {
    ObjectList holders;
    for (MapCollection* folder : foldersIn(getListRef())) {
        if (folder->isObjectInMap(object)) holders.addTail(folder);
    }
    return holders;
}

bool AllMapCollections::isObjectInAMap(const ObjectPtr& object) {
    return !getMapsIncludingObject(object).empty();
}

ObjectList AllMapCollections::getZMDMapList(const ObjectPtr& object, int* fitting) {
    ObjectList proposals;
    // Each pass adds the folders that meet its test, in list order, until ten are proposed. As a
    // folder already proposed is skipped, it keeps the rank of the first test it met.
    const auto propose = [&](auto fits) {
        for (MapCollection* folder : foldersIn(getListRef())) {
            if (proposals.count() == kMaxProposals) return;
            if (!proposals.find(folder->IDString()) && fits(*folder)) proposals.addTail(folder);
        }
    };
    LocalProt* local = LocalProt::current();
    const int theme =
        local && object ? local->firstThemeOf(object->IDString()) : LocalProt::kNoTheme;

    propose([&](MapCollection& folder) { return folder.isObjectInMap(object); });
    propose([&](MapCollection& folder) { return folder.getThemeCnt(theme) > 0; });
    propose([](MapCollection& folder) { return folder.isOwnMap(); });
    // Counted before the last pass, which accepts every folder. If three hold the entry, two more
    // share its theme and one more is the user's own, this gives 6, and at most four others
    // follow.
    if (fitting) *fitting = proposals.count();
    propose([](MapCollection&) { return true; });
    return proposals;
}

bool AllMapCollections::saveExternCollection() {
    if (isDontSave()) return false;

    // The titles are in this file, not in those of the folders.
    for (const MapCollection* folder : foldersIn(getListRef())) {
        // A new title marks the list as changed, even if no folder was added or removed.
        if (folder->wasRenamed()) setChanged(true);
    }
    // The result is kept for later, so a folder that fails does not stop the list from being
    // written.
    const bool foldersSaved = saveAllMaps();
    // The base method answers false when there is nothing to save. Asking `needsSaving` first
    // makes that case count as success.
    return (!needsSaving() || ExternCollection::saveExternCollection()) && foldersSaved;
}

bool AllMapCollections::saveAllMaps() {
    bool allSaved = true;
    for (MapCollection* folder : foldersIn(getListRef())) {
        // Goes on after a failure, so the remaining folders still get their chance to be written.
        if (folder->needsSaving() && !folder->saveExternCollection()) allSaved = false;
    }
    return allSaved;
}

bool AllMapCollections::loadObject(std::string_view line) {
    if (!line.starts_with(kFolderLine)) return false;
    const auto fields = splitField(line.substr(1));
    if (!fields) return false;

    const auto [id, title] = *fields;
    // An id of "12@map" raises the highest number to at least 12, so the next new folder is
    // numbered 13 or above.
    highestNumber_ = std::max(highestNumber_, leadingInt(id));
    const ObjectPtr entry = addReference(id, true, title);
    if (auto* folder = entry.as<MapCollection>()) {
        // Clears the loaded mark first, since loading returns at once for a collection that
        // already carries it.
        folder->reset();
        folder->loadExternCollection();
    }
    return true;
}

bool AllMapCollections::saveObject(std::string& file, const ObjectPtr& object) {
    if (!object->isCollection()) return false;
    const std::string title = UtfUtils::normalizeUTFText(object->Title(), kTextKeepPunctuation);
    appendLine(file, kFolderLine, {object->IDString(), title});
    return true;
}

bool AllMapCollections::referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) {
    // The entries are the folders themselves and not anchors pointing to them, so the two ids can
    // be compared directly.
    return entry->IDString() == object->IDString();
}
