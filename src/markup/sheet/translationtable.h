#pragma once

#include <list>
#include <map>
#include <string>
#include <string_view>

class LittleParser;

/// Texts by key. Case matters in the table's name, but not in a key.
class StringTranslationTable {
public:
    explicit StringTranslationTable(std::string_view name = {}) : name_(name) {}

    const std::string& name() const { return name_; }

    /// Replaces an earlier translation of the key.
    void addTranslation(std::string_view key, std::string_view text);

    /// Null when there is none.
    const std::string* getTranslation(std::string_view key) const;
    bool removeTranslation(std::string_view key);

    /// Reads `name { key = text, ... }`.
    bool read(LittleParser& parser);

private:
    std::string name_;
    std::map<std::string, std::string> entries_;
};

class StringTranslationTableList {
public:
    /// The first of that name, or null.
    const StringTranslationTable* findTable(std::string_view name) const;

    /// Appends the table that comes next, if it can be read.
    bool readTable(LittleParser& parser);

private:
    std::list<StringTranslationTable> tables_;
};
