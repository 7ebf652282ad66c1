#pragma once

#include <cstddef>
#include <cstdint>

// Little-endian integers, read and written at the position of a descriptor or of a cursor into
// memory. Either moves on by the integer's width.

/// The next integer of the file; 0 when it is not all there, which `errorDuringGet` then tells.
int Get1ByteInt(int descriptor);
int Get2ByteInt(int descriptor);
std::int32_t Get4ByteInt(int descriptor);

/// Fills `buffer` with up to `count` bytes and returns it.
void* GetSomeBytes(int descriptor, void* buffer, std::size_t count);

/// Whether the last of the four reads above got fewer bytes than it asked for.
bool errorDuringGet();

/// The next byte, or -1. Leaves `errorDuringGet` alone.
int do_getc(int descriptor);

/// The number of bytes written, or -1.
int Put1ByteInt(int descriptor, std::uint32_t value);
int Put2ByteInt(int descriptor, std::uint32_t value);
int Put4ByteInt(int descriptor, std::uint32_t value);
int Put2ByteIntShared(int descriptor, std::uint32_t value);
int Put4ByteIntShared(int descriptor, std::uint32_t value);
std::ptrdiff_t PutSomeBytes(int descriptor, const void* bytes, std::size_t count);

/// The caller has checked that the bytes are there.
int Get1ByteInt(const unsigned char** cursor);
int Get2ByteInt(const unsigned char** cursor);
std::int32_t Get4ByteInt(const unsigned char** cursor);

/// The width. The caller has checked that there is room.
int Put1ByteInt(unsigned char** cursor, std::uint32_t value);
int Put2ByteInt(unsigned char** cursor, std::uint32_t value);
int Put4ByteInt(unsigned char** cursor, std::uint32_t value);
