#include "view/export/rtfwriter.h"

#include "base/hooks/textviewerfactory.h"
#include "markup/parser/characters.h"

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

bool isScript(ExportWriter::Span span) {
    return span == ExportWriter::Span::Subscript || span == ExportWriter::Span::Superscript;
}

/// The combining marks, and the few signs between them and the Greek letters.
bool isMark(char16_t character) {
    return character >= 0x300 && character <= 0x37F;
}

/// What a reader that knows no Unicode shows in the character's place: the base of a letter with
/// marks where Latin-1 has it, else a question mark.
long standIn(char16_t character) {
    const long base = baseLetterOf(character);
    return base != character && base <= 0xFF ? base : '?';
}

}  // namespace

void RtfWriter::text(char byte) {
    latin1(standsForBlank(byte) ? ' ' : byte);
}

void RtfWriter::latin1(char character) {
    // RTF is a 7-bit format, and some readers drop any other byte.
    const auto byte = static_cast<unsigned char>(character);
    if (byte >= 0x80) {
        out_ += {'\\', '\'', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        return;
    }
    if (character == '{' || character == '}' || character == '\\') out_ += '\\';
    out_ += character;
}

void RtfWriter::special(char16_t character) {
    if (!withSpecialCharacters_ || isMark(character)) return;

    // The group keeps simple readers from skipping more than the stand-in, which a blank parts from
    // the number.
    out_ += "{\\u" + std::to_string(static_cast<std::int16_t>(character));
    const long standing = standIn(character);
    if (standing != '?') out_ += ' ';
    latin1(static_cast<char>(standing));
    out_ += '}';
}

void RtfWriter::font(Font font) {
    switch (font) {
        case Font::Plain: out_ += "\\plain\\f0 "; break;
        case Font::Title:
        case Font::Bold:
        case Font::Keyword: out_ += "\\plain\\f0 \\b "; break;
        case Font::Italic: out_ += "\\plain\\f0 \\i "; break;
        case Font::BoldItalic: out_ += "\\plain\\f0 \\b\\i "; break;
        case Font::ColorOn:
        case Font::ColorOff:
            colorOn_ = font == Font::ColorOn;
            out_ += colorOn_ ? "\\cf1 " : "\\cf0 ";
    }
}

void RtfWriter::open(Span span) {
    if (span == Span::Underline) underlineOn_ = true;
    if (!isScript(span)) return;
    out_ += span == Span::Subscript ? "{\\sub " : "{\\super ";
    if (colorOn_) out_ += "\\cf1 ";
    if (underlineOn_) out_ += "\\ul ";
}

void RtfWriter::close(Span span) {
    if (span == Span::Underline) underlineOn_ = false;
    if (isScript(span)) out_ += '}';
}

std::string RtfWriter::picture(const std::string& fileName) {
    std::string group;
    textviewerFactory()->convertImageToRTF(group, fileName.c_str());
    return group;
}
