#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/userdata/objectkeys.h"
#include "protocol/userdata/recordlines.h"

/// Appends a record and returns when it is on the disk, so that keys may point to it. After a
/// failure the file is as it was.
[[nodiscard]] bool appendRecord(WriteHandle& handle, std::string_view record);

/// The bytes of the record at a place of a writable database; empty when there is none.
Object readStoredRecord(const S_key_data& place);

/// An object of a writable database as the files have it now. Changes start from this, since an
/// object in memory may be out of date, and lacks some lines.
class StoredObject {
public:
    /// Empty unless the id is that of a stored record, erased or not.
    static std::optional<StoredObject> find(std::string_view id);
    /// Also empty for an erased one.
    static std::optional<StoredObject> findLive(std::string_view id);
    static bool isErased(std::string_view id);

    bool isErased() const { return erased_; }

    /// The data of a key that points to the object.
    S_key_data key(std::uint32_t type = objectkeys::kPlain) const { return {type, book_, id_}; }

    /// As it is stored, and with the database's name in its ids.
    const Object& record() const { return record_; }
    Object globalRecord() const;

    /// Appends a new version and makes it the current one.
    [[nodiscard]] bool writeVersion(const RecordLines& text);
    /// Makes the version that this was found with the current one again.
    bool revert() const;

    /// Points the record to other data, and returns when that is on the disk.
    [[nodiscard]] bool setData(DataRange data);
    /// Blanks data that the object has had.
    void discardData(DataRange data) const;

    [[nodiscard]] bool markErased() const;
    /// Erases it by what needs no room on the disk, where `markErased` found none: every key that
    /// leads to it is taken away, and the records that its id leads to are blanked.
    [[nodiscard]] bool withdraw() const;

private:
    StoredObject(std::uint32_t book, std::uint32_t id) : book_(book), id_(id), position_(id) {}

    bool relocate(std::uint32_t type, std::uint32_t position) const;

    std::uint32_t book_;
    std::uint32_t id_;
    /// Of the version that was current when the object was found.
    std::uint32_t position_;
    bool erased_ = false;
    Object record_;
};
