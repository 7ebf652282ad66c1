/*
 * Reads a dictionary file, recodes it to Latin-1 and cuts each line into a headword and its two
 * languages. The entries are views into the one static text, which is loaded on the first call and
 * not changed after that, so they stay valid without copies.
 */
#include "bench/wordlist.h"

#include <fstream>

#include "base/util/ascii.h"
#include "bench/harness.h"

namespace bench {
namespace {

constexpr const char* kPath = "/usr/share/trans/de-en";
constexpr std::string_view kLanguageSeparator = " :: ";

// A two-byte sequence led by C2 or C3 becomes one byte: "ü" is C3 BC, and C3 << 6 | 3C leaves FC
// in the low byte. Any other lead byte gives a single '?', and its continuation bytes, 80 to BF,
// match no branch and vanish.
void appendAsLatin1(std::string& text, std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char byte = utf8[i];
        if (byte < 0x80)
            text += utf8[i];
        else if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size())
            text += static_cast<char>(byte << 6 | (utf8[++i] & 0x3F));
        else if (byte >= 0xC0)
            text += '?';
    }
}

std::string loadText() {
    std::ifstream file(kPath);
    std::string text;
    for (std::string line; std::getline(file, line);) {
        // parseLine() relies on this: each line that is kept has a separator.
        if (line.starts_with('#') || line.find(kLanguageSeparator) == line.npos) continue;
        appendAsLatin1(text, line);
        text += '\n';
    }
    require(!text.empty(), "the package trans-de-en is installed");
    return text;
}

WordListEntry parseLine(std::string_view line) {
    const std::size_t separator = line.find(kLanguageSeparator);
    const std::string_view german = line.substr(0, separator);
    // "Haus {n}; Gebäude" gives "Haus". The search starts at index 1, so a term that itself begins
    // with a bracket is not cut down to nothing.
    return {ascii::trimmed(german.substr(0, german.find_first_of("{[(<;|", 1))), german,
            line.substr(separator + kLanguageSeparator.size())};
}

std::vector<WordListEntry> parseEntries(std::string_view text) {
    std::vector<WordListEntry> entries;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        entries.push_back(parseLine(text.substr(0, end)));
        // loadText() ends each line with a newline, so `end` is always a real position here.
        text.remove_prefix(end + 1);
    }
    return entries;
}

}  // namespace

const std::string& wordListText() {
    static const std::string text = loadText();
    return text;
}

const std::vector<WordListEntry>& wordList() {
    static const std::vector<WordListEntry> entries = parseEntries(wordListText());
    return entries;
}

}  // namespace bench
