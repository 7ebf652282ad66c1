/*
 * Reads attribute records straight from their text, without building an index. The field methods
 * of Object share takeValue, which scans whole lines from the top on each call, while ID and GOid
 * search for their key anywhere in the text. DbObject instead walks the lines one by one, with the
 * position kept by the caller.
 */
#include "base/records/object.h"

#include <optional>

#include "base/records/objconst.h"
#include "base/strings/rstringarray.h"
#include "base/strings/stdstringutils.h"

namespace {

/// Moves `lines` behind the next line that begins with the key, and returns that line's value.
std::optional<std::string_view> takeValue(std::string_view& lines, std::string_view key) {
    // An empty key would match every line, so it is made to find nothing.
    while (!key.empty() && !lines.empty()) {
        const bool matches = lines.starts_with(key);
        if (matches) lines.remove_prefix(key.size());
        const std::string_view rest = lines.substr(0, lines.find('\n'));
        // The added 1 is for the newline, which the last line may lack: with only "B" left, 2 is
        // cut to 1, as remove_prefix must not go beyond the end.
        lines.remove_prefix(std::min(rest.size() + 1, lines.size()));
        if (matches) return rest;
    }
    return std::nullopt;
}

}  // namespace

bool Object::field(std::string_view key, std::string& value) const {
    std::string_view lines = *this;
    const auto found = takeValue(lines, key);
    if (found) value = *found;
    return found.has_value();
}

RString Object::field(std::string_view key) const {
    RString value;
    field(key, value);
    return value;
}

int Object::fields(std::string_view key, RStringArray& values) const {
    std::string_view lines = *this;
    while (const auto found = takeValue(lines, key))
        values.insert(*found);
    return values.count();
}

bool Object::ID(ObjectID& id) const {
    const int start = indexa(0, rsObjectIDEq);
    id = gSubstrDelim(start, '\n');
    return start >= 0;
}

bool Object::GOid(ObjectID& first, ObjectID& second) const {
    const RString value = gSubstrDelim(indexa(0, rsGOidEq), '\n');
    int position = 0;
    RString word;
    // The first id is set even when the second is missing: "GOid=5" gives 5 and 0, and false.
    first = value.gWordChar(position, ' ', word) ? ObjectID(word) : ObjectID();
    const bool complete = value.gWordChar(position, ' ', word);
    second = complete ? ObjectID(word) : ObjectID();
    return complete;
}

bool DbObject::GetField(int& position, std::string& name, std::string& value) const {
    RString line;
    // On false, `name` and `value` keep what they held.
    if (!gWordChar(position, '\n', line) || line.find('=') == npos) return false;
    splitAtCharacter(line, '=', name, value);
    return true;
}
