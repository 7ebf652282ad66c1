#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

// Full names of data files, matched against the disk ignoring case (see `MultiPlatformPath`).
// A name from outside input must pass `staysInsideFolder` first.

/// base/subdirectory/name.extension. The extension comes without its dot and is appended even when
/// it is empty; pass null for none.
std::string getFullFileName(std::string_view base, std::string_view name, TextRef extension = {},
                            TextRef subdirectory = {});

/// As `getFullFileName` for a relative name. An absolute name ignores base and subdirectory, and
/// gets the extension in place of its own. When base or name is null, the result is the other one,
/// unchanged.
std::string GetFullFileName(TextRef base, TextRef name, TextRef extension = {},
                            TextRef subdirectory = {});

std::string getCorrectFileName(std::string_view path);

/// The name in the application's data directory. `unused` has no effect.
std::string getFullAppFileName(std::string_view name, TextRef unused = {},
                               TextRef subdirectory = {});

/// The application's data directory. The edition and the settings are asked until they name one;
/// that one holds for the rest of the run.
const std::string& getApplicationPath();

/// Has no effect: only the edition and the settings decide.
void setApplicationPath(std::string_view path);

/// Lets the next `getApplicationPath` ask again, for tests that each have a directory of their own.
void forgetApplicationPath();
