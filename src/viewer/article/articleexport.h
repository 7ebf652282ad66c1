#pragma once

#include <string>
#include <string_view>

class KVBWidget;
class ObjectPtr;

// An entry as it leaves the program. Paths are in the file system's encoding.

enum class ExportFormat { Html, Rtf, Text };

/// The markup with the rights notice of the entry's book behind it, unless it is only a few words.
std::string addCopyrightIfNecessary(std::string markup, const ObjectPtr& entry);

/// Both replace the file, and leave it as it was when they fail. Text and HTML are UTF-8, and the
/// pictures of an HTML page are saved beside it; the footer is Latin-1.
[[nodiscard]] bool saveMarkup(std::string_view markup, ExportFormat format,
                              const std::string& path);
[[nodiscard]] bool savePdf(KVBWidget& canvas, std::string_view footer, const std::string& path);
