#include "markup/sheet/translationtable.h"

#include "base/util/ascii.h"
#include "markup/sheet/namevalueblock.h"

void StringTranslationTable::addTranslation(std::string_view key, std::string_view text) {
    entries_[ascii::uppered(key)] = text;
}

const std::string* StringTranslationTable::getTranslation(std::string_view key) const {
    const auto entry = entries_.find(ascii::uppered(key));
    return entry == entries_.end() ? nullptr : &entry->second;
}

bool StringTranslationTable::removeTranslation(std::string_view key) {
    return entries_.erase(ascii::uppered(key)) != 0;
}

bool StringTranslationTable::read(LittleParser& parser) {
    return readNamedBlock(parser, name_, [this](const NameValuePair& pair) {
        if (pair.value) addTranslation(pair.name, *pair.value);
    });
}

const StringTranslationTable* StringTranslationTableList::findTable(std::string_view name) const {
    for (const StringTranslationTable& table : tables_) {
        if (table.name() == name) return &table;
    }
    return nullptr;
}

bool StringTranslationTableList::readTable(LittleParser& parser) {
    StringTranslationTable table;
    if (!table.read(parser)) return false;
    tables_.push_back(std::move(table));
    return true;
}
