/*
 * Parses the line-based source of a book or an update. Header lines come first, then entries, each
 * opened by "== " and its title, followed by attribute lines that begin with a colon and then by
 * the text. One template reads both kinds of source, and the overloads of readHeaderLine() supply
 * what differs. The first unknown line stops the parse, and the public functions then check that
 * the required parts are there.
 */
#include "bookmaker/book/booksource.h"

#include <utility>

#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookmaker/book/tone.h"

namespace bookmaker {
namespace {

constexpr std::string_view kEntryStart = "== ";

// Only the right part is trimmed, so "id: 7" gives "id" and "7", but a blank before the separator
// stays in the key.
std::pair<std::string, std::string> split(std::string_view text, char separator) {
    std::string left, right;
    splitAtCharacter(text, separator, left, right);
    return {left, std::string(ascii::trimmed(right))};
}

bool readHeaderLine(std::string_view line, BookSource& book) {
    const std::map<std::string_view, std::string*> texts = {
        {"name", &book.name},
        {"title", &book.title},
        {"copyright", &book.copyright},
        {"address", &book.address},
        {"update-address", &book.updateAddress}};
    const auto [key, value] = split(line, ':');
    if (texts.contains(key)) {
        *texts.at(key) = value;
    } else if (key == "id") {
        book.id = leadingInt(value);
    } else if (key == "word-positions") {
        // Any value but "no" turns positions on.
        book.hasWordPositions = value != "no";
    } else if (key == "field" || key == "value") {
        book.fieldLines.push_back((key == "field" ? 'G' : 'g') + value);
    } else if (key == "abbreviation") {
        book.abbreviations.push_back(value);
    } else if (key == "tone") {
        const auto [file, hertz] = split(value, ' ');
        // The file is made here rather than read: "tone: beep 440" stores a tone of 440 hertz
        // under the name "beep".
        book.packedFiles[file] = adpcmTone(leadingDouble(hertz));
    } else {
        return false;
    }
    return true;
}

bool readHeaderLine(std::string_view line, UpdateSource& update) {
    const auto [key, value] = split(line, ':');
    if (key == "name") {
        update.name = value;
    } else if (key == "date") {
        update.date = value;
    } else if (key == "hide") {
        update.hiddenTitles.push_back(value);
    } else {
        return false;
    }
    return true;
}

void addFields(std::string_view assignments, EntrySource& entry) {
    std::vector<std::string> fields;
    splitIntoFields(assignments, " ", fields);
    for (const std::string& field : fields) {
        // "a=1 b=2" becomes the two fields "a;1" and "b;2". Blanks separate the assignments, so a
        // value cannot contain one.
        const auto [name, value] = split(field, '=');
        entry.fields.push_back(name + ';' + value);
    }
}

bool readAttribute(std::string_view line, EntrySource& entry, std::vector<EntrySource>& aliases) {
    const auto [key, value] = split(line, ' ');
    if (key == ":preface") {
        entry.kind = EntryKind::kPreface;
    } else if (key == ":alias") {
        // Aliases go to a list of their own. Added to the source's entries, one would become the
        // last entry and take the lines that follow, and growing that vector could leave `entry`
        // dangling.
        EntrySource& alias = aliases.emplace_back();
        alias.kind = EntryKind::kAlias;
        alias.title = value;
        alias.text = "→ [[" + entry.title + "]]";
        alias.target = entry.title;
    } else if (key == ":fields") {
        addFields(value, entry);
    } else if (key == ":date") {
        entry.fields.push_back("ZEIT;" + value);
    } else if (key == ":picture") {
        const auto [file, rights] = split(value, ' ');
        entry.kind = EntryKind::kPicture;
        entry.target = file;
        entry.rights = rights;
    } else {
        return false;
    }
    return true;
}

template <class Source>
bool readLine(std::string_view line, Source& source, std::vector<EntrySource>& aliases) {
    if (line.starts_with(kEntryStart)) {
        source.entries.emplace_back().title = line.substr(kEntryStart.size());
        return true;
    }
    // Comments and empty lines are skipped only before the first entry; after it, a line with "#"
    // is text.
    if (source.entries.empty())
        return line.empty() || line.starts_with('#') || readHeaderLine(line, source);

    EntrySource& entry = source.entries.back();
    // Attributes must come before any text. An empty line counts as text, since it adds a line
    // break, so a line with a colon after it is kept as text too.
    if (entry.text.empty() && line.starts_with(':')) return readAttribute(line, entry, aliases);
    entry.text.append(line).append("\n");
    return true;
}

template <class Source>
std::optional<Source> parse(std::string_view text, std::string& error) {
    std::vector<std::string> lines;
    splitIntoFields(text, "\n", lines);

    Source source;
    std::vector<EntrySource> aliases;
    for (const std::string& line : lines) {
        if (readLine(ascii::trimmedRight(line), source, aliases)) continue;
        error = "unknown line: " + line;
        return std::nullopt;
    }
    // Aliases follow all the entries, whatever their place in the source.
    source.entries.insert(source.entries.end(), aliases.begin(), aliases.end());
    return source;
}

}  // namespace

std::optional<BookSource> parseBookSource(std::string_view text, std::string& error) {
    auto book = parse<BookSource>(text, error);
    // A failed parse returns here with its own error, which the message below would otherwise
    // replace. An id of 0 counts as missing.
    if (!book || (!book->name.empty() && book->id != 0)) return book;
    error = "a book needs a name and an id";
    return std::nullopt;
}

std::optional<UpdateSource> parseUpdateSource(std::string_view text, std::string& error) {
    auto update = parse<UpdateSource>(text, error);
    if (!update || (!update->name.empty() && !update->date.empty() && !update->entries.empty()))
        return update;
    error = "an update needs a name, a date and an entry";
    return std::nullopt;
}

}  // namespace bookmaker
