#pragma once

#include <optional>
#include <string_view>

#include "bookdb/atlas/projdata.h"

/// Reads one line of the sheet file (docs/formats/atlas.md). Empty when it describes no sheet.
std::optional<proj_data> parseSheetLine(std::string_view line);
