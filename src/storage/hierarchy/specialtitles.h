#pragma once

#include <string>
#include <string_view>

/// In a copied entry's title, the numbers of its source follow this.
constexpr std::string_view kCopiedEntryMarker = "$$$$";

/// The title up to its first special marker, such as "::::" or "$$$$".
std::string_view withoutSpecialMarkers(std::string_view title);

/// The same in place.
void cleanSpecialTitle(std::string& title);

/// The part of the title between "»" and "«" (in the books' encoding); else all of it.
std::string createTesmar12Header(std::string_view title);
