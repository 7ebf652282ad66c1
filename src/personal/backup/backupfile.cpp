/*
 * Writes the head of a backup record and reads a backup's records back. A backup is a header
 * followed by records, each with a mark, one length byte, a name text such as "(kelvo.utf;120)"
 * and then the file's bytes. Reading walks from record to record, since the end of one content is
 * where the next head must start, and one bad record rejects the whole file. Names are lowered
 * while parsing, and the later comparisons rely on that.
 */
#include "personal/backup/backupfile.h"

#include <algorithm>
#include <charconv>

#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"

namespace backupfile {
namespace {

constexpr std::string_view kRecordMark = "FILE";
// Descriptions are read into memory whole, so their size is limited to 1 MiB first.
constexpr std::int64_t kLargestDescription = 1 << 20;

// Exactly one digit may follow the stem: "userbk3" passes, but "userbk12" leaves "userbk1" and
// fails. As names are matched whole, one with a folder in it fails too.
bool isPersonalBaseName(std::string_view name) {
    if (name == kStationDatabase || name == kAdministratorDatabase) return true;
    if (name.empty() || !ascii::isDigit(name.back())) return false;
    name.remove_suffix(1);
    return name == "userbk" || name == "nuserbk";
}

/// From "(name.extension;size)".
std::optional<Record> parseNameText(std::string_view text) {
    // Without a dot the second search starts at npos and finds nothing either, so the one test of
    // the semicolon covers both.
    const std::size_t dot = text.find('.');
    const std::size_t semicolon = text.find(';', dot);
    if (!text.starts_with('(') || semicolon == text.npos) return std::nullopt;

    // For "(kelvo.utf;120)" the dot is at 6 and the semicolon at 10, which gives "kelvo" and
    // "utf".
    Record record{ascii::lowered(text.substr(1, dot - 1)),
                  ascii::lowered(text.substr(dot + 1, semicolon - dot - 1)),
                  {}};
    const auto [rest, error] =
        std::from_chars(text.data() + semicolon + 1, text.end(), record.content.size);
    // The closing bracket must follow the digits directly and end the text; a number too large for
    // 64 bits fails as well.
    const bool hasSize = error == std::errc() && std::string_view(rest, text.end()) == ")";
    if (!hasSize || record.content.size < 0 || !isPersonalBaseName(record.baseName) ||
        std::ranges::count(kExtensions, record.extension) == 0) {
        return std::nullopt;
    }
    return record;
}

std::optional<Record> readRecord(const FileDescriptor& file, std::int64_t offset) {
    const FileRange headRange{offset, std::ssize(kRecordMark) + 1};
    const auto head = readRange(file, headRange);
    if (!head || !head->starts_with(kRecordMark)) return std::nullopt;

    // The length byte is unsigned: as a signed char, a length above 127 would turn negative.
    const FileRange nameRange{headRange.end(), static_cast<unsigned char>(head->back())};
    auto record = parseNameText(readRange(file, nameRange).value_or(""));
    // Subtracting from the file size avoids the overflow that adding a huge stated size to the
    // offset could cause.
    if (!record || record->content.size > file.size() - nameRange.end()) return std::nullopt;
    record->content.offset = nameRange.end();
    return record;
}

bool isOwnShortName(const std::string& name, const std::string& baseName) {
    if (baseName == kStationDatabase) return name == "p";
    if (baseName == kAdministratorDatabase) return name == "n" || name == "p";
    return name == baseName;
}

/// The files that a description names get written to and deleted, and its short name could hide
/// another book.
bool describesOnlyItself(const FileDescriptor& file, const Record& record) {
    if (record.content.size > kLargestDescription) return false;
    const auto description = readRange(file, record.content);
    if (!description) return false;

    std::vector<std::string> lines;
    splitIntoFields(*description, "\n", lines);
    return std::ranges::all_of(lines, [&record](std::string_view line) {
        line = ascii::trimmed(line);
        if (line.empty()) return true;
        // For userbk1, "Duserbk1.utf 5" passes and "Duserbk2.utf 5" does not. The blank demanded
        // behind the extension keeps a longer one from matching.
        const std::string value = ascii::lowered(line.substr(1));
        if (line[0] == 'K') return isOwnShortName(value, record.baseName);
        if (line[0] != 'D' && line[0] != 'I' && line[0] != 'X') return true;
        return std::ranges::any_of(kExtensions, [&](std::string_view extension) {
            return value.starts_with(record.baseName + '.' + std::string(extension) + ' ');
        });
    });
}

/// The format has no end mark. But a book's texts without its records, which follow them, would
/// not fit the records that are installed.
bool endsInsideBook(const std::vector<Record>& records) {
    if (records.empty()) return false;
    const std::string& last = records.back().baseName;
    return contains(records, last, "utf") && !contains(records, last, "pco");
}

}  // namespace

// The length byte counts the brackets too: "(kelvo.utf;120)" is preceded by 15. The text must
// therefore stay within 255 bytes.
std::string recordHead(std::string_view baseName, std::string_view extension, std::int64_t size) {
    std::string name = "(";
    name.append(baseName).append(".").append(extension).append(";" + std::to_string(size) + ")");
    return std::string(kRecordMark) + static_cast<char>(name.size()) + name;
}

std::optional<std::vector<Record>> readRecords(const FileDescriptor& file) {
    if (readRange(file, {0, std::ssize(kHeader)}) != kHeader) return std::nullopt;

    std::vector<Record> records;
    for (std::int64_t at = std::ssize(kHeader); at < file.size();) {
        const auto record = readRecord(file, at);
        // A second record for the same file is refused, as is anything behind the last content
        // that does not start a record.
        if (!record || contains(records, record->baseName, record->extension)) return std::nullopt;
        if (record->extension == "ld" && !describesOnlyItself(file, *record)) return std::nullopt;
        records.push_back(*record);
        at = record->content.end();
    }
    if (endsInsideBook(records)) return std::nullopt;
    return records;
}

bool mayBeCutBetweenBooks(const std::vector<Record>& records) {
    if (records.empty()) return true;
    const std::string& last = records.back().baseName;
    const bool isDatabase = last == kStationDatabase || last == kAdministratorDatabase;
    return !isDatabase || !contains(records, last, "pco");
}

bool contains(const std::vector<Record>& records, std::string_view baseName,
              std::string_view extension) {
    return std::ranges::any_of(records, [&](const Record& record) {
        return record.baseName == baseName && record.extension == extension;
    });
}

}  // namespace backupfile
