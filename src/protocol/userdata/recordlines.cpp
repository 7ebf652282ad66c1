/*
 * Keeps a record as a list of its non-blank lines, edits it by whole lines and puts it together
 * again with its id in front; DataRange converts between a record's path line and a position with
 * a length.
 */
#include "protocol/userdata/recordlines.h"

#include <algorithm>
#include <utility>

#include "base/records/objconst.h"
#include "base/util/numbers.h"
#include "protocol/records/datapath.h"

namespace {

/// Reading turns a carriage return into a line feed, and stops at a NUL.
constexpr std::string_view kLineEnds("\n\r\0", 3);

}  // namespace

void RecordLines::append(std::string_view text) {
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
        if (line.find_first_not_of(' ') != line.npos) lines_.emplace_back(line);
        // The last line may lack an end, hence the minimum. "A=1\r\nB=2" gives "A=1", an empty
        // line that is dropped, and "B=2".
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
}

void RecordLines::removeAttributes(std::initializer_list<std::string_view> keys) {
    for (const std::string_view key : keys)
        std::erase_if(lines_, [key](const std::string& line) { return line.starts_with(key); });
}

std::string RecordLines::lineOf(std::string_view name) const {
    const std::string key = std::string(name) + '=';
    for (const std::string& line : lines_) {
        if (line.starts_with(key)) return line;
    }
    return {};
}

void RecordLines::replaceLine(std::string_view oldLine, std::string_view newLine) {
    bool found = false;
    // The list is emptied and filled again in the same order. Each line equal to `oldLine` is
    // replaced, and an empty `newLine` appends nothing, which removes the line.
    for (const std::string& line : std::exchange(lines_, {})) {
        found = found || line == oldLine;
        append(line == oldLine ? newLine : line);
    }
    if (!found) append(newLine);
}

Object RecordLines::stored(std::uint32_t id) const {
    std::string text = rsObjectIDEq + hexId(id) + '\n';
    for (const std::string& line : lines_) {
        // An id line taken over from the source text is dropped, so that the new one in front is
        // the only one.
        if (!line.starts_with(rsObjectIDEq)) text += line + '\n';
    }
    return text + '\n';
}

DataRange DataRange::of(const Object& record) {
    const std::optional<DataPath> path = DataPath::parse(record.field(rsPathEq));
    // A missing path, or one that cannot be parsed, gives the default range.
    return path ? DataRange{path->entryPoint, static_cast<std::uint32_t>(path->length)}
                : DataRange();
}

std::string DataRange::line() const {
    return "Path=LD" + hexId(position) + ' ' + hexId(length);
}
