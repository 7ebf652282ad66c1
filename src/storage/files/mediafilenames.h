#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

// Where the pictures, sounds and movies of multimedia titles are: on their medium, or in a copy of
// it on the hard disc.

/// Whether a CD-ROM whose label begins so is in a drive. No path counts as a CD-ROM here.
bool isCDInserted(std::string_view volumeLabel);

/// The folder of a kind of media ("sounds", "pictures", "movies", ...): under the folder that the
/// settings name for it, or else a path relative to the data directory.
std::string getHarddiscMediaPath(std::string_view mediaName, int cdNumber);

/// The read name, in that folder, of the last element of `fileName`.
std::string getFullHarddiscMediaFileName(std::string_view fileName, std::string_view mediaName,
                                         int cdNumber);

/// The root of the medium last asked for; empty before that.
std::string& szMediaPath();

/// Makes the root of a volume, or without one the usual mount point, the `szMediaPath`.
std::string getMediaRootPath(TextRef volumeName = {});

/// The path of a file on the medium. With `relocate` and no volume, a name under the present media
/// root makes the root be determined anew.
std::string getFullMediaFileName(std::string_view fileName, TextRef extension = {},
                                 TextRef folder = {}, bool relocate = false,
                                 TextRef volumeName = {});
