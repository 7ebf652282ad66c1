/*
 * Turns markup into rich text from front to back: the helpers take what they have read off the
 * front of the view they are given. UTFtoQtRichEditBlock sorts the input into breaks, tags,
 * switches and text, and is called again through convertGroup for the content of a group. One
 * QtRichFormatState goes through these calls by reference, so a switch inside a group still holds
 * behind it.
 */
#include <algorithm>

#include "base/encoding/bookcode.h"
#include "base/util/ascii.h"
#include "personal/editor/qtrich2utf.h"
#include "personal/editor/richtextsyntax.h"

namespace {

constexpr std::string_view kBreak = "\\\\";
constexpr std::string_view kTagsWithNumber[] = {"\\tcn", "\\tln"};
constexpr std::string_view kTagsWithRange[] = {"\\tfl", "\\tcj", "\\tcm", "\\tcl",
                                               "\\tcr", "\\tfu", "\\tlt"};

std::string_view take(std::string_view& text, std::size_t count) {
    // substr stops at the end of the text, so a count that is too large takes what is left.
    const std::string_view taken = text.substr(0, count);
    text.remove_prefix(taken.size());
    return taken;
}

/// The first `least` bytes, and as many more as pass the test.
std::string_view takeWhile(std::string_view& text, bool (*test)(int), std::size_t least = 0) {
    // The caller must know that the text has `least` bytes, as the search starts behind them
    // unchecked.
    return take(text, std::find_if_not(text.begin() + least, text.end(), test) - text.begin());
}

bool isPlainText(int character) {
    // Where char is signed, bytes from 0x80 up arrive as negative numbers, and elsewhere as
    // numbers above 0x7F. The two bounds turn away both, and NUL as well.
    return character > 0 && character < 0x80 && character != '@' && character != '\\';
}

/// The content of a group whose brace has been read. Groups do not nest, so a tag loses its
/// backslash.
std::string takeGroup(std::string_view& markup) {
    std::string content;
    while (!markup.empty()) {
        // Pairs are taken whole, so that a brace as their second byte does not end the group:
        // "ab@}c}d" gives "ab@}c" and leaves "d". Without a closing brace, the group takes all the
        // rest.
        const bool isPair =
            markup.starts_with('@') || markup.starts_with(kBreak) || bookcode::isLead(markup[0]);
        const std::string_view piece = take(markup, isPair ? 2 : 1);
        if (piece == "}") break;
        if (piece != "\\") content += piece;
    }
    return content;
}

void applySwitch(char digit, QtRichFormatState& state) {
    // Red has switches of its own and leaves bold and italic alone. The other digits set both of
    // these: '3' means bold italic, and a digit not named below, such as '0', ends both.
    if (digit == '5' || digit == '6') return state.setRed(digit == '5');
    state.setBold(digit == '1' || digit == '3' || digit == '7');
    state.setItalic(digit == '2' || digit == '3');
}

/// Nothing for a tag that is not one of the three formats.
std::string convertGroup(const UtfTag& tag, QtRichFormatState& state) {
    // Sets the flag for the content of the group and then puts back the value it had before, which
    // the caller reads before the call. The other flags stay as the content leaves them.
    const auto convert = [&](void (QtRichFormatState::*set)(bool), bool before) {
        (state.*set)(true);
        const std::string richText = UTFtoQtRichEditBlock(tag.argument, state);
        (state.*set)(before);
        return richText;
    };
    if (tag.name == "\\u") return convert(&QtRichFormatState::setUnderline, state.isUnderlined());
    if (tag.name == "\\sup") return convert(&QtRichFormatState::setSuper, state.isSuperscript());
    if (tag.name == "\\sub") return convert(&QtRichFormatState::setSub, state.isSubscript());
    return {};
}

/// The editor is shown a character beyond Latin-1 as an entity, and stores it again as it was.
std::string takeRichText(std::string_view& markup) {
    const auto first = static_cast<unsigned char>(markup.front());
    if (!bookcode::isLead(first) || first == bookcode::kLatin1Lead || markup.size() < 2)
        return escapedRichText(getAnsiText(markup));
    const std::string_view character = take(markup, bookcode::characterLength(first));
    // Only a character of two bytes can be decoded. One of another length, or one cut short, is
    // taken off the markup but yields nothing.
    const int code = character.size() == 2 ? bookcode::decode(character[0], character[1]) : -1;
    return code > 0 ? "&#" + std::to_string(code) + ";" : "";
}

}  // namespace

std::string UTFtoQtRichEditText(TextRef markup) {
    QtRichFormatState state;
    return "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>\n"
           "<body style=\"font-size:10pt;font-family:Arial\">\n" +
           UTFtoQtRichEditBlock(markup.untilNul(), state) + "</body></html>";
}

std::string UTFtoQtRichEditBlock(std::string_view markup, QtRichFormatState& state) {
    std::string richText;
    bool inParagraph = false;
    while (!markup.empty()) {
        // The order of the tests matters: a break also starts with a backslash and would otherwise
        // be read as a tag. "@" without a digit behind it is an escape and falls through to the
        // text. Each branch must take at least one byte, or the loop would not end.
        if (markup.starts_with(kBreak)) {
            markup.remove_prefix(kBreak.size());
            // The first break has no paragraph to close. The last paragraph is left without its
            // end tag, which HTML permits.
            richText += inParagraph ? "</p>\n<p>" : "\n<p>";
            inParagraph = true;
        } else if (markup.starts_with('\\')) {
            richText += convertGroup(readUTFtag(markup), state);
        } else if (markup.size() > 1 && markup[0] == '@' && ascii::isDigit(markup[1])) {
            applySwitch(take(markup, 2)[1], state);
        } else {
            richText += state.getChanges();
            richText += takeRichText(markup);
        }
    }
    return richText + state.closeChanges();
}

UtfTag readUTFtag(std::string_view& markup) {
    // These two have no letters in their names, so the search for letters below would stop right
    // behind the backslash.
    if (markup.starts_with(kBreak) || markup.starts_with("\\~")) return {take(markup, 2), {}};

    // The least of 1 covers the backslash. The name is a view into the caller's markup and must
    // not outlive it, while the argument is a copy.
    UtfTag tag{takeWhile(markup, ascii::isAlpha, 1), {}};
    const bool takesRange = std::ranges::count(kTagsWithRange, tag.name) > 0;
    if (markup.starts_with('{')) {
        markup.remove_prefix(1);
        tag.argument = takeGroup(markup);
    } else if (takesRange || std::ranges::count(kTagsWithNumber, tag.name) > 0) {
        tag.argument = takeWhile(markup, ascii::isDigit);
        // The least of 1 takes the hyphen. "\\tfl12-34x" thus gives the argument "12-34" and
        // leaves "x", while "\\tcn12-34" gives "12" and leaves "-34".
        if (takesRange && markup.starts_with('-'))
            tag.argument += takeWhile(markup, ascii::isDigit, 1);
    }
    return tag;
}

std::string getAnsiText(std::string_view& markup) {
    const auto first = static_cast<unsigned char>(markup.front());
    // The second byte is the character itself. If the markup ends after the first, the result is
    // empty.
    if (first == '@' || first == bookcode::kLatin1Lead)
        return std::string(take(markup, 2).substr(1));
    // What has no Latin-1 form here is dropped, but still taken off the markup, so that callers
    // who loop move on.
    if (!isPlainText(first)) {
        take(markup, bookcode::isLead(first) ? 2 : 1);
        return {};
    }
    std::string text(takeWhile(markup, isPlainText));
    std::ranges::replace(text, '\t', ' ');
    return text;
}
