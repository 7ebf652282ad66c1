#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// A "Path=" value that points into a book's data: "LD", the entry point and the length.
struct DataPath {
    /// Up to the next entry.
    static constexpr std::int32_t kNoLength = -1;

    /// Empty for a path of another kind.
    static std::optional<DataPath> parse(std::string_view path);

    std::uint32_t entryPoint = 0;
    std::int32_t length = kNoLength;
};
