#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

// The flags of `normalizeUTFText`.

/// Keep punctuation and control characters.
constexpr unsigned kTextKeepPunctuation = 0x001;
/// '+', '-' and '/' become blanks.
constexpr unsigned kTextJoinersToBlanks = 0x002;
constexpr unsigned kTextDropBars = 0x004;
/// A text with Cyrillic in it becomes "Eintrag". An edition without Russian drops the letters.
constexpr unsigned kTextCyrillicToPlaceholder = 0x008;
/// Copy every byte from 0x80 up as it is.
constexpr unsigned kTextKeepHighBytes = 0x010;
/// The books' dashes become '-' and the half blank a blank, where they would be dropped.
constexpr unsigned kTextKeepDashes = 0x020;
/// Cyrillic letters become blanks. An edition without Russian drops them.
constexpr unsigned kTextCyrillicToBlanks = 0x040;
/// Keep common combining marks. Needs `kTextKeepDashes` and `kTextKeepNotation`.
constexpr unsigned kTextKeepMarks = 0x080;
constexpr unsigned kTextDropMiddleDot = 0x100;
/// The result stays in the books' encoding, where it would be Latin-1.
constexpr unsigned kTextKeepNotation = 0x80000000;

/// Conversions between typed text, marked-up text in the books' encoding, and search forms. Every
/// text ends at its first NUL.
class UtfUtils {
public:
    /// Latin-1 into the books' encoding. `escape` puts '@' before the characters of the markup.
    static std::string ansi2utf(TextRef text, bool escape = true);
    static std::string ansi2utfOnlyUmlauts(TextRef text) { return ansi2utf(text, false); }

    /// Windows-1251 into the books' encoding, escaped.
    static std::string ansi2utfRussian(TextRef text);

    /// Marked-up text as plain text.
    static std::string normalizeUTFText(TextRef text, unsigned flags);
    static std::string normalizeUTFText_OnlySearchable(TextRef text);
    static std::string normalizeUTFText_windowtitle(TextRef text);
    static std::string normalizeUTFText_keeputfnotation(TextRef text);

    /// The same text for a widget to show: the markup goes as the flags say, but the result stays
    /// in the books' encoding, with no escapes, and keeps every character that plain text would
    /// turn into its base letter or a Latin-1 spelling, or drop for want of one.
    /// `kTextKeepHighBytes` does not go with it.
    static std::string shownUTFText(TextRef text, unsigned flags);

    /// A title without its context as plain text, to be shown or to be searched for.
    static std::string normalizeUTFText_prepareforjavaviewer(TextRef title);
    static std::string normalizeUTFTitle_OnlySearchable(TextRef title);

    /// The title up to the part that tells it from others of the same headword.
    static std::string removeTitleContext(TextRef title);

    /// A title in Latin-1. Other characters are dropped; commands stay.
    static std::string utftitle2ansi(TextRef title);

    /// The number of two-byte characters that begin in the first `length` bytes.
    static int calcDoubleByteCount(TextRef text, int length);

    /// Takes apart a statistics link, "...;:title;name=[AUTO=][previous=]value}".
    static bool analyzeWStatLink(const std::string& link, std::string& title, std::string& value,
                                 std::string& previousValue, bool& automatic);

    /// The form of index keys, of a word in Latin-1 or in the books' encoding.
    static std::string normUCS1Word(TextRef word);
    static std::string normUTFWord(TextRef word);

    /// The same of a Latin-1 word, with its umlauts, or with umlauts and blanks.
    static std::string normUCS1WordWithUmlauts(TextRef word);
    static std::string normUCS1WordWithUmlautsKeepBlanks(TextRef word);

    /// The books' encoding as ASCII with German umlauts; hyphens become blanks.
    static std::string utfcharacters2ansi(TextRef text);

    /// Whether the first text sorts before the second by their index keys.
    static bool UTFStringCmpNoCase(std::string_view first, std::string_view second);
};

/// Blanks out the ASCII characters that mean nothing in a query.
std::string prenormalizeSearchString(TextRef text);

/// The letter that the books' search knows for one it would fold to nothing: ß for the capital
/// sharp s and s for the long s. Any other character is itself.
char32_t searchedLetter(char32_t character);

/// What a character of two bytes in the books' encoding is to the words of a book: a letter of its
/// word, a combining mark, which the word goes on across, or a divider, as is every character that
/// folds to no letter, the no-break space and the half blank among them.
enum class BookCharacter { kLetter, kMark, kDivider };
BookCharacter bookCharacterKind(int character);

/// Whether the books' words end at the character although it is no blank: a sign that
/// `bookCharacterKind` takes as a divider, such as a dash, an arrow, '«', '÷', '°' or '²'. A letter
/// that folds to nothing is none here, as a search finds it in an entry as typed, and nor is the
/// typographic apostrophe: a search looks for a word with it both whole and as its parts.
bool dividesWordsInBooks(char32_t character);

/// A text in the books' encoding as a search spells it: each letter as `searchedLetter` gives it,
/// and a blank for each other character that `dividesWordsInBooks`. What the user typed is kept as
/// typed.
std::string searchSpelling(std::string_view text);

/// The user's text with its words as a book's word reader takes them, the form they are indexed
/// in: as `searchSpelling` spells it, and parted at the typographic apostrophe, so that "l’Etna"
/// holds the words "l" and "Etna", which a search for the whole word finds too.
std::string indexedSpelling(std::string_view text);

/// Whether a text in the books' encoding has a Cyrillic character.
bool isRussianUTFString(TextRef text);

/// The text with every `pattern` replaced. A null replacement changes nothing.
std::string replaceString(TextRef text, TextRef pattern, TextRef replacement);

/// Expands "%_ProgramFiles%" and "%_ProgramPath%". Any other variable is removed, along with a
/// backslash behind it.
std::string expandEnvironmentVariables(TextRef path);
