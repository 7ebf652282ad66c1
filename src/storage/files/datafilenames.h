#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

// From the short name of a data file to its path under one of the roots.
//
// The path is root/folder/name. An absolute folder takes the place of the root, an absolute name
// that of both. An extension, with or without its dot, replaces the name's own. Each element then
// takes the case of what exists on disk. A null or empty extension or folder means none.

/// Under the installation's data directory. "%cdrom:LABEL/name" names a file on a CD-ROM.
std::string GetFullReadFileName(std::string_view name, TextRef extension = {}, TextRef folder = {});

/// Under the user's writable directory.
std::string GetFullWriteFileName(std::string_view name, TextRef extension = {},
                                 TextRef folder = {});

/// The read and write names before each element takes the case of the disk, for a caller that
/// looks them up in the folder listings itself; `getCorrectFileName` spells them as above.
std::string readFileNameAsWritten(std::string_view name, TextRef extension = {},
                                  TextRef folder = {});
std::string writeFileNameAsWritten(std::string_view name, TextRef extension = {},
                                   TextRef folder = {});

/// The write name when that file exists, else the read name.
std::string GetExistingFullWriteFileName(std::string_view name, TextRef extension = {},
                                         TextRef folder = {});

/// Under the shared directory of a network installation; without one, `name` as it is.
std::string GetFullNetworkFileName(std::string_view name, TextRef extension = {},
                                   TextRef folder = {});

/// Under the directory of a network client; without one, the write name.
std::string getFullNetworkClientFileName(std::string_view name, TextRef extension = {},
                                         TextRef folder = {});

/// A write name under which no file exists. A file in the way is deleted; when that fails, the name
/// gets a number: sound.wav, sound_1.wav, sound_2.wav.
std::string getFullTempName(std::string_view name, TextRef extension = {}, TextRef folder = {});

/// The user's home folder, absolute: HOME, or where that is unset or empty, the one that the user
/// database gives. Empty when neither names one.
std::optional<std::string> homeFolder();

/// Under the home folder; `name` as it is when there is none.
std::string getFullHomeFileName(std::string_view name, TextRef extension = {}, TextRef folder = {});

/// The user's writable directory, which the first call creates. Valid until HOME changes.
const std::string& getWritePath();

/// Makes the folders between the writable directory and `path`, a file under it, but never that
/// directory once more: one that is gone was moved or removed while the program ran, and one made
/// anew would stand in the way of the user's notes when they are put back.
[[nodiscard]] bool createWriteFolders(const std::string& path);

/// The shared directory of a network installation; empty in a local one.
std::string& szNetworkPath();

/// The directory of a network client; empty unless set.
const std::string& szNetworkClientPath();
void setNetworkClientPath(std::string_view path);
