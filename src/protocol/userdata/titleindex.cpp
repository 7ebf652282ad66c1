#include "protocol/userdata/titleindex.h"

#include <set>

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbooksorter.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"

namespace {

struct AttributeKeys {
    /// Among `all` too. Empty when there is none.
    std::string headword;
    std::set<std::string> all;
};

/// The words of a value as a search spells them, so that "STRAẞE" is found as "Straße" and
/// "Haus–Tür" as "Haus" and "Tür", and also as typed, the only form of values stored before: their
/// keys go when the value changes or the object is erased, and they are found as they were.
AttributeKeys keysOf(const Object& record, std::string_view attribute) {
    const std::string typed = record.field(attribute);
    AttributeKeys keys;
    const bool isTitle = attribute == HgConst::rsTitleEq;
    const auto add = [&](std::string key) {
        if (!C_UCS_UTF::removeExtraChars(key, true)) return;
        if (isTitle && keys.all.empty()) keys.headword = key;
        keys.all.insert(std::move(key));
    };
    for (std::string value : {searchSpelling(typed), typed}) {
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

    for (const std::string& key : before.all) {
        const bool stays = after.all.contains(key);
        if (stays && (key == before.headword) == (key == after.headword)) continue;
        database.RemoveKey(object, key);
        if (stays) database.write_key(targetOf(key, after, object), key);
    }

    if (order && !after.headword.empty() && after.headword != before.headword)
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
