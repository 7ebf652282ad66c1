/*
 * Puts the markup of a user's entry together and takes it apart again. The title's line begins
 * with "@1" and ends at the first newline; behind it come "@0", a break, a newline and then the
 * body. The functions that answer a title differ in whether they keep the line as it is, keep its
 * switches or reduce it to Latin-1.
 */
#include "base/encoding/bookcode.h"
#include "base/util/ascii.h"
#include "personal/editor/qtrich2utf.h"

namespace {

constexpr std::string_view kTitleStart = "@1";
constexpr std::string_view kTitleEnd = "@0";
constexpr std::string_view kBreak = "\\\\";
constexpr std::string_view kBodyStart = "@0\\\\\n";

}  // namespace

std::string composeUserEntry(std::string_view titleMarkup, std::string_view bodyMarkup) {
    std::string entry(kTitleStart);
    return entry.append(titleMarkup).append("\n").append(kBodyStart).append(bodyMarkup);
}

std::string retitledUserEntry(std::string_view titleMarkup, TextRef entry) {
    const std::string body = UTFBody(entry);
    // UTFBody leaves the "@0" and the break in place and composeUserEntry writes them again.
    // Without the cut they would pile up with each new title.
    return composeUserEntry(titleMarkup,
                            body.substr(body.starts_with(kBodyStart) ? kBodyStart.size() : 0));
}

std::string UTFBody(TextRef markup) {
    // Markup without a title is all body. A title without a newline behind it has no body.
    if (!markup.starts_with(kTitleStart)) return std::string(markup);
    const std::size_t lineEnd = markup.find('\n');
    return lineEnd == markup.npos ? "" : std::string(markup.substr(lineEnd + 1));
}

std::string UTFTitle(TextRef markup) {
    return markup.starts_with(kTitleStart) ? std::string(markup.substr(0, markup.find('\n'))) : "";
}

std::string UTFAnsiTitle(TextRef markup) {
    std::string title;
    std::string_view rest = markup.untilNul();
    while (!rest.empty() && !rest.starts_with(kTitleEnd) && !rest.starts_with(kBreak)) {
        // A switch such as "@5" is left out, while "@" before any other character is an escape,
        // which getAnsiText resolves.
        if (rest.size() > 1 && rest[0] == '@' && ascii::isAlnum(rest[1]))
            rest.remove_prefix(2);
        else
            title += getAnsiText(rest);
    }
    return std::string(ascii::trimmedRight(title));
}

std::string UTFTitleText(TextRef markup) {
    std::string_view rest = markup.untilNul();
    if (rest.starts_with(kTitleStart)) rest.remove_prefix(kTitleStart.size());
    std::size_t end = 0;
    // Steps over pairs as a whole: in "@@0" the first two bytes are one escape, and steps of one
    // byte would take the "@0" in it for the end. A pair that is cut short may carry `end` past
    // the text, which substr allows.
    while (end < rest.size() && !rest.substr(end).starts_with(kTitleEnd) &&
           !rest.substr(end).starts_with(kBreak))
        end += rest[end] == '@' ? 2 : bookcode::characterLength(rest[end]);
    return std::string(ascii::trimmedRight(rest.substr(0, end)));
}

std::string QTRichEditAnsiTitle(TextRef richText) {
    const std::string markup = QtRichEditText_to_UTF(richText);
    const bool hasTitle = markup.starts_with(kTitleStart) && markup.find(kTitleEnd) != markup.npos;
    return hasTitle ? UTFAnsiTitle(markup) : "";
}
