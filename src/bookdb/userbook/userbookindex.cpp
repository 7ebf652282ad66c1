/*
 * Wraps one keyed index file of a book, which is opened in the constructor and then searched,
 * changed or walked. Operations move the single position that `file_` holds, so one of them must
 * not be called on the same object from within another's walk, such as from a predicate given to
 * `removeIf`. Key lookups stop once the stored key changes, while the operations on entry points
 * go through the whole index, since it is searched by key.
 */
#include "bookdb/userbook/userbookindex.h"

#include <algorithm>

#include "bookdb/registry/lexdescription.h"

UserBookIndex::UserBookIndex(C_LexDescription& registry, int bookId, int indexType,
                             FILE_ACCESS access)
    : bookId_(bookId) {
    C_LexDescription::IndexFileIterator index;
    if (registry.FindIndexFile(index, bookId, indexType))
        file_.open(C_LexDescription::getExistingFileName(index->name), access);
}

bool UserBookIndex::put(std::string_view key, const S_key_data& record, bool replace) {
    return file_.isOpen() && file_.put(key, &record, replace) == 0;
}

bool UserBookIndex::find(std::string_view key, S_key_data& hit) {
    if (file_.find(key, SEARCH_EQUAL) != 0) return false;
    // The hit's `info` stays as the caller had it.
    hit.flags = file_.actKeyData->flags;
    hit.value = file_.actKeyData->value;
    return true;
}

std::vector<S_key_data> UserBookIndex::findAll(std::string_view key) {
    std::vector<S_key_data> records = recordsOf(key);
    for (S_key_data& record : records)
        record.info = bookId_;
    return records;
}

std::vector<S_key_data> UserBookIndex::recordsOf(std::string_view key) {
    std::vector<S_key_data> records;
    if (file_.find(key, SEARCH_EQUAL) != 0) return records;
    // Copied, because the loop moves the position on and compares the key found there with this
    // one.
    const std::string stored(file_.key());
    for (; isPositioned() && file_.key() == stored; file_.get(true, SEARCH_NEXT))
        records.push_back(*file_.actKeyData);
    return records;
}

bool UserBookIndex::remove(std::string_view key, std::uint32_t entryPoint) {
    if (file_.find(key, SEARCH_EQUAL) != 0) return false;
    // As it is stored, which for a very long key is only its beginning.
    const std::string stored(file_.key());
    for (; isPositioned() && file_.key() == stored; file_.get(true, SEARCH_NEXT)) {
        if (file_.actKeyData->value == entryPoint) return file_.remove() == 0;
    }
    return false;
}

std::optional<std::uint32_t> UserBookIndex::highestEntryPoint(std::uint32_t first,
                                                              std::uint32_t last) {
    std::optional<std::uint32_t> highest;
    if (!file_.isOpen()) return highest;
    for (file_.reset(); isPositioned(); file_.get(true, SEARCH_NEXT)) {
        const S_key_data& record = *file_.actKeyData;
        // Records with an `info` of 0 or this book's id count. With the range 1 to 100, the entry
        // points 40, 75 and 2000 give 75.
        if (!isOfThisBook(record) || record.value < first || record.value > last) continue;
        highest = std::max(highest.value_or(0), record.value);
    }
    return highest;
}

bool UserBookIndex::removeAll(std::uint32_t entryPoint) {
    return removeIf([this, entryPoint](const S_key_data& record) {
        return isOfThisBook(record) && record.value == entryPoint;
    });
}

bool UserBookIndex::removeIf(const std::function<bool(const S_key_data&)>& isUnwanted) {
    return removeKeysIf(
        [&isUnwanted](std::string_view, const S_key_data& record) { return isUnwanted(record); });
}

bool UserBookIndex::removeKeysIf(
    const std::function<bool(std::string_view key, const S_key_data&)>& isUnwanted) {
    if (!file_.isOpen()) return false;
    for (file_.reset(); isPositioned(); file_.get(true, SEARCH_NEXT)) {
        // The walk goes on with `SEARCH_NEXT` after a removal too, so it relies on `remove`
        // leaving a position from which the following record is reached. A failed removal ends the
        // walk, with earlier ones already done.
        if (isUnwanted(file_.key(), *file_.actKeyData) && file_.remove() != 0) return false;
    }
    // Damage may end the walk early just as the end of the index does, so it is asked for here.
    // Finding nothing to remove is a success.
    return !file_.damaged();
}
