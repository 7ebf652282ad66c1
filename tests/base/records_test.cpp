/*
 * Pins down how records kept as plain text are searched by key, by object id and line by line, and
 * how 32-bit ids pass between text and number. Every record is a literal, so the tests share no
 * state. Outputs are checked after failures too.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "base/records/objconst.h"
#include "base/records/object.h"
#include "base/strings/rstringarray.h"

namespace {

TEST(AttributeRecord, KeysMatchOnlyAtTheStartOfALine) {
    const Object record = "SubTitle=a\nTitle=c\r\nName=\n\nTitle=b\nTitle=b";
    EXPECT_EQ(record.field(rsTitleEq), "c\r");

    RString value = "old";
    EXPECT_FALSE(record.field(rsTypeEq, value));
    EXPECT_EQ(value, "old");
    EXPECT_TRUE(record.field(rsNameEq, value));
    EXPECT_EQ(value, "");

    RStringArray values;
    values.insert("z");
    EXPECT_EQ(record.fields(rsTitleEq, values), 3);
    // The array sorts its strings, so "b" comes first although the record has "c\r" before it.
    EXPECT_EQ(values[0], "b");
}

TEST(AttributeRecord, IdsAreFoundAnywhere) {
    ObjectID first;
    ObjectID second;
    EXPECT_TRUE(Object("Title=x ObjectID=5\nObjectID=0x10").ID(first));
    EXPECT_EQ(first, 5u);
    // A failed ID sets its output to 0, whereas a failed field leaves "old" standing.
    EXPECT_FALSE(Object("7").ID(first));
    EXPECT_EQ(first, 0u);
    EXPECT_TRUE(Object("GOid=0x10 0x20").GOid(first, second));
    EXPECT_EQ(first, 0x10u);
    EXPECT_EQ(second, 0x20u);
    EXPECT_FALSE(Object("GOid=1\n2").GOid(first, second));
}

TEST(AttributeRecord, IsReadLineByLine) {
    const DbObject record = "\n\nA=1\nB\nC=x=y";
    std::string seen;
    int position = 0;
    for (int call = 0; call < 4; ++call) {
        RString name;
        RString value;
        // False does not mean the end: "B" has no '=' and fails, yet position moves on and the
        // next call reads C.
        seen += record.GetField(position, name, value) ? name + ":" + value + " " : "- ";
    }
    EXPECT_EQ(seen, "A:1 - C:x=y - ");
}

TEST(ObjectID, ReadsAndWrites32Bits) {
    // A leading 0 is decimal here, so " 0123" gives 123 or 0x7b, while the stream below reads
    // "010" as octal 8.
    const std::pair<const char*, const char*> cases[] = {
        {"0x1A2b@BOOK", "0x00001a2b"}, {" 0123", "0x0000007b"}, {"-1", "0xffffffff"},
        {"0xffffffff", "0xffffffff"},  {"0X1A", "0x00000000"},  {"0xg", "0x00000000"},
        {nullptr, "0x00000000"}};
    for (const auto& [text, written] : cases)
        EXPECT_EQ(ObjectID(text).IDString(), written);

    std::stringstream stream;
    stream << ObjectID(-2) << " 010";
    ObjectID first;
    ObjectID second;
    stream >> first >> second;
    EXPECT_EQ(first, 0xFFFFFFFEu);
    EXPECT_EQ(second, 8u);
}

}  // namespace
