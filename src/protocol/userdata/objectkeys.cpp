/*
 * Spells the keys of user objects, picks the book that a write goes to, and lets new keys be taken
 * back: NewKeys notes each key before writing it, and its destructor removes those that were not
 * kept.
 */
#include "protocol/userdata/objectkeys.h"

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "protocol/localdatabaseprot.h"

std::string objectkeys::local(std::string_view prefix, std::uint32_t number) {
    return std::string(prefix) + ascii::uppered(hexId(number));
}

std::string objectkeys::global(std::string_view prefix, std::string_view id) {
    return std::string(prefix).append(LocalDatabaseProt::encodeGlobalOID(id));
}

bool differentDatabases(std::string_view firstId, std::string_view secondId) {
    if (firstId.empty() || secondId.empty()) return false;
    const RString name = LocalDatabaseProt::getDBName(firstId);
    // An id that names no database counts as different from any other non-empty id, which sends
    // InitializeWriting to the personal database.
    return name.empty() || name != LocalDatabaseProt::getDBName(secondId);
}

std::unique_ptr<WriteHandle> InitializeWriting(std::string_view firstId, std::string_view secondId,
                                               int type) {
    const int book = differentDatabases(firstId, secondId)
                         ? C_LexDescription::defaultDatabaseId()
                         : LocalDatabaseProt::getLexId(LocalDatabaseProt::getDBName(firstId));
    return LocalDatabaseProt::LocalDB->init_write(book, type);
}

NewKeys::~NewKeys() {
    // After `keep` the list is empty, and nothing is removed.
    for (const auto& [key, target] : written_)
        LocalDatabaseProt::LocalDB->RemoveKey(target, key);
}

bool NewKeys::write(std::string key, const S_key_data& target) {
    // A write that fails halfway may have put the key in place all the same.
    written_.emplace_back(std::move(key), target);
    // `key` has been moved into the list, so its text is taken from there.
    return LocalDatabaseProt::LocalDB->write_key(target, written_.back().first);
}
