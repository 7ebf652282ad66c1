#pragma once

#include <string_view>

class ExportWriter;

/// Reads entry markup (docs/formats/entry-markup.md) to its end or its first NUL, and tells the
/// writer. A tag that it does not know is passed over as it is on screen. A piece of an entry is
/// read in the table and braces that `before`, the entry's markup up to the piece, leaves open.
void walkMarkup(std::string_view markup, ExportWriter& writer, std::string_view before = {});
