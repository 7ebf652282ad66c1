#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The names in a folder, read once and kept while the folder stays as it was. Any change to a
/// folder's entries (an install, an update, a removal, another program) gives it a new modification
/// time, after which its next question reads it again. A listing taken within moments of a change
/// is not kept, since a second change in the same tick of the file system's clock would not show.
namespace folderNames {

/// The folder's entries in their listing order, "." and ".." included; empty when it cannot be
/// listed. An empty name means the working directory. Valid until the next call here.
const std::vector<std::string>* entries(const std::string& directory);

/// The entry of that name, else the first of the folder, in listing order, that equals the name
/// ignoring ASCII case.
std::optional<std::string> spelling(const std::string& directory, std::string_view name);

enum class Known { kFound, kMissing, kNotKept };

/// What the kept listing of the folder says of the name, at the cost of one question to the file
/// system: found (and `name` is its spelling), missing (also when there is no such folder), or
/// not kept, since the folder has not been read as it is now.
Known known(const std::string& directory, std::string& name);

}  // namespace folderNames
