#pragma once

#include <string>

#include "support/sandbox.h"

namespace support {

/// Configures the process as the program's start-up does, for the full edition, with `folder` as
/// its data directory and all options at their defaults. Creates the folder and answers it.
///
/// The user's own data then lies in `homePath(".tolvane")`.
std::string useDataDirectory(const std::string& folder = sandboxPath("app"));

/// Forgets settings, options, network roles and the data directory. Runs after every test.
void resetConfiguration();

}  // namespace support
