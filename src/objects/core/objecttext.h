#pragma once

#include <ctime>
#include <string_view>

#include "base/strings/rstring.h"

/// Percent-encodes a text for a URI. What is encoded already stays as it is.
RString toUDI(std::string_view text);

/// The text without ASCII punctuation, except for hyphens.
RString cleanString(std::string_view text);

/// Renames the style markers "_UE" and "_ADD" of a title, and their closing forms. A null
/// replacement leaves its marker alone.
RString modifyTitleStyle(std::string_view title, const char* ueStyle, const char* addStyle);

/// "yy/mm/dd hh:mm:ss" in UTC.
RString TimeNow(std::time_t now = std::time(nullptr));
