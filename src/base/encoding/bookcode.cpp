#include "base/encoding/bookcode.h"

#include "base/encoding/ucsutf.h"

namespace bookcode {

int decode(unsigned char lead, unsigned char trail) {
    return C_UCS_UTF::UTF2UCS(lead << 8 | trail);
}

bool append(std::string& text, long character) {
    const int code = C_UCS_UTF::UCS2UTF(character);
    if (code < 0) return false;
    if (code > 0xFF) text += static_cast<char>(code >> 8);
    text += static_cast<char>(code);
    return true;
}

}  // namespace bookcode
