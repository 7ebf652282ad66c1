/*
 * Reads and writes integers byte by byte, lowest byte first, so neither the host's byte order nor
 * the alignment of the pointer matters. The 32-bit functions are made of two 16-bit halves.
 */
#pragma once

#include <cstdint>
#include <string>

// The little-endian integers of the books' files. The caller has checked that the bytes are there.

inline std::uint16_t loadLittle16(const void* from) {
    const auto* bytes = static_cast<const unsigned char*>(from);
    // The bytes 0x34 0x12 give 0x1234. Signed bytes would spread their sign bit over the upper
    // half.
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t loadLittle32(const void* from) {
    const auto* bytes = static_cast<const unsigned char*>(from);
    // The upper half is widened before the shift, since 0xFFFF << 16 does not fit a signed int.
    return loadLittle16(bytes) | std::uint32_t{loadLittle16(bytes + 2)} << 16;
}

inline void storeLittle16(void* to, std::uint16_t value) {
    auto* bytes = static_cast<unsigned char*>(to);
    bytes[0] = static_cast<unsigned char>(value);
    bytes[1] = static_cast<unsigned char>(value >> 8);
}

inline void storeLittle32(void* to, std::uint32_t value) {
    auto* bytes = static_cast<unsigned char*>(to);
    storeLittle16(bytes, static_cast<std::uint16_t>(value));
    storeLittle16(bytes + 2, static_cast<std::uint16_t>(value >> 16));
}

inline void appendLittle16(std::string& bytes, std::uint16_t value) {
    bytes += static_cast<char>(value);
    bytes += static_cast<char>(value >> 8);
}

inline void appendLittle32(std::string& bytes, std::uint32_t value) {
    appendLittle16(bytes, static_cast<std::uint16_t>(value));
    appendLittle16(bytes, static_cast<std::uint16_t>(value >> 16));
}
