#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// Creates the files of the user's books (docs/formats/user-book.md), which are all named after one
/// base name. A base name with a path or a blank in it is refused.
namespace userbook {

enum class ExistingFiles { Replace, Keep };

inline constexpr std::string_view kNetworkUserBookPrefix = "nuserbk";

/// Whether the file of that name, or of that base name, belongs to a network user book of the
/// administrator. Those belong to the installation: they lie beside its book list, where the
/// clients look for them, and not in the administrator's own folder.
bool isSharedBook(std::string_view name);

/// Opens a file of a shared book to every user of the installation to read, however strict the
/// administrator's mask. True for any other book's file, which keeps the user's mask.
bool publish(std::string_view baseName, const std::string& path);

/// Where a file of the book of that base name is written: in the user's data folder, and for a
/// network user book of the administrator in the installation's, where the clients find it.
std::string bookFilePath(std::string_view baseName, TextRef extension);

/// At `bookFilePath`, open to every user to read in the installation's folder. The user's data
/// folder is created when missing.
bool createLDFile(std::string_view baseName, std::string_view shortName, std::string_view title,
                  std::string_view copyright);
bool createIndexAndDataFiles(std::string_view baseName, ExistingFiles existing);
/// Takes away the description and the index and data files, the description first, so that no
/// start finds a book without its files. For what a creation that failed has written.
void removeBookFiles(std::string_view baseName);
/// Only the key and the full-text index, where they are missing or empty. Nothing points into an
/// index, so one made anew leads no record astray, as a data file made anew would.
bool createLostIndexes(std::string_view baseName);
/// Whether the key index is missing or empty while the records beside it hold an object that was
/// not deleted. Only the keys lead to the objects, so an index made anew leaves them all unseen.
bool keysLostBesideRecords(std::string_view baseName);

/// Whether the record or text file of a user book at that path is what the format writes: a
/// regular file that can be read and that begins with the two line feeds that a new one gets. A
/// crash may leave zeros in its place. True for any other file.
bool isSoundDataFile(const std::string& path);

/// A database with separate files for texts and two kinds of objects, in the user's directory
/// itself. Its short name is its base name.
bool createObjectDatabase(std::string_view shortName, std::string_view name,
                          std::string_view copyright, std::string_view home);

/// These create the file, or empty it.
bool InitKI(const std::string& path);
bool InitUTF(const std::string& path);
bool initDataFile(const std::string& path, std::string_view bytes = {});

}  // namespace userbook
