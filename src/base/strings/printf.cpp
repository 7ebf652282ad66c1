/*
 * Formats into a `std::string` of the exact size by running `vsnprintf` twice, first to measure
 * and then to write. `formatted` only wraps its arguments for `formattedList`, which holds a
 * `PlainLocale` during both passes.
 */
#include "base/strings/printf.h"

#include <locale.h>

#include <cstdio>

namespace {

/// Puts this thread in the C locale for a while, so that a fraction has a point.
class PlainLocale {
public:
    PlainLocale() : previous_(uselocale(plain())) {}
    // Restores the thread's earlier locale on every way out.
    ~PlainLocale() { uselocale(previous_); }
    PlainLocale(const PlainLocale&) = delete;
    PlainLocale& operator=(const PlainLocale&) = delete;

private:
    static locale_t plain() {
        static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
        return locale;
    }

    locale_t previous_;
};

}  // namespace

std::string formatted(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::string text = formattedList(format, arguments);
    va_end(arguments);
    return text;
}

std::string formattedList(const char* format, std::va_list arguments) {
    if (!format) return {};
    const PlainLocale plainLocale;

    std::va_list trial;
    // The first pass uses up its list, so it gets a copy.
    va_copy(trial, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, trial);
    va_end(trial);
    // Negative means a formatting error, which also gives the empty text.
    if (length <= 0) return {};

    std::string text(length, '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    return text;
}
