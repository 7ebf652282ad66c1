/*
 * Finds an object of a writable book by its id and changes it by appending a new version of its
 * record, to which a relocation key then points. The id is the place of the first record; `find`
 * goes from there by the relocation key to the current one, and the other methods work from the
 * record and place that it kept. A record is on the disk before a key names it, and keys go before
 * what they lead to is blanked.
 */
#include "protocol/userdata/storedobject.h"

#include "base/records/objconst.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/objecttext.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/query/storedhits.h"

namespace {

HighLevelDataBase& database() {
    return *LocalDatabaseProt::LocalDB;
}

bool syncKeyIndex(int book) {
    C_LexDescription::IndexFileIterator index;
    return database().FindIndexFile(index, book, kKeyIndex) &&
           FileDescriptor::open(C_LexDescription::getExistingFileName(index->name)).sync();
}

}  // namespace

bool appendRecord(WriteHandle& handle, std::string_view record) {
    // Taken before the write, since one that breaks off may already have made the file longer.
    const std::int64_t end = handle.file.size();
    if (HighLevelDataBase::write_data(handle, record) && handle.file.sync()) return true;
    static_cast<void>(handle.file.resize(end));
    return false;
}

Object readStoredRecord(const S_key_data& place) {
    return userbook::readRecord(database(), place);
}

std::optional<StoredObject> StoredObject::find(std::string_view id) {
    S_key_data key;
    if (!LocalDatabaseProt::OID2RecordData(id, &key) || bookid::isPublished(key.info)) return {};

    StoredObject object(key.info, key.value);
    // Without a relocation key the position stays as the constructor set it, at the id itself.
    // `markErased` stores the id as position too, so for an erased object the first record is
    // read.
    if (database().find_key(key, objectkeys::local(objectkeys::kRelocation, object.id_))) {
        object.erased_ = marksErased(key);
        object.position_ = key.value;
    }
    object.record_ = readStoredRecord({objectkeys::kPlain, object.book_, object.position_});

    // The place must hold a record that begins by naming this very id; a blanked record or a stray
    // number thus finds nothing.
    ObjectID storedId;
    if (!object.record_.starts_with(rsObjectIDEq) || !object.record_.ID(storedId) ||
        storedId != object.id_) {
        return {};
    }
    return object;
}

std::optional<StoredObject> StoredObject::findLive(std::string_view id) {
    std::optional<StoredObject> object = find(id);
    return object && !object->erased_ ? object : std::nullopt;
}

bool StoredObject::isErased(std::string_view id) {
    const std::optional<StoredObject> object = find(id);
    return object && object->erased_;
}

Object StoredObject::globalRecord() const {
    // A copy is changed, because `setData` works out file offsets from the bytes of `record_`.
    Object record = record_;
    LocalDatabaseProt::globalizeObject(record, database().getDBName(book_), false);
    return record;
}

// `position_` is left at the version that was found, which is what `revert` goes back to.
bool StoredObject::writeVersion(const RecordLines& text) {
    auto handle = database().init_write(book_, kRecordFile);
    Object version = text.stored(id_);
    if (!handle || !appendRecord(*handle, version) ||
        !relocate(objectkeys::kRelocated, handle->key.value)) {
        return false;
    }
    record_ = std::move(version);
    return true;
}

bool StoredObject::revert() const {
    // For an object that had no relocation key this writes one that names the id itself, which
    // `find` reads just the same.
    return relocate(objectkeys::kRelocated, position_);
}

bool StoredObject::setData(DataRange data) {
    const std::string line = data.line();
    RecordLines text(record_);
    const std::string oldLine = text.lineOf("Path");
    // A line of another width would shift what follows it, so it takes a new version. So does a
    // record without a "Path=" line: `oldLine` is then empty, equals none of the lines, and the
    // new line goes to the end.
    if (oldLine.size() != line.size()) {
        text.replaceLine(oldLine, line);
        return writeVersion(text);
    }

    auto handle = database().init_write(book_, kRecordFile);
    // The newline before it ties the match to the start of a line. With the record at 1000 and
    // that newline at offset 40, the line is written at 1041. The offset comes from `record_` and
    // the base from `position_`, so both must be of the same version.
    const std::size_t lineEnd = record_.find('\n' + oldLine);
    if (!handle || lineEnd == record_.npos) return false;

    const auto overwrite = [&](const std::string& bytes) {
        handle->key.value = position_ + lineEnd + 1;
        return database().overwrite_data(*handle, bytes) && handle->file.sync();
    };
    if (overwrite(line)) return true;
    // The failed write may have replaced part of the line; the old one has the same width and
    // covers it.
    overwrite(oldLine);
    return false;
}

void StoredObject::discardData(DataRange data) const {
    if (!data.hasData()) return;
    // A restored or imported record may name any place; only what is filed as ours is blanked.
    if (!database().RemoveKey(key(), objectkeys::local(objectkeys::kDataOwner, data.position)))
        return;
    // Were the relocation key lost in a power cut, an older version would name this data again.
    if (syncKeyIndex(book_))
        database().removeData({objectkeys::kPlain, book_, data.position}, data.length);
}

bool StoredObject::markErased() const {
    return relocate(objectkeys::kErased, id_);
}

bool StoredObject::withdraw() const {
    // The keys go first: an index that cannot be written at all leaves the object as it was. A
    // blank record names no id, so that the id, wherever it is kept, finds nothing.
    const auto blank = [this](std::uint32_t position) {
        const S_key_data place{objectkeys::kPlain, book_, position};
        const Object record = readStoredRecord(place);
        // A record that reads as empty counts as blanked already.
        return record.empty() || database().removeData(place, std::ssize(record));
    };
    return database().RemoveAllKeys(key()) && blank(position_) && (position_ == id_ || blank(id_));
}

bool StoredObject::relocate(std::uint32_t type, std::uint32_t position) const {
    return database().overwrite_key({type, book_, position},
                                    objectkeys::local(objectkeys::kRelocation, id_));
}
