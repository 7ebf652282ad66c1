/*
 * Translates the notation of an entry into the markup that its book stores. entryMarkup walks
 * through the text, passes plain stretches to `paragraphs` and each double bracket to `expand`,
 * and appends the results in order. It is called twice per entry, first to measure and then with
 * real links, so numbers are padded to a fixed width.
 */
#include "bookmaker/book/entrymarkup.h"

#include <vector>

#include "base/strings/printf.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "bookmaker/book/recoding.h"

namespace bookmaker {
namespace {

constexpr std::string_view kParagraphBreak = "\\\\\n";

// A single line end is only a wrapped line and becomes a space: "a\nb\n\nc" gives "a b", the break
// and "c".
std::string paragraphs(std::string_view text) {
    std::vector<std::string> parts;
    splitIntoFields(text, "\n\n", parts);
    for (std::string& part : parts)
        replace(part, "\n", " ");
    return toBookEncoding(joinFields(parts, kParagraphBreak));
}

/// "text|BOOK:Title", where only the title is needed, and "picture" may stand for the book.
std::string link(std::string_view shorthand, const LinkResolver& resolve) {
    const std::size_t bar = shorthand.find('|');
    // Without a bar, npos + 1 wraps to 0 and the whole shorthand is the target. The colon below
    // works alike.
    const std::string_view target = shorthand.substr(bar + 1);
    const std::size_t colon = target.find(':');
    const std::string_view title = target.substr(colon + 1);
    const std::string book(colon == std::string_view::npos ? "" : target.substr(0, colon));

    const bool isPicture = book == "picture";
    const std::uint32_t entryPoint = resolve(isPicture ? "" : book, title, isPicture);
    const std::string_view text = bar == std::string_view::npos ? title : shorthand.substr(0, bar);
    // Nine digits hold every entry point up to 999999999, pictures included. "see|ABC:Haus" at 42
    // gives "\S{see;ABC:000000042;Haus}".
    return formatted("\\S{%s;%s:%09u;%s}", toBookEncoding(text).c_str(),
                     isPicture ? ".MB" : book.c_str(), entryPoint, toBookEncoding(title).c_str());
}

/// An outline mark that knows where the heading behind it lies, from its first byte to the one
/// after its last, and the heading.
std::string heading(char level, std::string_view text, std::size_t offset) {
    const std::string title = toBookEncoding(text);
    const auto mark = [&](std::size_t start) {
        return formatted("\\S{;.G%c:%07zu-%07zu;%s}@%c", level, start, start + title.size(),
                         title.c_str(), level == '1' ? '4' : '3');
    };
    // The mark contains the position behind itself, so its size is taken from a trial with 0;
    // seven-digit padding keeps it equal. For "Haus" at level 1 the mark has 31 bytes, so at
    // offset 20 the heading spans 51 to 55.
    return mark(offset + mark(0).size()) + title + "@0";
}

/// A line for each row and '|' between the cells. The first row is bold.
std::string table(std::string_view text) {
    std::vector<std::string> rows, cells;
    splitIntoFields(text, "\n", rows);

    std::string body;
    for (const std::string& row : rows) {
        splitIntoFields(row, "|", cells);
        for (const std::string& cell : cells) {
            body += "\\tcc" + toBookEncoding(&row == &rows.front() ? "@4" + cell + "@0" : cell);
        }
    }
    // `cells` still holds the last row, whose cell count stands for the whole table, so all rows
    // need equally many cells.
    std::string head = formatted("\\tab{\\tcn%zu\\tln%zu\\tau", cells.size(), rows.size());
    for (std::size_t i = 0; i <= cells.size(); ++i)
        head += "\\tcd";
    return head + body + "\\tcc}";
}

std::string expand(std::string_view shorthand, std::size_t offset, const LinkResolver& resolve) {
    const std::size_t colon = shorthand.find(':');
    const std::string_view name = shorthand.substr(0, colon);
    const std::string_view argument = shorthand.substr(colon + 1);
    if (name == "table") return table(argument);
    if (name == "heading1" || name == "heading2") return heading(name.back(), argument, offset);
    // Any other prefix is a book's name or "picture", so the link gets the whole shorthand.
    return link(shorthand, resolve);
}

}  // namespace

std::string entryMarkup(const EntrySource& entry, const LinkResolver& resolve) {
    std::string_view text = ascii::trimmedRight(entry.text);
    std::string markup = "@1" + toBookEncoding(entry.title) + "@0";
    if (entry.kind == EntryKind::kPicture) {
        markup += toBookEncoding("@C" + entry.target + "\n@C%CR=" + entry.rights + '\n');
    }
    // A text that starts on a new line is set below the title, otherwise it runs on behind it.
    markup += text.starts_with('\n') ? kParagraphBreak : " ";
    text = ascii::trimmedLeft(text);

    for (;;) {
        const std::size_t open = text.find("[[");
        const std::size_t close = text.find("]]", open);
        // Also true when there is no "[[", as a search from npos finds nothing. An unclosed "[["
        // stays as plain text.
        if (close == std::string_view::npos) return markup + paragraphs(text) + '\n';
        markup += paragraphs(text.substr(0, open));
        // The preceding text must be in `markup` by now, as its size is the offset that headings
        // count from.
        markup += expand(text.substr(open + 2, close - open - 2), markup.size(), resolve);
        text.remove_prefix(close + 2);
    }
}

}  // namespace bookmaker
