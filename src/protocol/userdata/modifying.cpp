// Changing an attribute of a stored object, and who may do so.

#include "base/records/objconst.h"
#include "bookdb/highleveldatabase.h"
#include "config/network/identificationserver.h"
#include "objects/core/hgconst.h"
#include "objects/core/hgobject.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/storedobject.h"
#include "protocol/userdata/titleindex.h"

namespace {

constexpr CollectionType kAnnotations = CollectionType::CATCHWORD | CollectionType::BOOKMARK |
                                        CollectionType::LINK | CollectionType::MARKER |
                                        CollectionType::REMARK;

// Moves an anchor's destination key after a change. The new key goes in before the old one leaves,
// so that a failed write returns with the old key still in place.
bool updateDestinationKey(const S_key_data& anchor, const Object& record, const Object& oldRecord) {
    const std::string key =
        objectkeys::global(objectkeys::kAnchorDestination, record.field(rsDestEq));
    const std::string oldKey =
        objectkeys::global(objectkeys::kAnchorDestination, oldRecord.field(rsDestEq));
    // Without this, the removal below would take away the key that is still wanted.
    if (key == oldKey) return true;

    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    // A key that is no more than its prefix names no destination, so it is not written; the old
    // key is removed all the same.
    if (key != objectkeys::kAnchorDestination && !database.write_key(anchor, key)) return false;
    database.RemoveKey(anchor, oldKey);
    return true;
}

bool updateKeys(const StoredObject& object, const Object& oldRecord) {
    const Object record = object.globalRecord();
    // A folder is no headword.
    if (record.field(rsDocumentTypeEq) == HgConst::rsCollection) return true;
    return (record.field(rsTypeEq) != HgConst::rsAnchor ||
            updateDestinationKey(object.key(), record, oldRecord)) &&
           putObjectAttributesToIndex(object.key(), record, oldRecord);
}

bool isIdentifiedAdministrator() {
    return identifyServer.isNetworkAdmin() && identifyServer.isIdentified();
}

}  // namespace

bool LocalDatabaseProt::modifyObjAttribute(const ObjectPtr& object, std::string_view oldLine,
                                           std::string_view newLine) {
    // An empty old line adds the new one, and an empty new line removes the old one. With both
    // empty there is nothing to do.
    if (!object || (oldLine.empty() && newLine.empty())) return false;
    std::optional<StoredObject> stored = StoredObject::findLive(object->IDString());
    if (!stored) return false;

    const Object oldRecord = stored->globalRecord();
    RecordLines text(oldRecord);
    const bool isBareName = oldLine.find('=') == oldLine.npos;
    // A bare name such as "Title" stands for the present "Title=..." line. If there is none,
    // lineOf gives an empty string, which equals no line of the record, and the new line is
    // appended.
    text.replaceLine(isBareName ? text.lineOf(oldLine) : std::string(oldLine), newLine);

    if (!stored->writeVersion(text)) return false;
    // The keys follow the version just written. If they cannot, the stored object goes back to its
    // former version, and `object` has not been touched yet.
    if (!updateKeys(*stored, oldRecord)) {
        stored->revert();
        return false;
    }
    object->invalidate(HGObject::ATTRIBUTES_CHANGED);
    object->update();
    return true;
}

bool LocalDatabaseProt::isModifyable(const ObjectPtr& object) const {
    const CollectionType type = kelvoDocType(object);
    if (!isAnyOf(type, kAnnotations | USERBOOK) || isSpecialCollection(object)) return false;
    if (type != USERBOOK) return true;
    // The root of the user books is closed to everyone, and a network user book to all but an
    // identified administrator.
    return object->ID() != HighLevelDataBase::kUserBookRoot &&
           (!isNetUserBook(getLexId(object)) || isIdentifiedAdministrator());
}

bool LocalDatabaseProt::isPossibleParentOrSiblingOfNewObject(const ObjectPtr& object) const {
    const CollectionType type = kelvoDocType(object);
    if (type != USERBOOK) return isAnyOf(type, kAnnotations);

    // The collection of all user books lies in the personal database, so it fails both tests.
    const int book = getLexId(object);
    // Administrators get network user books only, and none until they are identified; everybody
    // else gets local ones only.
    if (!identifyServer.isNetworkAdmin()) return bookid::isLocalUserBook(book);
    return identifyServer.isIdentified() && bookid::isNetworkUserBook(book);
}
