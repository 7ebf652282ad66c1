#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The path of the file that a name from a book or a stored record means. Empty unless that is a
/// regular file inside the installation, the user's data, a network folder or `bookFolder`.
std::optional<std::string> findDataFile(std::string_view name, std::string_view bookFolder = {});
