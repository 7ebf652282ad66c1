/*
 * Turns rich text into the markup of the books by walking once through tags, entities and runs of
 * text. `QtRichBlock2utf` is the loop. When a tag switches a format on, `convertGroup` cuts out
 * the element up to its closing tag and runs the same loop on that piece, so nested formats become
 * nested calls. One `UtfFormatState` is passed by reference through all of them. It holds the
 * formats in force and whether a paragraph is open, which decides where breaks are written.
 */
#include <algorithm>

#include "base/encoding/bookcode.h"
#include "base/util/ascii.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/richtextsyntax.h"

namespace {

// Two backslashes and a line feed.
constexpr std::string_view kBreak = "\\\\\n";
constexpr std::string_view kMarkupCharacters = "@\\{}~";
constexpr std::string_view kParagraphTags[] = {"p", "li", "h1", "h2", "h3", "h4", "h5", "h6"};

std::string markupOfText(std::string_view text) {
    std::string markup;
    for (const char character : text) {
        // A bar alone would be shown as a middle dot.
        if (static_cast<unsigned char>(character) >= 0x80 || character == '|')
            markup += static_cast<char>(bookcode::kLatin1Lead);
        // The markup's own characters are escaped by a leading '@', and '@' itself is among them:
        // "a@b" becomes "a@@b".
        if (kMarkupCharacters.find(character) != kMarkupCharacters.npos) markup += '@';
        markup += character;
    }
    return markup;
}

TextFormat formatOf(const QtRichTag& tag) {
    if (tag.name == "span") return formatOfSpan(tag.attributes);
    return {.bold = tag.name == "b",
            .italic = tag.name == "i",
            .underline = tag.name == "u",
            .superscript = tag.name == "sup",
            .subscript = tag.name == "sub"};
}

std::string switchOn(const TextFormat& format, UtfFormatState& state) {
    std::string markup;
    if (format.italic) markup += state.setItalic(true);
    if (format.bold) markup += state.setBold(true);
    if (format.underline) markup += state.setUnderline(true);
    if (format.red) markup += state.setRed(true);
    if (format.superscript) markup += state.setSuper(true);
    if (format.subscript) markup += state.setSub(true);
    return markup;
}

/// Converts a whole element if its tag changes the format, and otherwise nothing.
std::string convertGroup(const QtRichTag& tag, std::string_view& text, UtfFormatState& state) {
    const UtfFormatState saved = state;
    std::string markup = switchOn(formatOf(tag), state);
    // Nothing is consumed here in this case. The caller's loop goes on with the content, and the
    // closing tag then adds nothing unless it ends a paragraph or is a "br".
    if (markup.empty()) return markup;

    markup += QtRichformatTag(text, state, tag.name);
    return markup + state.setState(saved);
}

void openElement(const QtRichTag& tag, std::string_view& text, UtfFormatState& state,
                 std::string& markup) {
    if (tag.name == "p") {
        // A break is due only if text or another "p" came before without an end. After "</p>",
        // which wrote its own break and cleared the flag, a second one would leave an empty line.
        if (state.inParagraph) markup += kBreak;
        state.inParagraph = true;
    } else if (tag.name == "br") {
        markup += kBreak;
    } else if (tag.name == "title") {
        // Assigned and not appended: what this block had converted before the title is dropped.
        markup = "@1";
    } else if (tag.name == "script" || tag.name == "style") {
        // Jumps behind the closing tag, so the content does not appear as text. Without such a tag
        // nothing is skipped.
        text.remove_prefix(findQtRichEditTag(text, tag.name).value_or(0));
    } else {
        markup += convertGroup(tag, text, state);
    }
}

std::string closeElement(std::string_view name, UtfFormatState& state) {
    const bool endsParagraph = name == "title" || std::ranges::count(kParagraphTags, name) > 0;
    if (!endsParagraph && name != "br") return {};
    // A "br" breaks the line but leaves the paragraph open.
    if (endsParagraph) state.inParagraph = false;
    return std::string(name == "title" ? "@0" : "").append(kBreak);
}

/// Text up to the next tag or entity, or one entity.
std::string convertText(std::string_view& text) {
    if (text.starts_with('&')) {
        std::string_view name;
        readQtRichEntity(text, name);
        return convertEntity(name);
    }
    // The caller passes text that is not empty and does not start with '<', and '&' is handled
    // above, so the run has at least one character and the loop advances.
    const std::string_view run = text.substr(0, text.find_first_of("<&"));
    text.remove_prefix(run.size());
    return markupOfText(run);
}

}  // namespace

std::string QtRichEditText_to_UTF(TextRef richText) {
    UtfFormatState state;
    return QtRichBlock2utf(richText.untilNul(), state);
}

std::string QtRichBlock2utf(std::string_view richText, UtfFormatState& state) {
    std::string markup;
    while (!richText.empty()) {
        if (!richText.starts_with('<')) {
            const std::string text = convertText(richText);
            // White space between two elements does not open a paragraph, or the line feed in
            // "</p>\n<p>" would cause an extra break.
            state.inParagraph |= !ascii::trimmed(text).empty();
            markup += text;
        } else if (const auto tag = readQtRichTag(richText); tag && tag->opens) {
            openElement(*tag, richText, state, markup);
        } else if (tag) {
            // Whatever follows the end of the page is ignored. A malformed tag matches none of the
            // branches, but `readQtRichTag` has already moved past it.
            if (tag->name == "html") break;
            markup += closeElement(tag->name, state);
        }
    }
    return markup;
}

std::string QtRichformatTag(std::string_view& richText, UtfFormatState& state,
                            std::string_view name) {
    // The piece includes its closing tag: of "x</b>y" it takes "x</b>" and leaves "y". Without
    // one, the element reaches to the end of the text.
    const std::string_view piece =
        richText.substr(0, findQtRichEditTag(richText, name).value_or(richText.size()));
    richText.remove_prefix(piece.size());
    return QtRichBlock2utf(piece, state);
}

std::string convertEntity(std::string_view name) {
    constexpr char32_t kLastLatin1 = 0xFF;
    std::string markup;
    for (const char32_t character : entityText(name)) {
        // Latin-1 has the markup's escapes, and any other character its code.
        if (character <= kLastLatin1) {
            markup += markupOfText(std::string(1, static_cast<char>(character)));
        } else {
            bookcode::append(markup, character);
        }
    }
    return markup;
}
