/*
 * Turns typed 8-bit text into the books' encoding, takes statistics links apart and prepares text
 * for searching and indexing. The spellings of queries and of indexed text share one loop, which
 * asks searchedLetter and dividesWordsInBooks about its characters; the latter relies on
 * bookCharacterKind and so on the folding in C_UCS_UTF. A change to that folding can therefore
 * move the word boundaries of both. Nothing here keeps state between calls.
 */
#include "base/encoding/utfutils.h"

#include <algorithm>
#include <vector>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/strings/stdstringutils.h"
#include "base/strings/stringutils.h"
#include "base/util/ascii.h"

namespace {

constexpr std::string_view kMarkupCharacters = "~{}\\@";
constexpr unsigned char kWindowsEnDash = 0x96;
constexpr int kNoBreakSpace = 0xA0;

// A byte from 0x80 up gets the Latin-1 lead in front and stays as it is, so 0xFC becomes the lead
// and 0xFC. Only ASCII bytes can need the '@'.
void appendTyped(std::string& text, unsigned char byte, bool escape) {
    const char c = static_cast<char>(byte);
    if (byte >= 0x80) {
        text += static_cast<char>(bookcode::kLatin1Lead);
    } else if (escape && kMarkupCharacters.find(c) != kMarkupCharacters.npos) {
        text += '@';
    }
    text += c;
}

/// The typographic apostrophe, which a search takes apart itself.
constexpr char32_t kApostrophe = U'\u2019';

}  // namespace

std::string UtfUtils::ansi2utf(TextRef text, bool escape) {
    std::string result;
    result.reserve(2 * text.size());
    for (unsigned char byte : text.untilNul()) {
        // In Latin-1 this value is a control character, so it must be caught before appendTyped
        // would put it behind the Latin-1 lead.
        if (byte == kWindowsEnDash) {
            bookcode::append(result, bookcode::kEnDash);
        } else {
            appendTyped(result, byte, escape);
        }
    }
    return result;
}

std::string UtfUtils::ansi2utfRussian(TextRef text) {
    std::string result;
    result.reserve(2 * text.size());
    for (char byte : text.untilNul()) {
        if (C_UCS_UTF::needRussia(byte)) {
            // Unsigned, because a low byte from 0x80 up held in a signed char would be subtracted
            // from the block instead of added.
            const unsigned char lowByte = C_UCS_UTF::invertMakeRussia(byte, true);
            bookcode::append(result, bookcode::kCyrillicBlock + lowByte);
        } else {
            appendTyped(result, byte, true);
        }
    }
    return result;
}

int UtfUtils::calcDoubleByteCount(TextRef text, int length) {
    const std::string_view bytes = text.untilNul();
    int count = 0;
    // A lead within the first `length` bytes counts even if its second byte lies beyond them, but
    // not if the text ends right behind it.
    for (int at = 0; at < length && at + 1 < std::ssize(bytes); ++at) {
        if (!bookcode::isLead(bytes[at])) continue;
        ++count;
        // The second byte may itself look like a lead, so it is stepped over.
        ++at;
    }
    return count;
}

bool UtfUtils::analyzeWStatLink(const std::string& link, std::string& title, std::string& value,
                                std::string& previousValue, bool& automatic) {
    title.clear();
    value.clear();
    previousValue.clear();
    automatic = false;

    const std::size_t last = link.rfind(';');
    // With `last` at 0, `last - 1` would wrap around and the next search would cover the whole
    // link again.
    if (last == link.npos || last == 0) return false;
    const std::size_t previous = link.rfind(';', last - 1);
    if (previous == link.npos) return false;
    // The colon proves that `previous + 1` lies before `last`, so the length cannot wrap. In
    // "x;:Title;name=1}" the semicolons are at 1 and 8, which gives 5 characters from 3.
    if (link[previous + 1] == ':') title = link.substr(previous + 2, last - previous - 2);

    std::string parameters = link.substr(last + 1);
    shorten(parameters, 1);
    std::vector<std::string> tokens;
    splitIntoFields(parameters, "=", tokens);

    // Token 0 is the name. With "name=AUTO=3=5", `next` starts at 2, the previous value is "3" and
    // the value "5"; with "name=5" there is only a value. When the result is false, `title` and
    // `automatic` may already be set.
    automatic = tokens.size() > 1 && tokens[1] == "AUTO";
    std::size_t next = automatic ? 2 : 1;
    if (next >= tokens.size()) return false;
    if (next + 1 < tokens.size()) previousValue = tokens[next++];
    value = tokens[next];
    return true;
}

