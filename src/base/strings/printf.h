#pragma once

#include <cstdarg>
#include <string>

/// The text that printf would write in the C locale, whatever its length.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...);
std::string formattedList(const char* format, std::va_list arguments);
