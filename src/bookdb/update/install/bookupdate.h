#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// Updating one book from its container, which is named after the book with a "U" behind it.
namespace updates {

/// What follows a book's short name in the names of the files that every update has.
inline constexpr const char* kRequiredSuffixes[] = {"_upd.ki", "_upd.fi", "_upd.bof", "_upd.idx",
                                                    "_upd.upd"};

/// "ABC" for "ABCU.bof".
std::optional<std::string> getUpdateBookName(std::string_view memberName);

/// Whether an update of that date may be installed: false only when the book has one of the same
/// month or a later one.
bool isUpdateOlder(TextRef date, TextRef bookName);

/// Installs all of the update's files, or none and tells the user, and deletes the container. The
/// update takes effect when the books are loaded again.
bool installUpdate(TextRef bookName);

/// An error box with a message, and a detail in UTF-8 on a line of its own unless that is empty.
void showUpdateError(unsigned messageId, const std::string& detail);

}  // namespace updates
