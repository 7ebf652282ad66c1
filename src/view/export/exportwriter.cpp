/*
 * Appends one character to a string in the writer's encoding, as a single byte or as a UTF-8
 * sequence.
 */
#include "view/export/exportwriter.h"

void ExportWriter::appendCharacter(std::string& out, char32_t character) const {
    constexpr char32_t kLastOneByte = 0x7F;
    constexpr char32_t kLastTwoBytes = 0x7FF;
    if (!isUtf8() || character <= kLastOneByte) {
        out += static_cast<char>(character);
    } else if (character <= kLastTwoBytes) {
        // The lead byte takes the bits above the lowest six: U+00E9 becomes C3 A9.
        out += static_cast<char>(0xC0 | character >> 6);
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        // The books' encoding reaches no further than the first plane.
        out += static_cast<char>(0xE0 | character >> 12);
        // U+2013 becomes E2 80 93, six bits in each trailing byte.
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}
