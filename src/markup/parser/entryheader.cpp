/*
 * Sorts the "@C" lines of an entry into header fields by comparing their beginnings with a table
 * of keys; a line that no key claims becomes the commentary line.
 */
#include "markup/parser/entryheader.h"

namespace {

constexpr std::string_view kLineTag = "@C";
constexpr std::string_view kIgnoredKey = "@C%MT=";

struct Key {
    std::string_view prefix;
    std::string EntryHeader::*field;
    bool isCommentaryToo = false;
};

constexpr Key kKeys[] = {
    {"@C%Type=", &EntryHeader::type},
    {"@C%File=", &EntryHeader::file},
    {"@C%ID=", &EntryHeader::id},
    {"@C%Size=", &EntryHeader::size},
    {"@C%CR=", &EntryHeader::copyright},
    {"@C%CO=", &EntryHeader::color},
    {"@CCR=", &EntryHeader::copyright, true},
    {"@CCO=", &EntryHeader::color, true},
};

}  // namespace

void EntryHeader::readLine(std::string_view line) {
    if (line.starts_with(kIgnoredKey)) return;
    for (const Key& key : kKeys) {
        if (!line.starts_with(key.prefix)) continue;
        this->*key.field = line.substr(key.prefix.size());
        // "@C%CO=red" sets the color and ends here, while "@CCO=red" sets it and becomes the
        // commentary line as well.
        if (!key.isCommentaryToo) return;
    }
    commentaryLine = line;
}

std::string EntryHeader::fileName() const {
    // The size test also keeps `substr` from throwing on an empty line.
    if (!file.empty() || commentaryLine.size() <= kLineTag.size()) return file;
    return commentaryLine.substr(kLineTag.size());
}
