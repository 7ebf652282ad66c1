#pragma once

#include <set>
#include <string>
#include <string_view>

#include "search/automaton/fsa.h"

/// Expands a search word into the words of a book's lexicon that it may stand for. One lexicon is
/// loaded at a time. Words are in Latin-1 capitals.
class ZMDautomat {
public:
    /// In the flags of `getPhoneticMatches`. The bits above it are the largest edit distance.
    static constexpr int kPhoneticMatches = 1;

    ZMDautomat() = delete;

    /// Loads the lexicon of the book with this short name, unless it is loaded already; failing
    /// that, unless `orDefault` is false, the default database's. False when there is neither.
    static bool open(std::string_view databaseName, bool orDefault = true);

    /// Lets the next `open` read its file again.
    static void close();

    /// Adds the words that sound like `word`, those within the edit distance, or both.
    static void getPhoneticMatches(std::string_view word, int flags);

    /// Add a word: the first in the form of an index key, the second as it is.
    static void phonetic_callback(std::string_view word, int number);
    static void wildcard_find_callback(std::string_view word);

    static fsa automat;

    /// The words collected. The caller empties it.
    static std::set<std::string> automatMatchingStrings;

private:
    static std::string automat_filename;
    /// Whether the loaded lexicon is the book's own, not the default database's.
    static bool isOwnLexicon;
};
