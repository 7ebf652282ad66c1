#pragma once

#include <cstdarg>
#include <string>

/// What `vprintf` would print in the C locale, of any length; empty when the format is unusable.
[[gnu::format(printf, 1, 0)]] std::string printfToString(const char* format,
                                                         std::va_list arguments);
