#pragma once

#include <list>
#include <string>

#include "base/strings/textref.h"
#include "search/language/suffixtable.h"
#include "storage/tables/languages.h"

/// Removes inflection endings from words, by the tables in the files "SUFFIX.<language>".
class C_Suffix {
public:
    /// For the stem length or the number of removals: what the table says.
    static constexpr int kFromTable = -1;

    C_Suffix() = default;
    C_Suffix(const C_Suffix&) = delete;
    C_Suffix& operator=(const C_Suffix&) = delete;

    /// Makes the language's table current, reading it from `fileName` or the usual file when this
    /// object does not have it yet. True when a table is current afterwards.
    bool SetLanguage(E_Language language, TextRef fileName = {});

    /// Shortens an upper-case word, of which only the first 40 characters count. True when an
    /// ending was found. Only the current table changes the word: for another language the result
    /// merely tells whether there is an ending.
    bool Remove(std::string& word, int minimumStemLength = kFromTable,
                int maximumRemovals = kFromTable, int firstStep = 0,
                E_Language language = eCurrentLanguage);

private:
    /// Null when the language has no file.
    const S_SuffixTable* findOrLoad(E_Language language, TextRef fileName);
    static bool LoadLanguageFile(TextRef fileName, S_SuffixTable& table);

    std::list<S_SuffixTable> tables_;
    const S_SuffixTable* current_ = nullptr;
};
