#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// Creates the files of the user's books (docs/formats/user-book.md), which are all named after one
/// base name. A base name with a path or a blank in it is refused.
namespace userbook {

enum class ExistingFiles { Replace, Keep };

/// Where a file of the book of that base name is written: in the user's data folder, and for a
/// network user book of the administrator in the installation's, where the clients find it.
std::string bookFilePath(std::string_view baseName, TextRef extension);

/// At `bookFilePath`, open to every user to read in the installation's folder. The user's data
/// folder is created when missing.
bool createLDFile(std::string_view baseName, std::string_view shortName, std::string_view title,
                  std::string_view copyright);
bool createIndexAndDataFiles(std::string_view baseName, ExistingFiles existing);
/// Only the key and the full-text index, where they are missing or empty. Nothing points into an
/// index, so one made anew leads no record astray, as a data file made anew would.
bool createLostIndexes(std::string_view baseName);

/// A database with separate files for texts and two kinds of objects, in the user's directory
/// itself. Its short name is its base name.
bool createObjectDatabase(std::string_view shortName, std::string_view name,
                          std::string_view copyright, std::string_view home);

/// These create the file, or empty it.
bool InitKI(const std::string& path);
bool InitUTF(const std::string& path);
bool initDataFile(const std::string& path, std::string_view bytes = {});

}  // namespace userbook
