#include <gtest/gtest.h>

#include "base/memory/blob.h"
#include "base/memory/deletestream.h"
#include "base/records/bookobject.h"
#include "support/sandbox.h"

namespace {

TEST(Blob, AssigningABookWithoutLogoDropsTheOldLogo) {
    const unsigned char logo[] = {1, 0, 2};
    BookObject book(1, "A");
    book.setBookLogo(logo, 3);
    book.setBookLogo(nullptr, 3);
    book.setBookLogo(logo, 0);
    EXPECT_EQ(book.getBookLogo().getDataSize(), 3u);

    const BookObject plain(2, "B");
    book = plain;
    EXPECT_FALSE(book.getBookLogo().isValid());
    EXPECT_EQ(book.getBookLogo().getDataPtr(), nullptr);
}

TEST(Blob, ClonesItsOwnBytes) {
    Blob blob(std::string(100, 'a') + "tail");
    blob.cloneData(blob.getDataPtr() + 50, 54);
    EXPECT_EQ(blob.view(), std::string(50, 'a') + "tail");
}

TEST(Blob, LoadsWholeFiles) {
    const std::string path = support::sandboxPath("picture");
    Blob blob("old");
    EXPECT_FALSE(blob.load(path.c_str()));
    EXPECT_EQ(blob.view(), "old");

    for (const std::string& bytes : {std::string("a\0b", 3), std::string()}) {
        support::writeFile(path, bytes);
        EXPECT_TRUE(blob.load(path.c_str()));
        EXPECT_TRUE(blob.isValid());
        EXPECT_EQ(blob.view(), bytes);
    }
}

TEST(MemoryStream, GivesSignedBytesThenNulsThenTheEnd) {
    deletestream stream("a\xE4\0b", 4);
    for (int expected : {97, -28, 0, 0, 0}) {
        EXPECT_TRUE(stream.good());
        EXPECT_EQ(stream.get(), expected);
    }
    EXPECT_TRUE(stream.eof());
    EXPECT_EQ(stream.get(), -1);
}

TEST(MemoryStream, SeeksAndReads) {
    deletestream stream("012-5");
    stream.putback('x');
    int number = -1;
    stream >> number;
    EXPECT_EQ(number, 12);
    stream >> number;
    EXPECT_EQ(number, 0);
    EXPECT_EQ(stream.tellg(), 3);

    char bytes[10];
    stream.seekg(2, deletestream::kEnd);
    EXPECT_EQ(stream.read(bytes, sizeof bytes), 2u);
    EXPECT_STREQ(bytes, "5");
    stream.seekg(-7, deletestream::kCurrent);
    EXPECT_TRUE(stream.eof());
    EXPECT_EQ(stream.read(bytes, sizeof bytes), 0u);
}

}  // namespace
