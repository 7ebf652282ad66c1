#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

// Paths as texts: nothing here looks at the disk. Books name their files with either delimiter;
// the paths that we build use '/'.

inline constexpr char pathDelimiter = '/';
inline constexpr char pathDelimiterString[] = "/";

/// Begins a name that is looked for on the CD-ROM drives. Any case.
inline constexpr std::string_view kCdromPrefix = "%cdrom:";

constexpr bool isDelimiter(char c) {
    return c == '/' || c == '\\';
}

/// The "last delimiter" is the last '/', and the last '\' only in a path without '/'.
/// Null, or npos, when there is none.
const char* findLastDelimiter(const char* path);
char* findLastDelimiter(char* path);
std::size_t lastDelimiterPosition(std::string_view path);

/// What follows the last delimiter; the whole path without one.
const char* findFileBodyStart(const char* path);
std::string_view findFileBodyStart(std::string_view path);

/// Keeps the path up to and including its last delimiter; nothing without one.
char* truncateAfterLastDelimiter(char* path);
void truncateAfterLastDelimiter(std::string& path);

/// Turns every '\' into '/'.
char* fixDelimiters(char* path);
void fixDelimiters(std::string& path);

/// Ends the path in a delimiter. The empty path becomes "/".
void appendDelimiter(std::string& path);

/// Puts the name in place of what follows the last delimiter.
void replaceFileName(std::string& path, std::string_view name);

/// The text before the first '\', else before the first '/': the drive of a drive path.
std::string truncateAtFirstDelimiter(TextRef path);

/// The two halves of a path split behind its last '\', '/' or ':'.
std::string getPathFromFileName(TextRef path);
std::string getFilenameFromPath(TextRef path);

// An `extension` argument may come with or without its dot.

/// The text behind the last '.' of the whole path, in lower case; empty without one.
std::string getFileExtension(TextRef path);

/// Ignores case.
bool hasFileExtension(TextRef path, TextRef extension);

/// Cuts the last element at its last '.'.
void removeExtension(std::string& path);

/// False, and no change, when the last element has no extension or the buffer is too small.
bool replaceExtension(std::string& path, TextRef extension);
bool replaceExtension(std::span<char> path, TextRef extension);

/// Appends the extension behind an existing one: "x.txt" becomes "x.txt.bof".
void addExtension(std::string& path, TextRef extension);

/// The path with the extension in place of its own, if any: "x.txt" and "x" give "x.bof". An empty
/// extension changes nothing.
std::string withExtension(std::string_view path, TextRef extension);

/// `withExtension` in a buffer, as far as that holds the result. Unlike the string form, it
/// replaces an existing extension.
void addExtension(std::span<char> path, TextRef extension);

bool isCdromPath(std::string_view path);

/// True for a path that begins with '/', except "/" itself.
bool isAbsolutePath(std::string_view path);

/// By the rules of drive paths: "C:\x" and "\\host" are absolute, "/x" is not.
bool isAbsolutePath_(std::string_view path);

/// True when `folder` is an element of the path other than its last. Case matters.
bool isPartOfPath(std::string_view path, std::string_view folder);

/// Ignores case and the kind of delimiter.
bool pathsAreEqual(std::string_view first, std::string_view second);
