/*
 * Turns attribute values into index keys. FieldArray finds the field for an attribute name and
 * passes it the value; the field's public call goes on to the virtual addKeys, the one step that
 * the kinds of field override, and answers the size of the caller's array. addKeys receives its
 * own copy of the value, so folding in place leaves the caller's text alone.
 */
#include "objects/core/keyfields.h"

#include "base/util/ascii.h"
#include "objects/core/hgconst.h"

namespace {

void addWords(const RString& text, RStringArray& keys, const std::string& prefix = {}) {
    std::string word;
    // gWord moves position on past each word and ends the loop by answering false.
    for (int position = 0; text.gWord(position, HgConst::rsWhitespace, word);) {
        keys.insert(prefix + word);
    }
}

}  // namespace

int Field::IndexPrepValue(std::string_view value, RStringArray& keys) const {
    addKeys(value, keys);
    return keys.count();
}

int Field::IndexPrepValueSearch(std::string_view value, RStringArray& keys) const {
    return IndexPrepValue(value, keys);
}

void Field::addKeys(RString value, RStringArray& keys) const {
    if (!value.sgmlIso2LowerAscii().empty()) keys.insert(value);
}

void FTitle::addKeys(RString value, RStringArray& keys) const {
    addWords(value, keys);
}

void FKeyword::addKeys(RString value, RStringArray& keys) const {
    addWords(value.sgmlIso2LowerAscii(), keys);
}

void FHint::addKeys(RString value, RStringArray& keys) const {
    constexpr std::size_t kLanguageLength = 2;

    int position = 0;
    std::string codeWord;
    // A value without any word yields no keys.
    if (!value.sgmlIso2LowerAscii().gWordChar(position, ' ', codeWord)) return;

    const std::string_view rest = ascii::trimmedLeft(std::string_view(value).substr(position));
    if (rest.empty()) {
        keys.insert(codeWord);
    } else if (rest.size() > kLanguageLength + 1 && rest[kLanguageLength] == ':') {
        const std::string language = ascii::uppered(rest.substr(0, rest.find(':')));
        addWords(rest.substr(kLanguageLength + 1), keys, language);
    } else {
        addWords(rest, keys);
    }
}

void FirstWordField::addKeys(RString value, RStringArray& keys) const {
    int position = 0;
    std::string word;
    // Only the word is folded. With the prefix "U", "Anna Berg" gives "Uanna".
    if (value.sgmlIso2LowerAscii().gWord(position, delimiters_, word)) keys.insert(prefix_ + word);
}

void VerbatimField::addKeys(RString value, RStringArray& keys) const {
    if (!value.empty()) keys.insert(value);
}

bool FieldArray::insert(std::string_view name, FieldPtr field) {
    return fields_.try_emplace(std::string(name), std::move(field)).second;
}

int FieldArray::IndexPrepValue(std::string_view name, std::string_view value,
                               RStringArray& keys) const {
    const auto field = fields_.find(name);
    if (field == fields_.end() || value.empty()) return 0;
    return field->second->IndexPrepValue(value, keys);
}

int FieldArray::IndexPrepValue(std::string_view name, const RStringArray& values,
                               RStringArray& keys) const {
    // The keys are emptied before the values are read, so both arguments must not be the same
    // array.
    keys.free();
    for (const RString& value : values) {
        RStringArray keysOfValue;
        IndexPrepValue(name, value, keysOfValue);
        keys += keysOfValue;
    }
    return keys.count();
}
