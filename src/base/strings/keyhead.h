#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

/// The first eight bytes of a search key as a number, the bytes after its end taken as 0. Keys
/// whose heads differ compare as their heads do, so a comparison of many keys can mostly look at
/// numbers side by side; keys with equal heads are compared whole.
inline std::uint64_t keyHead(std::string_view key) {
    std::uint64_t head = 0;
    if (!key.empty()) std::memcpy(&head, key.data(), std::min(key.size(), sizeof head));
    if constexpr (std::endian::native == std::endian::little) head = __builtin_bswap64(head);
    return head;
}
