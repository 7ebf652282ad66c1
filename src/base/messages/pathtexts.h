#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Message texts are Latin-1, but the names of files and folders are UTF-8 and need not fit it. A
// message that names one is therefore formatted with a mark in the path's place, and the path goes
// in once the text is UTF-8: it never passes through a Latin-1 string.

/// The marks of the first, second and third path. No message text holds these bytes.
inline constexpr const char* kPathMarks[] = {"\x01", "\x02", "\x03"};

/// A name from the file system as a message shows it: as it is, and one whose bytes are no UTF-8
/// read as Latin-1.
std::string shownPath(std::string_view path);

/// A Latin-1 text in UTF-8.
std::string utf8FromLatin1(std::string_view text);

/// The Latin-1 `text` in UTF-8, with the `paths` shown in place of their marks.
std::string withPaths(std::string_view text, std::initializer_list<std::string_view> paths);

/// A Latin-1 message text whose "%s" are paths, filled in and in UTF-8.
std::string formatWithPaths(const char* format, std::string_view first,
                            std::string_view second = {}, std::string_view third = {});
