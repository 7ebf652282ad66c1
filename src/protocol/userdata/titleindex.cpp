#include "protocol/userdata/titleindex.h"

#include <algorithm>
#include <set>

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "bookdb/userbook/userbooksorter.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"
#include "search/text/wordextractor.h"
#include "storage/index/indexformat.h"

namespace {

struct AttributeKeys {
    /// Among `all` too. Empty when there is none.
    std::string headword;
    std::set<std::string> all;
};

/// The words of a value as a search spells them, so that "STRAẞE" is found as "Straße" and
/// "Haus–Tür", "«Haus»Tür" or "Haus’Tür" as "Haus" and "Tür", and also as typed, the only form of
/// values stored before their words were respelt, and as spelt before the typographic apostrophe
/// parted them: their keys go when the value changes or the object is erased, and they are found
/// as they were. All of these part a word at every sign; the words as a book's reader takes them
/// come last, so that "O'Neill" is found as the one word that a book keeps.
AttributeKeys keysOf(const Object& record, std::string_view attribute) {
    const std::string typed = record.field(attribute);
    AttributeKeys keys;
    const bool isTitle = attribute == HgConst::rsTitleEq;
    const auto add = [&](std::string key) {
        if (!C_UCS_UTF::removeExtraChars(key, true)) return;
        if (isTitle && keys.all.empty()) keys.headword = key;
        keys.all.insert(std::move(key));
    };
    std::string asInBooks;
    for (const std::string& word : searchFormsOfWords(indexedSpelling(typed), kNormIndexKey))
        asInBooks.append(word).append(" ");
    for (std::string value : {indexedSpelling(typed), searchSpelling(typed), typed, asInBooks}) {
        RStringArray words;
        const std::string whole = LocalDatabaseProt::createKeyStrings(
            attribute.substr(0, attribute.find('=')), value, words);
        if (isTitle) add(whole);
        for (const RString& word : words)
            add(word);
    }
    return keys;
}

S_key_data targetOf(const std::string& key, const AttributeKeys& keys, S_key_data object) {
    if (key == keys.headword) object.flags = objectkeys::kHeadword;
    return object;
}

/// Whether the key leads to the object as `target` says: a value stored before its words were
/// respelt has only its keys as typed, and its headword among them.
bool isStoredAs(const std::string& key, const S_key_data& target) {
    UserBookIndex index(*LocalDatabaseProt::LocalDB, static_cast<int>(target.info), kKeyIndex,
                        FILE_READ);
    return std::ranges::any_of(index.recordsOf(key), [&target](const S_key_data& record) {
        return record.value == target.value && (record.flags & indexformat::kLastingFlags) ==
                                                   (target.flags & indexformat::kLastingFlags);
    });
}

}  // namespace

bool PutAttribute(const S_key_data& object, const Object& record, std::string_view attribute,
                  const Object& oldRecord) {
    const AttributeKeys before = keysOf(oldRecord, attribute);
    const AttributeKeys after = keysOf(record, attribute);

    // Loaded first, or it would get the new headword twice.
    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    UserbookSorter* order = database.getUserbookSorter(object.info);
    if (order) order->init();

    NewKeys added;
    for (const std::string& key : after.all) {
        if (!before.all.contains(key) && !added.write(key, targetOf(key, after, object)))
            return false;
    }
    added.keep();

    // What the old value's keys are is read, not worked out: they may stem from another spelling.
    bool headwordWritten = false;
    for (const std::string& key : before.all) {
        const bool stays = after.all.contains(key);
        const S_key_data target = targetOf(key, after, object);
        if (stays && isStoredAs(key, target)) continue;
        database.RemoveKey(object, key);
        if (stays) {
            database.write_key(target, key);
            headwordWritten = headwordWritten || key == after.headword;
        }
    }

    if (order && !after.headword.empty() && (after.headword != before.headword || headwordWritten))
        order->insert(after.headword, object.value);
    return true;
}

void removeAttribute(const S_key_data& object, const Object& record, std::string_view attribute) {
    for (const std::string& key : keysOf(record, attribute).all)
        LocalDatabaseProt::LocalDB->RemoveKey(object, key);
}

bool putObjectAttributesToIndex(const S_key_data& object, const Object& record,
                                const Object& oldRecord) {
    return PutAttribute(object, record, HgConst::rsTitleEq, oldRecord);
}

void removeObjectAttributesFromIndex(const S_key_data& object, const Object& record) {
    removeAttribute(object, record, HgConst::rsTitleEq);
}
