/*
 * Formats in two passes, one to measure and one to write, with the calling thread switched to the
 * C locale in between.
 */
#include "base/util/printf.h"

#include <locale.h>

#include <cstdio>

std::string printfToString(const char* format, std::va_list arguments) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const locale_t previous = uselocale(cLocale);

    std::va_list measured;
    // The measuring pass uses up its argument list, so it gets a copy.
    va_copy(measured, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measured);
    va_end(measured);

    std::string text(length > 0 ? length : 0, '\0');
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    uselocale(previous);
    return text;
}
