#pragma once

#include <string>

#include "base/strings/textref.h"

/// Editions with the QR7MX database features are updated as a whole, from one container that the
/// edition names. Other editions cannot be updated this way.
namespace updates {

/// With `reload` the default book's update takes effect at once.
bool installUpdateFromPackedFileSystem(const std::string& packagePath, bool reload);

/// From the container in `sourceFolder`, by default the data folder. `info` is the update's date,
/// or null. A failure is shown to the user.
bool installUpdate(TextRef info, bool reload, TextRef sourceFolder);

/// The next update is installed even if it is not later than the present one.
void dontCheckNextUpdateForNewerVersion();

bool updateInstalledDuringProgramExecution();

}  // namespace updates
