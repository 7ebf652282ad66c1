/*
 * Implements searching, word splitting, replacement and conversion for a string class. The three
 * word readers share `nextWord` and differ only in their test for a delimiter, and both text
 * replacements share `substituted` and differ in which occurrences they accept. Most of the
 * conversions change the string in place and return it, so that calls can be chained.
 */
#include "base/strings/rstring.h"

#include <algorithm>
#include <array>
#include <istream>

#include "base/strings/sgmlentities.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"

namespace {

bool isInside(std::string_view text, int position) {
    // The sign is tested before the cast, which would turn a negative position into a huge one.
    return position >= 0 && static_cast<std::size_t>(position) < text.size();
}

// Skips delimiters, takes the word and leaves `position` just after it. In "a,,b" position 1 gives
// "b" and position 4. When only delimiters or a NUL remain it returns false and changes neither
// `position` nor `word`.
template <class IsDelimiter>
bool nextWord(std::string_view text, int& position, std::string& word, IsDelimiter isDelimiter) {
    if (!isInside(text, position)) return false;
    const auto isText = [&](std::size_t at) { return at < text.size() && text[at] != '\0'; };

    std::size_t start = position;
    while (isText(start) && isDelimiter(text[start]))
        ++start;
    if (!isText(start)) return false;

    std::size_t end = start;
    while (isText(end) && !isDelimiter(text[end]))
        ++end;
    position = static_cast<int>(end);
    word.assign(text, start, end - start);
    return true;
}

std::string folded(std::string_view text, bool ignoreCase) {
    return ignoreCase ? ascii::lowered(text) : std::string(text);
}

/// Replaces the occurrences that `accepts(searchedText, start, end)` agrees to.
template <class Accepts>
std::string substituted(std::string_view text, std::string_view from, std::string_view to,
                        bool ignoreCase, Accepts accepts) {
    // An empty pattern is found everywhere without moving `done`, so the loop below would not end.
    if (from.empty()) return std::string(text);
    // Offsets found here are applied to `text`, so folding must keep every byte in its place.
    const std::string searched = folded(text, ignoreCase);
    const std::string pattern = folded(from, ignoreCase);

    std::string result;
    std::size_t done = 0;
    for (std::size_t start; (start = searched.find(pattern, done)) != searched.npos;) {
        const std::size_t end = start + pattern.size();
        result += text.substr(done, start - done);
        // A refused occurrence is copied from `text` with its original case. The search goes on
        // after it and never enters inserted text, so "aaa" with "aa" replaced by "b" gives "ba".
        result += accepts(searched, start, end) ? to : text.substr(start, pattern.size());
        done = end;
    }
    result += text.substr(done);
    return result;
}

}  // namespace

RString& RString::lambdaRef() {
    // Every caller gets this same object, so a change through the reference is seen by all of
    // them.
    static RString lambda;
    return lambda;
}

// Gives the offset just after the occurrence: "bc" in "abcabc" from 1 gives 3. A negative start
// counts as 0.
int RString::indexa(int start, std::string_view pattern) const {
    if (pattern.empty()) return -1;
    const std::size_t found = find(pattern, std::max(start, 0));
    return found == npos ? -1 : static_cast<int>(found + pattern.size());
}

RString RString::gSubstrIndex(int first, int last) const {
    first = std::max(first, 0);
    if (last < first || !isInside(*this, first)) return {};
    // `last` is included: 1 to 3 of "abcdef" is "bcd". The cast comes before the `+ 1` so that the
    // largest `int` does not overflow.
    return substr(first, static_cast<std::size_t>(last - first) + 1);
}

RString RString::gSubstrIndex(int first) const {
    return partMid(*this, first);
}

RString RString::gSubstrDelim(int start, char delimiter) const {
    if (!isInside(*this, start)) return {};
    const std::size_t end = find(delimiter, start);
    // Without a delimiter the rest is taken as a C string, so it ends at the first NUL.
    if (end == npos) return c_str() + start;
    return substr(start, end - start);
}

bool RString::gWordChar(int& position, char delimiter, std::string& word) const {
    return nextWord(*this, position, word, [&](char c) { return c == delimiter; });
}

bool RString::gWordTable(int& position, std::span<const char, 256> table, std::string& word) const {
    // The unsigned parameter keeps bytes from 128 up inside the table.
    return nextWord(*this, position, word, [&](unsigned char c) { return table[c] != 0; });
}

bool RString::gWord(int& position, std::string_view delimiters, std::string& word) const {
    std::array<char, 256> table{};
    for (unsigned char delimiter : delimiters)
        table[delimiter] = 1;
    return gWordTable(position, table, word);
}

RString& RString::subst(char from, char to) {
    std::replace(begin(), end(), from, to);
    return *this;
}

RString& RString::subst(std::string_view from, std::string_view to, bool ignoreCase) {
    const auto always = [](std::string_view, std::size_t, std::size_t) { return true; };
    // The result is complete before the assignment, so `from` and `to` may point into this string.
    return *this = substituted(*this, from, to, ignoreCase, always);
}

RString& RString::subst(std::string_view from, std::string_view to, std::string_view delimiters,
                        bool ignoreCase) {
    // Folded like the text, because `isWholeWord` is given the folded copy.
    const std::string borders = folded(delimiters, ignoreCase);
    const auto isWholeWord = [&](std::string_view text, std::size_t start, std::size_t end) {
        // Either end of the text counts as a border. With a space as delimiter, "cat" to "dog"
        // turns "cat catalog" into "dog catalog".
        return (start == 0 || borders.find(text[start - 1]) != npos) &&
               (end == text.size() || borders.find(text[end]) != npos);
    };
    return *this = substituted(*this, from, to, ignoreCase, isWholeWord);
}

RString& RString::tolower() {
    makeLower(*this);
    return *this;
}

RString& RString::toupper() {
    makeUpper(*this);
    return *this;
}

RString& RString::invert() {
    for (char& c : *this)
        c = static_cast<char>(-c);
    return *this;
}

RString& RString::dos2Unix() {
    // Removes every carriage return, not just those before a newline.
    erase(std::remove(begin(), end(), '\r'), end());
    return *this;
}

RString& RString::unix2Dos() {
    // A carriage return already there is kept, so "\r\n" becomes "\r\r\n"; `dos2Unix` beforehand
    // leaves bare newlines.
    return subst("\n", "\r\n");
}

RString& RString::sgml2Iso() {
    return *this = sgml::toLatin1(*this);
}

RString& RString::sgmlIso2LowerAscii() {
    return *this = sgml::toLowerAscii(*this);
}

RString& RString::gLine(std::istream& stream, char delimiter) {
    clear();
    // An empty line ends the reading: the stream fails and its delimiter is not consumed.
    if (stream.peek() == std::istream::traits_type::to_int_type(delimiter)) {
        stream.setstate(std::ios::failbit);
        return *this;
    }
    std::getline(stream, *this, delimiter);
    // A last line without a delimiter is still stored, but the stream already reports failure, so
    // a caller that tests only the stream does not see that line.
    if (stream.eof()) stream.setstate(std::ios::failbit);
    return *this;
}

RString operator+(const char* left, const RString& right) {
    RString sum(left);
    sum += right;
    return sum;
}
