#pragma once

#include <cstdint>

/// The entry points that this edition must not show (docs/formats/forbidden-entries.md).
class ForbiddenEntrypoints {
public:
    ForbiddenEntrypoints() = delete;

    /// The list is read, or found missing, on the first call.
    static bool isForbiddenEntryPoint(std::uint32_t entryPoint);

    /// Has the next call read it again, for tests that each have a data directory of their own.
    static void forget();
};
