// The search forms of whole words.

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/encoding/wordfolder.h"
#include "base/util/ascii.h"

namespace {

// Words that need no more than this are folded on the stack, longer ones in a heap buffer.
constexpr std::size_t kFixedAreaSize = 2000;

/// Builds the index form: base letters, then a point and each umlaut behind its position.
class IndexForm {
public:
    // The position advances for dropped characters as well, so it counts the characters of the
    // word and not the letters written.
    void add(int character) {
        if (C_UCS_UTF::GetCharAttr(character) & kWordCharacterBit) {
            addWordCharacter(character);
        } else if (character > 0 && character < 0x80) {
            base_ += static_cast<char>(character);
        }
        ++position_;
    }

    // In "schön" the ö is at position 3, counted from 0, so ".3" and the byte of the ö follow the
    // base letters. A word without such letters gets no point.
    std::string text() const { return umlauts_.empty() ? base_ : base_ + '.' + umlauts_; }

private:
    void addWordCharacter(int character) {
        unsigned char second = 0;
        int letter = C_UCS_UTF::GetNormChar(character, kNormIndexKey | kNormKeepUmlauts, second);
        if (letter == 0) return;
        // Only umlauts, ß and Cyrillic letters come back this high. They are noted with their
        // position, then folded again without kNormKeepUmlauts to get base letters: ß gives 's'
        // and sets `second` to 's', which is why `second` is read last.
        if (letter >= 0x80) {
            umlauts_ += std::to_string(position_) + static_cast<char>(letter);
            // A Cyrillic letter's byte is folded as if it were Latin-1, even when that gives NUL.
            letter = C_UCS_UTF::GetNormChar(letter, kNormIndexKey, second);
        }
        base_ += static_cast<char>(letter);
        if (second != 0) base_ += static_cast<char>(second);
    }

    std::string base_;
    std::string umlauts_;
    int position_ = 0;
};

// Stops at the first character that reads as 0.
std::string indexFormOfBookWord(std::string_view word) {
    IndexForm form;
    unsigned position = 0;
    while (const int character = C_UCS_UTF::getUnicodeCharacterFromUTFString(word, position)) {
        form.add(character);
    }
    return form.text();
}

// Small letters from 0xDF up are extra even when high capitals are kept.
bool isExtra(unsigned char byte, bool keepHighCapitals) {
    return !ascii::isAlnum(byte) && !(keepHighCapitals && byte >= 0xC0 && byte <= 0xDE);
}

}  // namespace

// Folds in place. The buffer must have room for the grown word and a NUL behind it, that is for up
// to maxLength + 1 bytes. Negative lengths count as 0. Returns false when nothing is left, and the
// word is then empty.
bool C_UCS_UTF::NormWord(unsigned char* word, int maxLength, int length, int flags, E_CharType type,
                         bool cp1251, const char* stops) {
    const std::string_view source(reinterpret_cast<const char*>(word), std::max(length, 0));
    const std::size_t room =
        std::min<std::size_t>(std::max(maxLength, 0), WordFolder::kGrowth * source.size());

    // `source` views the caller's buffer, so the result is built elsewhere and copied back once
    // folding has finished.
    std::array<char, kFixedAreaSize> fixedArea;
    std::string largeArea(room > fixedArea.size() ? room : 0, '\0');
    const std::span<char> area(largeArea.empty() ? fixedArea.data() : largeArea.data(), room);

    const std::size_t size = WordFolder{flags, type, cp1251, TextRef(stops)}.foldInto(source, area);
    std::memcpy(word, area.data(), size);
    word[size] = '\0';
    return size > 0;
}

std::string C_UCS_UTF::normWord(TextRef word, int flags, E_CharType type, bool cp1251,
                                const char* stops) {
    return WordFolder{flags, type, cp1251, TextRef(stops)}.fold(word.untilNul());
}

// Blanks are dropped even if the caller asks to keep them; normWord itself leaves that flag alone.
std::string C_UCS_UTF::NormUCS1Word(TextRef word, int flags, bool cp1251) {
    return normWord(word, flags & ~kNormKeepBlanks, kCharLatin1, cp1251);
}

std::string C_UCS_UTF::NormUCS2Word(TextRef word, int flags) {
    return normWord(word, flags & ~kNormKeepBlanks, kCharUcs2);
}

// Passes kNormKeepBlanks on, unlike NormUCS1Word and NormUCS2Word; utfcharacters2ansi relies on
// that.
std::string C_UCS_UTF::NormUTFWord(TextRef word, int flags) {
    return WordFolder{.flags = flags, .type = kCharBook, .undefinedLength = 4}.fold(
        word.untilNul());
}

// The word can only shrink, so the new NUL fits into the old buffer.
bool C_UCS_UTF::removeExtraChars(unsigned char* word, bool keepHighCapitals) {
    const auto extra = [&](unsigned char byte) { return isExtra(byte, keepHighCapitals); };
    *std::remove_if(word, word + TextRef(word).size(), extra) = '\0';
    return *word != '\0';
}

// The parameter of isExtra turns each char into an unsigned byte; as a signed char, 0xC0 would be
// negative and fail the range test.
bool C_UCS_UTF::removeExtraChars(std::string& word, bool keepHighCapitals) {
    std::erase_if(word, [&](char byte) { return isExtra(byte, keepHighCapitals); });
    return !word.empty();
}

std::string C_UCS_UTF::normUTFSearchWord(const char* word) {
    return indexFormOfBookWord(TextRef(word));
}

// The form is built completely before the assignment overwrites the word it was read from.
void C_UCS_UTF::normUTFSearchWord(std::string& word) {
    word = indexFormOfBookWord(word);
}

void C_UCS_UTF::normAnsiSearchWord(std::string& word) {
    IndexForm form;
    // Unsigned, so that ä arrives as 0xE4 and not as a negative code.
    for (unsigned char character : word)
        form.add(character);
    word = form.text();
}

std::string UtfUtils::normUCS1Word(TextRef word) {
    return C_UCS_UTF::NormUCS1Word(word, kNormIndexKey);
}

std::string UtfUtils::normUTFWord(TextRef word) {
    return C_UCS_UTF::NormUTFWord(word, kNormIndexKey);
}

// Calls normWord directly, as normUCS1WordWithUmlautsKeepBlanks does; the two differ in whether
// blanks survive.
std::string UtfUtils::normUCS1WordWithUmlauts(TextRef word) {
    return C_UCS_UTF::normWord(word, kNormIndexKey | kNormKeepUmlauts, kCharLatin1);
}

std::string UtfUtils::normUCS1WordWithUmlautsKeepBlanks(TextRef word) {
    return C_UCS_UTF::normWord(word, kNormIndexKey | kNormKeepUmlauts | kNormKeepBlanks,
                               kCharLatin1);
}

// Keeps both cases, digits, punctuation, umlauts and blanks, so what changes is mainly the
// accented and foreign letters.
std::string UtfUtils::utfcharacters2ansi(TextRef text) {
    return C_UCS_UTF::NormUTFWord(text, kNormKeepUpper | kNormKeepLower | kNormKeepDigits |
                                            kNormKeepOtherAscii | kNormKeepUmlauts |
                                            kNormKeepBlanks);
}

// Tells whether `first` sorts before `second`, not whether they are equal. Words that fold alike
// give false in both directions. Both keys are built anew on each call, which adds up in a long
// sort.
bool UtfUtils::UTFStringCmpNoCase(std::string_view first, std::string_view second) {
    return normUTFWord(first) < normUTFWord(second);
}
