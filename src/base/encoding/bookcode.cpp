/*
 * Turns bytes of the book encoding into characters and back, joining or splitting the codes that
 * C_UCS_UTF translates, high byte first.
 */
#include "base/encoding/bookcode.h"

#include <algorithm>

#include "base/encoding/ucsutf.h"

namespace bookcode {

int decode(unsigned char lead, unsigned char trail) {
    return C_UCS_UTF::UTF2UCS(lead << 8 | trail);
}

Step firstCharacter(std::string_view text) {
    // Limited to the text, so a lone lead byte gives length 1 and character -1.
    const std::size_t length = std::min<std::size_t>(characterLength(text.front()), text.size());
    return {length, length == 2 ? decode(text[0], text[1]) : -1};
}

bool append(std::string& text, long character) {
    const int code = C_UCS_UTF::UCS2UTF(character);
    if (code < 0) return false;
    if (code > 0xFF) text += static_cast<char>(code >> 8);
    text += static_cast<char>(code);
    return true;
}

}  // namespace bookcode
