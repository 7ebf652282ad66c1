/*
 * Converts between integers and little-endian bytes, at a file descriptor or a memory cursor.
 * Integer reads from a descriptor pass through `GetSomeBytes`, which records in one shared flag
 * whether all bytes came; a caller must ask `errorDuringGet` before the next such read overwrites
 * the answer. Cursor reads and writes check nothing and leave the flag alone.
 */
#include "storage/files/integerio.h"

#include <unistd.h>

#include <utility>

#include "base/util/byteorder.h"

namespace {

bool lastReadWasShort = false;

std::uint32_t getInteger(int descriptor, std::size_t width) {
    // Zeroed because `loadLittle32` takes four bytes at any width: the two bytes 34 12 (hex) give
    // 0x1234.
    unsigned char bytes[4] = {};
    GetSomeBytes(descriptor, bytes, width);
    return lastReadWasShort ? 0 : loadLittle32(bytes);
}

int putInteger(int descriptor, std::uint32_t value, std::size_t width) {
    unsigned char bytes[4];
    // The low byte comes first, so a smaller width keeps the low part: 0x12345 at width 2 writes
    // 45 23.
    storeLittle32(bytes, value);
    return PutSomeBytes(descriptor, bytes, width);
}

/// Moves the cursor on and returns where it stood.
template <class Byte>
Byte* advance(Byte** cursor, int width) {
    return std::exchange(*cursor, *cursor + width);
}

}  // namespace

int Get1ByteInt(int descriptor) {
    return getInteger(descriptor, 1);
}

int Get2ByteInt(int descriptor) {
    return getInteger(descriptor, 2);
}

std::int32_t Get4ByteInt(int descriptor) {
    return getInteger(descriptor, 4);
}

void* GetSomeBytes(int descriptor, void* buffer, std::size_t count) {
    // Compared by value, so that a failed read's -1 counts as short instead of turning into a huge
    // unsigned number. A full read clears an earlier failure.
    lastReadWasShort = std::cmp_not_equal(read(descriptor, buffer, count), count);
    return buffer;
}

bool errorDuringGet() {
    return lastReadWasShort;
}

int do_getc(int descriptor) {
    unsigned char byte;
    // Being unsigned, a byte FF gives 255 and cannot be taken for the -1 of a failure or the end
    // of the file.
    return read(descriptor, &byte, 1) == 1 ? byte : -1;
}

int Put1ByteInt(int descriptor, std::uint32_t value) {
    return putInteger(descriptor, value, 1);
}

int Put2ByteInt(int descriptor, std::uint32_t value) {
    return putInteger(descriptor, value, 2);
}

int Put4ByteInt(int descriptor, std::uint32_t value) {
    return putInteger(descriptor, value, 4);
}

int Put2ByteIntShared(int descriptor, std::uint32_t value) {
    return Put2ByteInt(descriptor, value);
}

int Put4ByteIntShared(int descriptor, std::uint32_t value) {
    return Put4ByteInt(descriptor, value);
}

std::ptrdiff_t PutSomeBytes(int descriptor, const void* bytes, std::size_t count) {
    return write(descriptor, bytes, count);
}

int Get1ByteInt(const unsigned char** cursor) {
    return *advance(cursor, 1);
}

int Get2ByteInt(const unsigned char** cursor) {
    return loadLittle16(advance(cursor, 2));
}

std::int32_t Get4ByteInt(const unsigned char** cursor) {
    return loadLittle32(advance(cursor, 4));
}

int Put1ByteInt(unsigned char** cursor, std::uint32_t value) {
    *advance(cursor, 1) = value;
    return 1;
}

int Put2ByteInt(unsigned char** cursor, std::uint32_t value) {
    storeLittle16(advance(cursor, 2), value);
    return 2;
}

int Put4ByteInt(unsigned char** cursor, std::uint32_t value) {
    storeLittle32(advance(cursor, 4), value);
    return 4;
}
