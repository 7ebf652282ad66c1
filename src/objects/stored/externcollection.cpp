/*
 * Keeps an ordered list of references in a file of its own, with an optional limit and a current
 * position. `add` wraps an object in an anchor, puts it at the head unless told otherwise, and
 * announces the change. Loading hands each line to `loadObject`, and saving hands each target to
 * `saveObject`. As new entries normally enter at index 0, `getNext` moves towards lower indexes
 * and `getPrev` towards higher ones.
 */
#include "objects/stored/externcollection.h"

#include <algorithm>

#include "base/files/fileutils.h"
#include "base/files/wholefile.h"
#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "config/network/identificationserver.h"
#include "objects/access/localprot.h"
#include "objects/anchors/anchor.h"
#include "objects/core/objectfactory.h"
#include "storage/files/datafilenames.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr std::string_view kDataFolder = "data";
constexpr std::string_view kClientDataFolder = "DATA";

bool usesClientFolder() {
    return databaseFactory()->supportQR7MXDatabaseFeatures() && identifyServer.isNetworkClient();
}

// The reference has an id of its own, made from a running number; the object it stands for is
// named only in `Src`. An empty title is left out.
Object referenceRecord(int number, const std::string& type, std::string_view targetId,
                       std::string_view title) {
    std::string record =
        "ObjectID=" + upperHexId(number) + "@." + type +
        "\nType=Anchor\nTAnchor=Dest\nLinkType=" + std::string(Anchor::kReferenceLinkType) +
        "\nKELVOType=" + type + "\nSrc=" + std::string(targetId) + "\n";
    if (!title.empty()) record.append("Title=").append(title).append("\n");
    return record;
}

}  // namespace

ExternCollection::ExternCollection(const Object& record, std::string fileName, int maxCount)
    : Collection(record), fileName_(std::move(fileName)), maxCount_(maxCount) {}

std::string ExternCollection::userFilePath() const {
    if (usesClientFolder()) return getFullNetworkClientFileName(fileName(), {}, kClientDataFolder);
    return GetFullWriteFileName(fileName(), {}, kDataFolder);
}

bool ExternCollection::loadExternCollection() {
    // Marked as loaded before the file is opened, so a later call answers true without reading,
    // even if this one fails. Only `reset` makes the file be read again.
    if (std::exchange(loaded_, true)) return true;

    const std::string path = usesClientFolder()
                                 ? userFilePath()
                                 : GetExistingFullWriteFileName(fileName(), {}, kDataFolder);
    C_FileLineBuffer file;
    if (!file.Open(path)) return false;
    for (; !file.End(); file.NextLine()) {
        loadObject(file.line());
    }
    return true;
}

bool ExternCollection::saveExternCollection() {
    // False here means that nothing had to be written. A caller who wants to tell this from a
    // failed write must ask `needsSaving` beforehand.
    if (!needsSaving()) return false;

    std::string file;
    saveIntro(file);
    // Walks a copy, because looking up a target may change the entries. A reference whose target
    // is not found is left out of the file.
    for (const ObjectPtr& entry : ObjectList(entries_)) {
        if (auto* reference = entry.as<Anchor>()) {
            if (const ObjectPtr target = reference->target()) saveObject(file, target);
        } else if (entry && allowNonAnchors()) {
            saveObject(file, entry);
        }
    }
    const std::string path = userFilePath();
    const bool folders =
        usesClientFolder() ? createParentDirectoryIfNecessary(path) : createWriteFolders(path);
    // The folders must exist before the file can be written. The text is complete in memory by
    // now, so the old file is replaced in a single step.
    return folders && replaceWholeFile(path, file);
}

void ExternCollection::saveIntro(std::string&) {}

void ExternCollection::reset() {
    loaded_ = false;
    entries_.free();
}

bool ExternCollection::add(const ObjectPtr& object, int position) {
    if (!object) return false;
    changed_ = true;

    // The argument may be one of the entries, which move or go when another is inserted.
    const ObjectPtr target = object;
    const RString title = target->Title();
    const ObjectPtr entry = addReference(target->IDString(), false, title, position);
    if (auto* reference = entry.as<Anchor>()) reference->setTarget(target);
    announceChange();
    return true;
}

ObjectPtr ExternCollection::addReference(std::string_view id, bool atEnd, std::string_view title,
                                         int position) {
    const Object record = referenceRecord(incrementAndGetObjCnt(), KELVOType(), id, title);
    // A full list loses its last entry before the new one enters: with a limit of 50 and 50
    // entries, index 49 goes and the count ends at 50 again. A limit of zero or less never removes
    // anything.
    if (maxCount_ > 0 && getCount() >= maxCount_) entries_.removeAt(getCount() - 1);

    ObjectPtr reference = makeObject(record, LocalProt::current());
    // Worked out after the removal above, so that the end is the end of the shortened list.
    if (position == kNoPosition) position = atEnd ? getCount() : 0;
    entries_.insertAt(reference, position);
    return reference;
}

void ExternCollection::dropEntriesBeforeCurrent() {
    // With position 2 the head is removed twice, and the current entry ends up at index 0.
    for (; currentPosition_ > 0; --currentPosition_) {
        entries_.removeAt(0);
    }
    currentPosition_ = 0;
}

void ExternCollection::announceChange() {
    invalidate(MEMBERS_CHANGED);
    if (LocalProt* local = LocalProt::current()) local->announceChangedMembers(this);
}

bool ExternCollection::isFirstObject(const ObjectPtr& object) {
    // Until a position has been set or asked for, no object counts as the first.
    return currentPosition_ != kNoPosition && entryStandsFor(0, object);
}

bool ExternCollection::isCurrentObject(const ObjectPtr& object) {
    return entryStandsFor(currentPosition_, object);
}

bool ExternCollection::entryStandsFor(int index, const ObjectPtr& object) {
    const ObjectPtr entry = entries_[index];
    if (!entry || !object) return false;
    // An entry is compared if it has the collection's own type, as references made here do, or if
    // it is an anchor in a collection that holds nothing else.
    const bool comparable =
        entry->KELVOType() == KELVOType() || (entry.as<Anchor>() && !allowNonAnchors());
    return comparable && referenceEqualToObject(entry, object);
}

void ExternCollection::setCurrentPos(int position) {
    // Limits the position to the list: with five entries, 9 becomes 4 and -2 becomes 0. For an
    // empty list the upper bound is -1, and the outer `max` still gives 0.
    currentPosition_ = std::max(0, std::min(position, getCount() - 1));
}

ObjectPtr ExternCollection::getCurrent() {
    // The first request starts at the head, so merely asking for the current entry sets a
    // position.
    if (currentPosition_ == kNoPosition) currentPosition_ = 0;
    return entries_[currentPosition_];
}

ObjectPtr ExternCollection::getNext() {
    if (canNext()) --currentPosition_;
    return getCurrent();
}

ObjectPtr ExternCollection::getPrev() {
    // Without a position there is nothing to step from, so the first call only lands on the head.
    if (currentPosition_ != kNoPosition && canPrev()) ++currentPosition_;
    return getCurrent();
}

void ExternCollection::update() {
    // Renews the record alone; the members come from the file and from `add`.
    refreshRecord();
}
