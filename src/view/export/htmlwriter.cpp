/*
 * Turns the calls of a markup walk into HTML in out_. Running text passes from text through latin1
 * and put to appendEscaped, and put copies it to title_ while font_ is Title; elements, comments
 * and pictures go to the body alone. font_ remembers the one font element that may be open, and
 * switchFont ends it before the next begins.
 */
#include "view/export/htmlwriter.h"

#include "base/hooks/textviewerfactory.h"

namespace {

using Font = ExportWriter::Font;
using Span = ExportWriter::Span;

struct Element {
    std::string_view start;
    std::string_view end;
};

Element elementOf(Font font) {
    switch (font) {
        case Font::Title: return {"<h1>", "</h1>"};
        case Font::Italic: return {"<i>", "</i>"};
        case Font::BoldItalic: return {"<b><i>", "</i></b>"};
        case Font::Bold: return {"<b>", "</b>"};
        default: return {};
    }
}

Element elementOf(Span span) {
    switch (span) {
        case Span::Subscript: return {"<sub>", "</sub>"};
        case Span::Superscript: return {"<sup>", "</sup>"};
        case Span::Underline: return {"<u>", "</u>"};
        default: return {};
    }
}

bool isMarkOrGreek(char16_t character) {
    return character >= 0x300 && character <= 0x3FF;
}

}  // namespace

void HtmlWriter::appendEscaped(std::string& out, char32_t character) const {
    switch (character) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: appendCharacter(out, character);
    }
}

void HtmlWriter::put(char32_t character) {
    appendEscaped(out_, character);
    if (font_ == Font::Title) appendEscaped(title_, character);
}

void HtmlWriter::text(char byte) {
    latin1(standsForBlank(byte) ? ' ' : byte);
}

void HtmlWriter::latin1(char character) {
    // Without the cast a signed char such as 0xE9 would widen to 0xFFFFFFE9 and come out as a
    // wrong UTF-8 sequence.
    put(static_cast<unsigned char>(character));
}

void HtmlWriter::escaped(char character) {
    if (character != '~') return appendEscaped(out_, static_cast<unsigned char>(character));
    out_ += "&nbsp;";
}

void HtmlWriter::special(char16_t character) {
    if (isUtf8()) return put(character);
    // Latin-1 has no place for these, so they vanish without even a blank.
    if (isMarkOrGreek(character)) return;
    const std::string_view spelling = spelledOut(character);
    // A character without a spelling leaves one blank. Both branches become a string_view, so the
    // loop does not meet the literal's closing NUL.
    for (const char letter : spelling.empty() ? " " : spelling) {
        latin1(letter);
    }
}

void HtmlWriter::paragraphBreak() {
    out_.append(lineEnd()).append("<p>").append(lineEnd()).append(" ");
}

void HtmlWriter::rowBreak() {
    out_.append(lineEnd()).append("<br>");
}

void HtmlWriter::font(Font font) {
    // Colour changes are ignored here and leave the open font element as it is.
    if (font != Font::ColorOn && font != Font::ColorOff) switchFont(font);
}

void HtmlWriter::switchFont(Font font) {
    out_ += elementOf(font_).end;
    font_ = font;
    out_ += elementOf(font_).start;
}

void HtmlWriter::open(Span span) {
    // font_ falls back to Plain before the text is raised or lowered, and close does not bring the
    // earlier font back.
    if (span == Span::Subscript || span == Span::Superscript) switchFont(Font::Plain);
    out_ += elementOf(span).start;
}

void HtmlWriter::close(Span span) {
    out_ += elementOf(span).end;
}

void HtmlWriter::headerLine(std::string_view line) {
    out_.append(lineEnd()).append("<!-- ");
    for (const char character : line) {
        // With the greater-than sign escaped, nothing in the line can end the comment early.
        appendEscaped(out_, static_cast<unsigned char>(character));
    }
    out_.append(" -->").append(lineEnd());
}

std::string HtmlWriter::picture(const std::string& fileName) {
    // Without a folder the picture's path would start at the root of the file system.
    std::string element;
    if (imageDirectory_.empty()) return element;
    textviewerFactory()->convertImageToHTML(element, imageDirectory_.c_str(), fileName.c_str());
    return element;
}
