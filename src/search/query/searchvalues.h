#pragma once

#include <string_view>
#include <vector>

#include "search/query/searchitem.h"

class COptionsSearch;

/// A parsed query. The language is described in docs/formats/query-language.md.
class C_search_values {
public:
    /// Stands between a query's text and the string form of its options.
    static constexpr char kOptionsSeparator = '\x01';

    /// The only error code: a media search has a word that begins with a wildcard.
    static constexpr int kLeadingWildcardError = 1;

    /// Parses a query in the books' encoding; options that it carries are read into `options`. All
    /// arguments may be null, and `error` is never cleared. On failure `items` is empty.
    bool parse_search_values(const char* query, COptionsSearch* options, int* error = nullptr);

    /// Whether the query has no ordinary word.
    bool onlyFieldsInSearch() const { return onlyFields; }
    /// Whether, besides, the last field search of the options asks for updated entries.
    bool onlyUpdateFieldSearch() const { return onlyFields && onlyUpdate; }

    /// The number of words for ranking, where alternatives count as one.
    int relevantWords() const { return relevantWordCount; }

    int specialCharactersCnt() const { return 0; }
    bool searchValuesRequireFulltextSearch() const { return false; }

    /// Declares synonyms for all later queries whose options ask for them. Groups are separated by
    /// ';' and the words of a group by ','.
    static void addToSynonymList(std::string_view definition);

    /// In postfix order. Operators may lack operands.
    std::vector<S_search_str> items;

private:
    bool parseRawKey(std::string_view text);
    bool parseExpression(std::string_view text, const COptionsSearch* options, int* error);
    void replaceAndWithNear();
    void insertSynonyms();
    int countRelevantWords();

    bool onlyFields = true;
    bool onlyUpdate = false;
    int relevantWordCount = 0;
};
