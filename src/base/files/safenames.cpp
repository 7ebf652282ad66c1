/*
 * Tells whether a name or path stays within a folder, twice from the text alone and once by
 * resolving both on the disk.
 */
#include "base/files/safenames.h"

#include <algorithm>
#include <filesystem>

#include "base/files/pathutils.h"

namespace {

constexpr std::string_view kDelimiters = "/\\";

bool hasParentElement(std::string_view name) {
    while (true) {
        const auto end = name.find_first_of(kDelimiters);
        // Compares whole elements: "a\..\b" is caught, while "a..b" and "..." are ordinary names.
        if (name.substr(0, end) == "..") return true;
        if (end == std::string_view::npos) return false;
        name.remove_prefix(end + 1);
    }
}

}  // namespace

bool staysInsideFolder(std::string_view name) {
    return !name.empty() && !isDelimiter(name.front()) && !isCdromPath(name) &&
           name.find('\0') == std::string_view::npos && !hasParentElement(name);
}

bool isPlainFileName(std::string_view name) {
    // "." passes `staysInsideFolder`, but it names the folder itself, not a file.
    return staysInsideFolder(name) && name != "." &&
           name.find_first_of(kDelimiters) == std::string_view::npos;
}

bool resolvesInsideFolder(const std::string& path, const std::string& folder) {
    std::error_code error;
    const auto file = std::filesystem::canonical(path, error);
    if (error) return true;
    const auto root = std::filesystem::canonical(folder, error);
    if (error) return false;
    // The folder must be used up first. Whole elements are compared, so "/a/bc" is not inside
    // "/a/b", while the folder itself counts as inside.
    return std::ranges::mismatch(root, file).in1 == root.end();
}
