/*
 * Checks the small building blocks for file access: integers written and read as little-endian
 * bytes, through a descriptor or a moving cursor, and whole files that are written, read and
 * copied. The integer tests write known values, compare the raw bytes and read them back in the
 * same order, since position or cursor carries over from call to call.
 */
#include <gtest/gtest.h>

#include "base/files/filedescriptor.h"
#include "storage/files/integerio.h"
#include "storage/files/wholefile.h"
#include "support/sandbox.h"

using namespace std::string_literals;
using support::sandboxPath;

namespace {

TEST(IntegerIo, IsLittleEndianOnDescriptorsAndNoticesTheEnd) {
    int descriptor;
    ASSERT_TRUE(createFile(sandboxPath("numbers"), &descriptor));
    const FileDescriptor owner(descriptor);
    EXPECT_EQ(Put4ByteInt(descriptor, 258), 4);
    // The value is wider than two bytes, so just its low sixteen bits are written, as FF FF.
    EXPECT_EQ(Put2ByteInt(descriptor, 0x1FFFF), 2);
    EXPECT_EQ(Put1ByteInt(descriptor, 200), 1);
    EXPECT_EQ(support::readFile(sandboxPath("numbers")), "\x02\x01\0\0\xFF\xFF\xC8"s);

    // The reads below start at the first byte without a seek, so asking for the length must leave
    // the position there.
    EXPECT_EQ(FileLength(descriptor), 7);
    EXPECT_EQ(Get4ByteInt(descriptor), 258);
    EXPECT_EQ(Get2ByteInt(descriptor), 65535);
    // Six of the seven bytes are read, so a two-byte read finds one byte and fails.
    Get2ByteInt(descriptor);
    EXPECT_TRUE(errorDuringGet());
    ASSERT_TRUE(owner.seek(6));
    EXPECT_EQ(Get1ByteInt(descriptor), 200);
    EXPECT_FALSE(errorDuringGet());
}

TEST(IntegerIo, MovesACursor) {
    unsigned char bytes[7];
    unsigned char* out = bytes;
    Put1ByteInt(&out, 200);
    Put2ByteInt(&out, 0xFF01);
    Put4ByteInt(&out, -2);
    EXPECT_EQ(std::string(bytes, out), "\xC8\x01\xFF\xFE\xFF\xFF\xFF");

    const unsigned char* in = bytes;
    EXPECT_EQ(Get1ByteInt(&in), 200);
    EXPECT_EQ(Get2ByteInt(&in), 0xFF01);
    EXPECT_EQ(Get4ByteInt(&in), -2);
    EXPECT_EQ(in, out);
}

TEST(StorageFiles, AreReplacedWholeAndCountAsUnreadWhenEmpty) {
    const std::string path = sandboxPath("file");
    EXPECT_FALSE(readFile(path));
    ASSERT_TRUE(writeTextFile(path, "a longer text"));
    // The shorter content must leave nothing of the longer text behind it.
    ASSERT_TRUE(writeBinaryFile(path, "a\0b"s));
    EXPECT_EQ(readBinaryFile(path), "a\0b"s);
    ASSERT_TRUE(writeFile(path, ""));
    EXPECT_FALSE(readTextFile(path));
}

TEST(StorageFiles, AreCopiedUntilTheIndicatorSaysStop) {
    struct Limit : CopyProgressIndicator {
        bool shouldStop() override { return copied >= 4096; }
        void chunkWritten(std::size_t bytes) override { copied += bytes; }
        std::size_t copied = 0;
    } limit;
    const std::string source = sandboxPath("source");
    const std::string target = sandboxPath("target");
    support::writeFile(source, std::string(10000, 'x'));

    // A file copied onto itself is refused and must stay intact, as the later copy from it shows.
    EXPECT_FALSE(copyFile(source, source));
    // Writes to /dev/full fail for lack of space.
    EXPECT_FALSE(copyFile(source, "/dev/full"));
    EXPECT_TRUE(copyFile(source, target));
    EXPECT_EQ(support::readFile(target), std::string(10000, 'x'));
    EXPECT_FALSE(copyFile(source, target, &limit));
    // The stopped copy reports failure but leaves the 4096 bytes it had written in the target.
    EXPECT_EQ(fileSize(target), 4096);
}

}  // namespace
