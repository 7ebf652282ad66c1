#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "base/strings/textref.h"

/// The byte string of the object model and the markup: a `std::string` with scanning, substitution
/// and SGML entities. Positions count from 0, and -1 means "not found". Case is ASCII only.
///
/// Copy construction stops at the first NUL byte; assignment and moving keep every byte.
class RString : public std::string {
public:
    RString() = default;
    RString(const char* text) : std::string(TextRef(text)) {}
    RString(const char* bytes, std::size_t length) : std::string(bytes, length) {}
    RString(std::string text) : std::string(std::move(text)) {}

    template <TextLike Text>
    requires(std::is_class_v<Text> && !std::is_base_of_v<std::string, Text>)
        RString(const Text& text)
        : std::string(TextRef(text)) {}

    RString(const RString& other) : std::string(other.c_str()) {}
    RString(RString&&) noexcept = default;
    RString& operator=(const RString&) = default;
    RString& operator=(RString&&) noexcept = default;

    template <TextLike Text>
    RString& operator=(const Text& text) {
        assign(std::string_view(TextRef(text)));
        return *this;
    }

    /// An empty string to return references to. Nobody may change it.
    static RString& lambdaRef();

    bool isEmpty() const { return empty(); }

    /// The position just *after* the first `pattern` at or behind `start`. -1 when there is none or
    /// the pattern is empty.
    int indexa(int start, std::string_view pattern) const;

    /// From `first` to `last`, both included and both clamped to the text.
    RString gSubstrIndex(int first, int last) const;
    RString gSubstrIndex(int first) const;

    /// From `start` up to the next `delimiter` or the end. Empty when `start` is outside the text,
    /// so the result of a failed `indexa` may be passed.
    RString gSubstrDelim(int start, char delimiter) const;

    /// Each skips delimiters from `position`, stores the word that follows, and leaves `position`
    /// on the byte that ended it. False, with nothing changed, when no word is left. A NUL ends the
    /// text. `table` is non-zero for the delimiters.
    bool gWordChar(int& position, char delimiter, std::string& word) const;
    bool gWordTable(int& position, std::span<const char, 256> table, std::string& word) const;
    bool gWord(int& position, std::string_view delimiters, std::string& word) const;

    /// Replaces every occurrence, from left to right; what was inserted is not searched again.
    RString& subst(char from, char to);
    RString& subst(std::string_view from, std::string_view to, bool ignoreCase = false);

    /// The same for whole words: occurrences between `delimiters` or the ends of the text.
    RString& subst(std::string_view from, std::string_view to, std::string_view delimiters,
                   bool ignoreCase);

    RString& tolower();
    RString& toupper();

    /// Negates every byte, which turns an ascending sort key into a descending one.
    RString& invert();

    /// Removes every carriage return, or puts one before every line feed.
    RString& dos2Unix();
    RString& unix2Dos();

    /// Replaces known entities by their Latin-1 character.
    RString& sgml2Iso();

    /// Folds entities and Latin-1 to lower-case ASCII: "Stra&szlig;e" becomes "strasse".
    RString& sgmlIso2LowerAscii();

    /// Becomes the next line of the stream, without its delimiter. An empty line leaves the
    /// delimiter unread and the stream failed.
    RString& gLine(std::istream& stream, char delimiter = '\n');
};

RString operator+(const char* left, const RString& right);

template <>
struct std::hash<RString> : std::hash<std::string> {};
