/*
 * Decodes UTF-8 one character at a time and encodes it anew, with '?' for what the target encoding
 * can't hold.
 */
#include "bookmaker/book/recoding.h"

#include <bit>

#include "base/encoding/bookcode.h"

namespace bookmaker {
namespace {

// Needs a non-empty view and always takes at least one byte, so the callers' loops end. For "ü",
// C3 BC, two leading ones leave 3 from the first byte, and 3 << 6 | 3C gives FC.
long takeCharacter(std::string_view& utf8) {
    const unsigned char lead = utf8.front();
    utf8.remove_prefix(1);
    const int length = std::countl_one(lead);
    long character = lead & (0x7F >> length);
    for (int i = 1; i < length && !utf8.empty(); ++i) {
        character = character << 6 | (utf8.front() & 0x3F);
        utf8.remove_prefix(1);
    }
    return character;
}

}  // namespace

std::string toBookEncoding(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        if (!bookcode::append(text, takeCharacter(utf8))) text += '?';
    }
    return text;
}

std::string toLatin1(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const long character = takeCharacter(utf8);
        text += character <= 0xFF ? static_cast<char>(character) : '?';
    }
    return text;
}

}  // namespace bookmaker
