#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// How bytes form characters.
enum E_CharType {
    kCharLatin1 = 0,
    kCharUcs2 = 1,  ///< Big-endian.
    kCharUcs4 = 2,  ///< Big-endian.
    kCharBook = 3,  ///< The books' encoding, see bookcode.h.
};

/// The bytes of each character, in the types that have a fixed width.
constexpr int fixedWidth(E_CharType type) {
    return type == kCharUcs4 ? 4 : type == kCharUcs2 ? 2 : 1;
}

// The classes of characters. Test them by their bits.
constexpr int kWordCharacterBit = 0x100;
constexpr int kDividerBit = 0x200;
constexpr int kModifierLetterClass = 0;
constexpr int kCombiningMarkClass = 2;
constexpr int kWordCharacterClass = kWordCharacterBit | 1;
constexpr int kDividerClass = kDividerBit | 1;

// What a search form keeps. A letter whose case is not kept changes to the other case.
constexpr int kNormKeepUpper = 0x01;
constexpr int kNormKeepLower = 0x02;
constexpr int kNormKeepDigits = 0x04;
constexpr int kNormKeepOtherAscii = 0x08;
constexpr int kNormFirstWordOnly = 0x10;
constexpr int kNormKeepUmlauts = 0x20;
constexpr int kNormKeepBlanks = 0x40;  ///< A hyphen becomes a blank too.

/// Capital base letters and digits: the form of the books' index keys.
constexpr int kNormIndexKey = kNormKeepUpper | kNormKeepDigits;

/// The characters of the books' encoding and the search forms of words. An instance reads a buffer
/// character by character.
///
/// A "code" is a character's bytes in the books' encoding, joined big-endian. The search forms must
/// match the keys of published books byte for byte, oddities included. Texts end at a NUL.
class C_UCS_UTF {
public:
    /// Both give -1 for what has no counterpart.
    static int UTF2UCS(long code);
    static int UCS2UTF(long character);

    /// The character at `position`, which moves behind it; -1 for one that has no UCS value. At the
    /// end of the text, also inside a character, the result is 0 and `position` is the end.
    static int getUnicodeCharacterFromUTFString(std::string_view text, unsigned& position);

    /// One of the classes above.
    static int GetCharAttr(long character);
    static int GetCharAttr(long value, E_CharType type);

    /// The base letter of a character, or 0 when it folds to nothing. `second` gets the other
    /// letter of a ligature, or 0. Cyrillic folds to Windows-1251 capitals whatever the flags; with
    /// `cp1251`, 8-bit characters are read as Windows-1251.
    static int GetNormChar(long character, int flags, unsigned char& second, bool cp1251 = false);

    /// Rewrites `length` bytes as their search form, cut to `maxLength` and terminated, so the
    /// buffer must hold `maxLength` + 1 bytes. The word ends at any of the `stops`, except at a
    /// comma that a letter follows directly. True unless the result is empty. Allocates nothing for
    /// a word of less than 1000 bytes, but for the first word of each configuration of flags, code
    /// page and stops.
    static bool NormWord(unsigned char* word, int maxLength, int length, int flags, E_CharType type,
                         bool cp1251 = false, const char* stops = nullptr);

    /// The same into a new string of any length.
    static std::string normWord(TextRef word, int flags, E_CharType type, bool cp1251 = false,
                                const char* stops = nullptr);

    /// The search form of a word in Latin-1, UCS-2 or the books' encoding. The first two ignore
    /// `kNormKeepBlanks`. Even a UCS-2 word ends at its first zero *byte*.
    static std::string NormUCS1Word(TextRef word, int flags, bool cp1251 = false);
    static std::string NormUCS2Word(TextRef word, int flags);
    static std::string NormUTFWord(TextRef word, int flags);

    /// Keeps only ASCII letters and digits and, if asked, the bytes 0xC0 to 0xDE. True unless
    /// nothing is left.
    static bool removeExtraChars(unsigned char* word, bool keepHighCapitals);
    static bool removeExtraChars(std::string& word, bool keepHighCapitals);

    /// The index form, which tells where the umlauts were: "Müller" gives "MULLER.1Ü". A modifiable
    /// string is changed in place.
    [[nodiscard]] static std::string normUTFSearchWord(const char* word);
    static void normUTFSearchWord(std::string& word);
    static void normAnsiSearchWord(std::string& word);

    /// Splits a Latin or Greek character into its base and up to two marks (0 for none). When the
    /// result is false the marks may not have been written.
    static bool Decompose(long* character, long* firstMark, long* secondMark);

    /// Between the low byte of a Greek character and its key in a Greek font; a blank for none.
    static char makeGreek(char lowByte);
    static char invertMakeGreek(char key);

    /// Between the low byte of a Cyrillic character and its Windows-1251 byte; a blank for none.
    /// `extended` gives seven Russian letters' places to letters of other Cyrillic alphabets.
    static char makeRussia(char lowByte, bool extended);
    static char invertMakeRussia(char byte, bool extended);

    /// Whether a Windows-1251 byte is a Cyrillic letter that this edition converts.
    static bool needRussia(char byte);

    /// The buffer stays the caller's. Unless it is in the books' encoding, `length` must count one
    /// byte beyond the last character. False for a null or empty buffer.
    bool SetBuffer(const unsigned char* buffer, long length, E_CharType type);

    /// False when there was no buffer.
    bool ResetBuffer();

    /// Byte offsets; -1 without a buffer or outside it.
    int GetPosition() const;
    int SetPosition(long position);

    /// The next character of a fixed-width buffer, or the next code of one in the books' encoding.
    /// -1 at the end.
    int GetUCS();
    int GetUTF();

    /// The next character as a value of the wanted type. -1 at the end, and for a character that
    /// does not fit, which is consumed all the same.
    int GetChar(E_CharType wanted, int* characterClass = nullptr);

    /// Steps back over a character given as a value of `type`. False when there is no room for
    /// that.
    bool UngetChar(long value, E_CharType type);

    /// Reads a run of word characters, or one other character, as UCS-2. `size` is the room in
    /// bytes and becomes the number stored. False when nothing was stored.
    bool GetWord(unsigned char* word, int* size);

private:
    int takeBytes(int count);

    const unsigned char* start_ = nullptr;
    long length_ = 0;
    long position_ = 0;
    E_CharType type_ = kCharLatin1;
};
