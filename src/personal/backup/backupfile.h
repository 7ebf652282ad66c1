#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "personal/backup/personalfiles.h"

/// The records of a backup (docs/formats/backup.md).
namespace backupfile {

inline constexpr std::string_view kHeader = "BACKUP\x1A";

/// Of each book, in the order of its records.
inline constexpr std::string_view kExtensions[] = {"utf", "ki", "ld", "pco", "fi"};
inline constexpr std::string_view kStationDatabase = "kelvo";
inline constexpr std::string_view kAdministratorDatabase = "nkelvo";

struct Record {
    std::string baseName;  ///< In lower case, as is the extension.
    std::string extension;
    FileRange content;
};

/// What stands in front of a file's bytes.
std::string recordHead(std::string_view baseName, std::string_view extension, std::int64_t size);

/// Empty unless the file is whole and all its records are safe to restore. As far as the format
/// tells: it has no end mark, so one cut between two books reads as whole.
std::optional<std::vector<Record>> readRecords(const FileDescriptor& file);

/// Whether the records end as a cut between two books, or right behind the header, would leave
/// them: without a personal database behind the dictionaries. A whole backup may end so too, where
/// the user had no database of the one name it keeps, as an administrator may not.
bool mayBeCutBetweenBooks(const std::vector<Record>& records);

bool contains(const std::vector<Record>& records, std::string_view baseName,
              std::string_view extension);

}  // namespace backupfile
