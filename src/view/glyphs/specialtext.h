#pragma once

/// The code in the symbol fonts of a character from the books' symbol range.
constexpr unsigned char mapSpecialText(unsigned char code) {
    return static_cast<unsigned char>(code >= 208 ? code - 31 : code - 80);
}
