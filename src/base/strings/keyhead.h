#pragma once

#include <cstdint>
#include <string_view>

/// The first eight bytes of a search key as a number, the bytes after its end taken as 0. Keys
/// whose heads differ compare as their heads do, so a comparison of many keys can mostly look at
/// numbers side by side; keys with equal heads are compared whole.
inline std::uint64_t keyHead(std::string_view key) {
    std::uint64_t head = 0;
    for (std::size_t index = 0; index < 8; ++index) {
        const auto byte = index < key.size() ? static_cast<unsigned char>(key[index]) : 0;
        head = head << 8 | byte;
    }
    return head;
}
