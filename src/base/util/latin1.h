#pragma once

#include <cstddef>

namespace detail {

/// A UTF-8 source literal, recoded to Latin-1 by the compiler.
template <std::size_t Capacity>
struct Latin1Literal {
    consteval Latin1Literal(const char (&utf8)[Capacity]) {
        for (std::size_t i = 0; i + 1 < Capacity; ++i) {
            unsigned code = static_cast<unsigned char>(utf8[i]);
            if (code >= 0x80) {
                if (code != 0xC2 && code != 0xC3) throw "this character is not in Latin-1";
                code = (code & 0x03) << 6 | (utf8[++i] & 0x3F);
            }
            bytes[size++] = static_cast<char>(code);
        }
    }

    char bytes[Capacity] = {};
    std::size_t size = 0;
};

}  // namespace detail

/// `"Tür"_l1` is the static, NUL-terminated Latin-1 form of a literal. A character that Latin-1
/// lacks does not compile.
template <detail::Latin1Literal Literal>
consteval const char* operator""_l1() {
    return Literal.bytes;
}

/// `U'ü'_l1` is the Latin-1 byte of a character.
consteval unsigned char operator""_l1(char32_t character) {
    if (character > 0xFF) throw "this character is not in Latin-1";
    return static_cast<unsigned char>(character);
}
