#pragma once

#include <string>
#include <vector>

// The look-ups that several rows time, on whichever library is installed.

namespace bench {

/// The number of lines of a headword list.
constexpr int kHeadwordLines = 40;

/// The first letters of random headwords, in capitals. None is so late in the alphabet that a small
/// book could not fill the list.
std::vector<std::string> typedPrefixes(int count);

/// The median time of a keystroke, from a prefix to the titles and entry points of a full headword
/// list, taken as the hit list takes them to draw its lines.
double keystrokeMicroseconds(const std::vector<std::string>& prefixes);

/// The first five to eight letters of random headwords, as they are typed: from the fifth letter on
/// the search line looks the text up as the start of a headword, in place of listing the alphabet.
std::vector<std::string> typedWords(int count);

/// The median time of such a look-up, from the typed text to the list of the entries whose headword
/// begins with it, which must hold at least one.
double typedSearchMicroseconds(const std::vector<std::string>& words);

/// The longest word of each of some headwords, which is never an operator of either query language.
std::vector<std::string> headwordWords(int count);

/// The entries that a ranked full-text search for the word finds.
int countOurHits(const std::string& word);

}  // namespace bench
