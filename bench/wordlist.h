#pragma once

#include <string>
#include <string_view>
#include <vector>

// The benchmark's data: the German-English word list of Debian's trans-de-en, about 206,000 entries
// in 25 MB. It is loaded on first use and recoded to Latin-1, with '?' for what that lacks.

namespace bench {

struct WordListEntry {
    std::string_view headword;  ///< The first German term, without its notes in brackets.
    std::string_view german;
    std::string_view english;
};

/// A letter of the word list's Latin-1.
inline bool isLetter(unsigned char c) {
    return c >= 0xC0 || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
}

/// The whole list, one line per entry.
const std::string& wordListText();

/// In the order of the file. Headwords repeat and are not sorted.
const std::vector<WordListEntry>& wordList();

}  // namespace bench