std::string prenormalizeSearchString(TextRef text) {
    const std::string_view query = text.untilNul();
    std::string result;
    for (std::size_t at = 0; at < query.size(); ++at) {
        const char c = query[at];
        // Such a colon vanishes without leaving a blank, so "10:30" becomes "1030" and stays one
        // word.
        if (c == ':' && (at + 1 == query.size() || ascii::isDigit(query[at + 1]))) continue;
        const bool kept = ascii::isAlnum(c) || static_cast<unsigned char>(c) >= 0x80 ||
                          isSpecialSearchStringCharacter(c);
        result += kept ? c : ' ';
    }
    return result;
}

char32_t searchedLetter(char32_t character) {
    if (character == U'ẞ') return U'ß';
    return character == U'ſ' ? U's' : character;
}

BookCharacter bookCharacterKind(int character) {
    if (character == kNoBreakSpace || character == bookcode::kHalfBlank)
        return BookCharacter::kDivider;
    unsigned char second = 0;
    // Folding is asked before the class, so a character counts as a mark only if it folds to
    // nothing. The second letter of a ligature does not matter here.
    if (C_UCS_UTF::GetNormChar(character, kNormIndexKey, second) != 0)
        return BookCharacter::kLetter;
    return C_UCS_UTF::GetCharAttr(character) == kCombiningMarkClass ? BookCharacter::kMark
                                                                    : BookCharacter::kDivider;
}

bool dividesWordsInBooks(char32_t character) {
    // Letters that fold to nothing, such as those of phonetics or of other alphabets, are found in
    // an entry as typed; signs are not letters of any word.
    const bool isSign = (character >= U'\u00A0' && character <= U'\u00BF' && character != U'ª' &&
                         character != U'µ' && character != U'º') ||
                        character == U'×' || character == U'÷' ||
                        (character >= U'\u2000' && character <= U'\u2BFF') ||
                        (character >= U'\u3000' && character <= U'\u303F');
    // The ranges only preselect: a sign among them that folds to a letter, or that is a combining
    // mark, does not divide.
    return isSign && character != kApostrophe &&
           bookCharacterKind(static_cast<int>(character)) == BookCharacter::kDivider;
}

namespace {

std::string spelling(std::string_view text, bool partsAtApostrophe) {
    std::string spelt;
    spelt.reserve(text.size());
    while (!text.empty()) {
        const auto [length, character] = bookcode::firstCharacter(text);
        // A negative value has to be ruled out first, as it would turn into a huge char32_t. Such
        // characters end in the last branch, which copies their bytes untouched.
        if (character >= 0 && searchedLetter(character) != char32_t(character)) {
            bookcode::append(spelt, searchedLetter(character));
        } else if (character >= 0 && (dividesWordsInBooks(character) ||
                                      (partsAtApostrophe && character == kApostrophe))) {
            spelt += ' ';
        } else {
            spelt += text.substr(0, length);
        }
        text.remove_prefix(length);
    }
    return spelt;
}

}  // namespace

std::string searchSpelling(std::string_view text) {
    return spelling(text, false);
}

std::string indexedSpelling(std::string_view text) {
    return spelling(text, true);
}

bool isRussianUTFString(TextRef text) {
    const std::string_view bytes = text.untilNul();
    for (std::size_t at = 0; at + 1 < bytes.size(); ++at) {
        if (!bookcode::isLead(bytes[at])) continue;
        // Codes are read pairwise from their leads, so a second byte is never taken as the start
        // of another code.
        if (bookcode::isCyrillic(bookcode::decode(bytes[at], bytes[at + 1]))) return true;
        ++at;
    }
    return false;
}

std::string replaceString(TextRef text, TextRef pattern, TextRef replacement) {
    // The copy ends at the first NUL, even when a null replacement leaves the rest unchanged.
    std::string result(text.untilNul());
    if (!replacement.isNull()) replace(result, pattern, replacement);
    return result;
}
