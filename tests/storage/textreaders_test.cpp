/*
 * Checks the two text readers on the same content given directly, from a plain file and from a
 * scrambled one. The line reader hands out lines through a cursor that End(), NextLine() and
 * FirstLine() move, and indexing moves it within a line. The character reader shows the decoding
 * itself and how positions outside the text are held to its ends.
 */
#include <gmock/gmock.h>

#include "bookmaker/tablewriters.h"
#include "storage/text/filelinebuffer.h"
#include "support/sandbox.h"

using namespace std::string_literals;

namespace {

using Lines = std::vector<std::string>;

std::string fileWith(std::string_view bytes) {
    const std::string path = support::sandboxPath("text");
    support::writeFile(path, bytes);
    return path;
}

Lines rest(C_FileLineBuffer& reader) {
    Lines lines;
    for (; !reader.End(); reader.NextLine()) {
        lines.push_back(reader.Pos());
        EXPECT_EQ(reader.LineNr(), std::ssize(lines));
    }
    return lines;
}

TEST(LineReader, DeliversTheLinesThatAreNotEmpty) {
    const std::string wide(2500, 'w');
    const std::pair<std::string, Lines> cases[] = {
        {"ab\r\n\r\ncd", {"ab", "cd"}},
        {"", {}},
        {"x", {"x"}},
        {"\n\ra\rb\n\n", {"a", "b"}},
        {"a\n\0\0"s, {"a"}},
        {wide + "\nz", {wide, "z"}},
    };
    C_FileLineBuffer reader;  // One for all: nothing may carry over from a text to a file.
    for (const auto& [text, lines] : cases) {
        ASSERT_TRUE(reader.OpenWithBuffer(text));
        EXPECT_EQ(rest(reader), lines);
        ASSERT_TRUE(reader.Open(fileWith(bookmaker::encodeScrambledText(text, 0xA5))));
        EXPECT_EQ(rest(reader), lines);
        ASSERT_TRUE(reader.Open(fileWith(text)));
        EXPECT_EQ(rest(reader), lines);
        reader.FirstLine();
        EXPECT_EQ(rest(reader), lines);
    }
    EXPECT_FALSE(reader.Open(support::sandboxPath("missing")));
    EXPECT_FALSE(reader.Open(support::sandboxPath()));
    EXPECT_FALSE(reader.OpenWithBuffer(nullptr));
    // After a failed opening the reader is empty and does not fall back to the earlier text.
    EXPECT_TRUE(reader.End());
}

TEST(LineReader, KeepsItsCursorInTheLine) {
    C_FileLineBuffer reader;
    reader.OpenWithBuffer("one\r\nkey=value\n");
    reader.NextLine();
    // Position 3 is the CR that closed the first line, although the text of the second starts at
    // 5; 14 is the LF after it.
    EXPECT_EQ(reader.getFileCharBufferLineStartPos(), 3);
    EXPECT_EQ(reader.getFileCharBufferPos(), 14);
    EXPECT_EQ(reader[3], '=');
    // Adding counts from the cursor, which the index just set to 3, so this is the text from place
    // 4 on.
    EXPECT_STREQ(reader + 1, "value");
    EXPECT_STREQ(reader + 99, "");
    // Too large a step gives an empty text but stops the cursor on the last character; a negative
    // index stops at the first.
    EXPECT_EQ(reader.LinePos(), reader.LineLen() - 1);
    EXPECT_EQ(reader[-5], 'k');
}

TEST(CharReader, LeavesTheFirstTwoBytesOfEachBlockAsStored) {
    // The first byte marks a scrambled file and the second is the key: 'a' ^ 0x20 is 'A'.
    const std::string stored = "\x01\x20" + std::string(2997, 'a') + 'z';
    C_FileCharBuffer reader;
    ASSERT_TRUE(reader.Open(fileWith(stored)));

    std::string expected = std::string(2997, 'A') + 'Z';
    // Blocks have 1024 stored bytes, and the text starts after two of them, so stored bytes 1024
    // and 1025 are places 1022 and 1023.
    for (int clear : {1022, 1023, 2046, 2047})
        expected[clear] = 'a';
    EXPECT_EQ(reader.text(), expected);
    EXPECT_EQ(reader[-1], 'A');
    EXPECT_EQ(reader[5000], 'Z');
    EXPECT_TRUE(reader.End());

    ASSERT_TRUE(reader.Open(fileWith("\x01")));
    EXPECT_EQ(reader.Size(), 0);
    EXPECT_EQ(reader[0], '\0');
    reader.OpenWithBuffer(stored);
    // A text given directly is not decoded, even if it begins with the mark.
    EXPECT_EQ(reader.text(), stored);
}

}  // namespace
