#pragma once

#include <string>
#include <vector>

/// Incremental editions add an update's files to those that are installed. Members are names in a
/// folder of `updatesPath`.
namespace updates {

using Members = std::vector<std::string>;

/// Moves the installed files aside: all of them, or none when one is missing or cannot be moved.
bool saveOldUpdateFiles(const Members& members, const std::string& folder);

/// Puts the saved files back, in the place of any new ones.
void restoreOldUpdateFiles(const Members& members, const std::string& folder);

/// Replaces each new file by its merge with the saved one. After a failure the saved files are
/// still there.
bool mergeUpdateFiles(const Members& members, const std::string& folder);

// These take full names.
bool mergeIndex(const std::string& old, const std::string& update, const std::string& merged);
/// Also writes the page index that belongs to `merged`.
bool mergeCompressedFile(const std::string& old, const std::string& update,
                         const std::string& merged);
bool mergeTextFile(const std::string& old, const std::string& update, const std::string& merged);

}  // namespace updates
