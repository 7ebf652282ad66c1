#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>

#include "search/automaton/fsa.h"

/// Expands a search word into the words of a book's lexicon that it may stand for. One lexicon is
/// in use at a time. Words are in Latin-1 capitals.
///
/// A search over several books takes each book's lexicon in turn, at every query. So that none is
/// read again, the lexica read stay in memory up to `kKeptBytes` together. One beyond that is read
/// for its turn and kept only until another beyond it is read.
class ZMDautomat {
public:
    /// In the flags of `getPhoneticMatches`. The bits above it are the largest edit distance.
    static constexpr int kPhoneticMatches = 1;
    /// Ten lexica of a book of a million entries, some 5 MB each; the format holds up to 32 MB.
    static constexpr std::size_t kKeptBytes = std::size_t{64} << 20;

    ZMDautomat() = delete;

    /// Puts the lexicon of the book with this short name in use, and reads it unless it has been
    /// read; failing that, unless `orDefault` is false, the default database's. False when there is
    /// neither.
    static bool open(std::string_view databaseName, bool orDefault = true);

    /// Lets go of every lexicon, so that the next `open` reads its file again.
    static void close();

    /// The lexicon in use; an empty one after a failed `open`.
    static const fsa& automat();

    /// Adds the words that sound like `word`, those within the edit distance, or both.
    static void getPhoneticMatches(std::string_view word, int flags);

    /// Add a word: the first in the form of an index key, the second as it is.
    static void phonetic_callback(std::string_view word, int number);
    static void wildcard_find_callback(std::string_view word);

    /// The words collected. The caller empties it.
    static std::set<std::string> automatMatchingStrings;

private:
    /// The key of the lexicon in use: the short name in lower case, with ".fsa" behind it. Empty
    /// when none is.
    static std::string automat_filename;
};
