/*
 * Cuts, joins and compares path texts: small helpers turn a delimiter or dot into an index, and
 * the public functions keep what stands before or behind it. Two ways of splitting exist side by
 * side, `bodyStart` by the last delimiter and `fileNameStart` by the last of '\', '/' and ':'. The
 * char pointer functions that change a path work in place and never lengthen it, while the span
 * ones stay within the size of their buffer.
 */
#include "base/files/pathutils.h"

#include <algorithm>
#include <cstring>

#include "base/util/ascii.h"

namespace {

constexpr auto npos = std::string_view::npos;

// Maps "not found" to 0, so that a path without a delimiter is all body.
std::size_t behind(std::size_t position) {
    return position == npos ? 0 : position + 1;
}

// For "a/b\c" this is 2, the start of "b\c", because a '/' takes precedence; `fileNameStart` gives
// 4, the start of "c".
std::size_t bodyStart(std::string_view path) {
    return behind(lastDelimiterPosition(path));
}

std::size_t fileNameStart(std::string_view path) {
    return behind(path.find_last_of("\\/:"));
}

/// The last '.', unless one of `stops` follows it.
std::size_t extensionDot(std::string_view path, std::string_view stops = "/\\") {
    // In "dir.d/file" a '/' follows the dot, so the file has no extension.
    const auto dot = path.rfind('.');
    return dot != npos && path.find_first_of(stops, dot) == npos ? dot : npos;
}

std::string_view withoutDot(std::string_view extension) {
    return extension.substr(extension.starts_with('.') ? 1 : 0);
}

// Stops at the end of the span if there is no NUL, so an unterminated buffer is not read past its
// end.
std::string textIn(std::span<const char> buffer) {
    return {buffer.begin(), std::find(buffer.begin(), buffer.end(), '\0')};
}

void store(std::string_view text, std::span<char> buffer) {
    // `copy` returns the number of characters copied, which is where the NUL belongs: "abcd" in
    // three bytes becomes "ab". An empty buffer is left out because its size minus one would wrap
    // around.
    if (!buffer.empty()) buffer[text.copy(buffer.data(), buffer.size() - 1)] = '\0';
}

}  // namespace

std::size_t lastDelimiterPosition(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash != npos ? slash : path.rfind('\\');
}

const char* findLastDelimiter(const char* path) {
    const auto position = lastDelimiterPosition(path);
    return position == npos ? nullptr : path + position;
}

char* findLastDelimiter(char* path) {
    const auto position = lastDelimiterPosition(path);
    return position == npos ? nullptr : path + position;
}

const char* findFileBodyStart(const char* path) {
    return path + bodyStart(path);
}

std::string_view findFileBodyStart(std::string_view path) {
    return path.substr(bodyStart(path));
}

char* truncateAfterLastDelimiter(char* path) {
    // At most this overwrites the existing terminator, as for "a/", where the index is 2.
    path[bodyStart(path)] = '\0';
    return path;
}

void truncateAfterLastDelimiter(std::string& path) {
    path.resize(bodyStart(path));
}

char* fixDelimiters(char* path) {
    std::replace(path, path + std::strlen(path), '\\', pathDelimiter);
    return path;
}

void fixDelimiters(std::string& path) {
    const std::size_t first = path.find('\\');
    if (first != path.npos) std::replace(path.begin() + first, path.end(), '\\', pathDelimiter);
}

void appendDelimiter(std::string& path) {
    if (path.empty() || !isDelimiter(path.back())) path += pathDelimiter;
}

void replaceFileName(std::string& path, std::string_view name) {
    path.replace(bodyStart(path), npos, name);
}

std::string truncateAtFirstDelimiter(TextRef path) {
    const auto backslash = path.find('\\');
    // The first '\' wins even behind a '/': "C:/a\b" gives "C:/a". Without either delimiter the
    // whole path is returned.
    return std::string(path.substr(0, backslash != npos ? backslash : path.find('/')));
}

std::string getPathFromFileName(TextRef path) {
    return std::string(path.substr(0, fileNameStart(path)));
}

std::string getFilenameFromPath(TextRef path) {
    return std::string(path.substr(fileNameStart(path)));
}

std::string getFileExtension(TextRef path) {
    // Delimiters do not end the search here, unlike in `removeExtension`: "a.b/c" gives "b/c".
    const auto dot = path.rfind('.');
    return dot == npos ? std::string() : ascii::lowered(path.substr(dot + 1));
}

bool hasFileExtension(TextRef path, TextRef extension) {
    const auto dot = path.rfind('.');
    // A null extension matches nothing, whereas an empty one matches a path that ends in a dot.
    return !extension.isNull() && dot != npos &&
           ascii::equalsIgnoringCase(path.substr(dot + 1), withoutDot(extension));
}

void removeExtension(std::string& path) {
    if (const auto dot = extensionDot(path); dot != npos) path.resize(dot);
}

bool replaceExtension(std::string& path, TextRef extension) {
    const auto dot = extensionDot(path);
    if (extension.isNull() || dot == npos) return false;
    // The dot stays, so an empty extension turns "x.txt" into "x.".
    path.replace(dot + 1, npos, withoutDot(extension));
    return true;
}

bool replaceExtension(std::span<char> path, TextRef extension) {
    std::string text = textIn(path);
    // The change is made on a copy, so a refusal leaves the buffer alone. The NUL needs a byte
    // too: six bytes hold "a.bof" but not "a.bofx".
    if (!replaceExtension(text, extension) || text.size() >= path.size()) return false;
    store(text, path);
    return true;
}

void addExtension(std::string& path, TextRef extension) {
    if (!extension.isNull()) path += '.' + std::string(withoutDot(extension));
}

std::string withExtension(std::string_view path, TextRef extension) {
    if (extension.empty()) return std::string(path);
    // A ':' behind the dot also rules out an extension: "a.b:c" with "txt" becomes "a.b:c.txt".
    // Without a dot the count is npos and keeps the whole path.
    std::string result(path.substr(0, extensionDot(path, "/\\:")));
    addExtension(result, extension);
    return result;
}

void addExtension(std::span<char> path, TextRef extension) {
    store(withExtension(textIn(path), extension), path);
}

bool isCdromPath(std::string_view path) {
    return ascii::startsWithIgnoringCase(path, kCdromPrefix);
}

bool isAbsolutePath(std::string_view path) {
    return path.size() > 1 && path.front() == '/';
}

bool isAbsolutePath_(std::string_view path) {
    if (isCdromPath(path)) return false;
    const auto colon = path.find(':');
    if (colon != npos && !path.substr(colon + 1).starts_with('/')) return true;
    return (path.size() > 1 && path[1] == ':') || path.starts_with("\\\\");
}

bool isPartOfPath(std::string_view path, std::string_view folder) {
    const auto holdsElement = [&](char delimiter) {
        // The delimiter behind the name keeps "b" from matching in "/bc/x", and also excludes the
        // last element: "b" is no part of "a/b".
        const std::string element = std::string(folder) + delimiter;
        return path.starts_with(element) || path.find(delimiter + element) != npos;
    };
    return holdsElement('/') || holdsElement('\\');
}

bool pathsAreEqual(std::string_view first, std::string_view second) {
    // Given both ends, std::equal also compares the lengths, so "a" and "a/" differ.
    return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](char a, char b) {
        return (isDelimiter(a) && isDelimiter(b)) || ascii::toLower(a) == ascii::toLower(b);
    });
}
