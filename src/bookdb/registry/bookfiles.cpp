/*
 * Parses the data file and index file lines of a book description and provides the name helpers
 * they rely on. Each parser takes the name off the front as a token, puts it in upper case and
 * then reads numbers in a fixed order, so a short line leaves the remaining fields at their
 * defaults.
 */
#include "bookdb/registry/bookfiles.h"

#include <algorithm>

#include "base/files/pathutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"

namespace {

/// A count in place of the last entry point leaves room for this many more.
constexpr std::uint32_t kSpareEntries = 10;

/// Reads numbers until one is missing; the values from there on keep what they held.
template <class... Numbers>
void takeNumbers(std::string_view text, Numbers&... values) {
    const auto take = [&text]<class Number>(Number& value) {
        const auto number = takeInt(text);
        if (number) value = static_cast<Number>(*number);
        return number.has_value();
    };
    (take(values) && ...);
}

}  // namespace

S_DataFile S_DataFile::parse(std::string_view line) {
    S_DataFile file;
    file.name = ascii::uppered(takeToken(line));
    removePercentPrefix(file.name);

    std::int32_t last = 0;
    int ignored = 0;
    takeNumbers(line, file.firstEntry, last, file.recordType, file.flags, ignored, ignored,
                file.specialType);
    file.lastEntry = static_cast<std::uint32_t>(last);
    // A negative number is a count. With first entry 100 and -50 here, the unsigned arithmetic
    // wraps round to 100 + 10 + 50 = 160.
    if (last < 0) file.lastEntry = file.firstEntry + kSpareEntries - file.lastEntry;
    return file;
}

S_IndexFile S_IndexFile::parse(std::string_view line) {
    S_IndexFile file;
    file.name = ascii::uppered(takeToken(line));
    int ignored = 0;
    // The line gives no entry points, so the range stays unset until a data file supplies it.
    takeNumbers(line, file.type, ignored, ignored, ignored, file.extraValue);
    return file;
}

std::string_view takeToken(std::string_view& text) {
    text = ascii::trimmedLeft(text);
    const std::string_view token(text.begin(), std::ranges::find_if(text, ascii::isSpace));
    // White space behind the token stays in the text; the next call trims it.
    text.remove_prefix(token.size());
    return token;
}

std::string baseNameOf(std::string_view path) {
    std::string name(findFileBodyStart(path));
    removeExtension(name);
    return name;
}

void removePercentPrefix(std::string& fileName) {
    // Reading at the string's size yields a null character, so a lone "%" or "%5" needs no length
    // check. "%1ABC" and "%12ABC" both become "ABC".
    if (!fileName.starts_with('%') || !ascii::isDigit(fileName[1])) return;
    fileName.erase(0, ascii::isDigit(fileName[2]) ? 3 : 2);
}
