/*
 * Checks a file type that keeps its content in compressed pages of 8192 bytes in a .bof file, with
 * a table of page offsets in an .idx file beside it. Pairs made by hand fix the format, and a long
 * random run compares reading, writing and seeking with a plain string. The remaining tests cover
 * refused calls, a full disk and damaged pages. Files lie in the sandbox under the same few names,
 * so each case writes its own content first.
 */
#include "storage/paged/cfile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/util/byteorder.h"
#include "bookmaker/pagedfilewriter.h"
#include "samplebytes.h"
#include "storage/compression/pagecodec.h"
#include "support/sandbox.h"

using namespace std::string_literals;
using support::sandboxPath;

namespace {

std::string table(std::initializer_list<std::size_t> entries) {
    std::string bytes;
    for (std::size_t entry : entries)
        appendLittle32(bytes, entry);
    return bytes;
}

std::string take(const CFilePtr& file, std::size_t count) {
    std::string bytes(count, '\0');
    // A short read shortens the result, so that comparisons also check the count.
    bytes.resize(cfread(bytes.data(), 1, count, file.get()));
    return bytes;
}

std::size_t put(const CFilePtr& file, std::string_view bytes) {
    return cfwrite(bytes.data(), 1, bytes.size(), file.get());
}

TEST(PagedFile, ReadsAPairLaidOutByHand) {
    // Two stored blocks. The code 0x01020304 gives the key 0x0A 0x06 0x03 0x01, modulo 255.
    support::writeFile(sandboxPath("BOOK.BOF"), "\x01\x00\x20\xFF\xDF"s + std::string(8192, '\0') +
                                                    "\x01\x02\x00\xFD\xFFok"s);
    // The pages start at 0 and 5 + 8192 = 8197, and the data ends at 8197 + 5 + 2 = 8204. The end
    // stands twice, followed by the content length 8192 + 2.
    support::writeFile(sandboxPath("BOOK.IDX"), table({0, 8197, 8204, 8204, 8194}));

    // Case and extension do not matter: each name leads to the same pair.
    for (const char* name : {"book", "book.bof", "Book.IDX"}) {
        const CFilePtr file = cfopen(sandboxPath(name), "rb");
        ASSERT_TRUE(file) << name;
        cfSetEncryption(file.get(), 0x00FFFFFE);
        // Position 8194 - 3 = 8191 is the last byte of the first page, so the read crosses the
        // border and then meets the end.
        ASSERT_EQ(cfseek(file.get(), -3, SEEK_END), 0);
        EXPECT_EQ(take(file, 9), "\0ok"s);
        EXPECT_TRUE(cfeof(file.get()));

        cfSetEncryption(file.get(), 0x01020304);
        ASSERT_EQ(cfseek(file.get(), 1, SEEK_SET), 0);
        char items[6];
        // The result counts bytes, not items as fread does.
        EXPECT_EQ(cfread(items, 2, 3, file.get()), 6U);
        // The stored bytes are zero, so the key itself shows. It repeats every four bytes, and
        // reading from position 1 starts with its second byte.
        EXPECT_EQ(std::string(items, 6), "\x06\x03\x01\x0A\x06\x03");
    }
}

TEST(PagedFile, WritesTheTableThatTheFormatAsksFor) {
    const std::size_t full = deflatePage(std::string(8192, 'e')).size();
    const std::size_t part = deflatePage(std::string(100, 'e')).size();
    // There are length / 8192 + 1 pages, so content that ends on a border is followed by an empty
    // page, and empty content still has one.
    const std::pair<std::size_t, std::string> cases[] = {
        {8292, table({0, full, full + part, full + part, 8292})},
        {8192, table({0, full, full, full, 8192})},
        {100, table({0, part, part, 100})},
        {0, table({0, 0, 0, 0})},
    };
    for (const auto& [length, expected] : cases) {
        ASSERT_TRUE(bookmaker::writePagedFile(sandboxPath("book"), std::string(length, 'e')));
        EXPECT_EQ(support::readFile(sandboxPath("book.idx")), expected) << length;
        EXPECT_EQ(take(cfopen(sandboxPath("book"), "r"), 9000), std::string(length, 'e'));
    }
}

// The code also seeds the generator, so a failing run can be repeated. The string copy holds the
// expected content and at the expected position, both updated after each step.
void compareWithMemory(std::uint32_t code) {
    std::mt19937 random(code);
    std::string copy;
    const auto open = [&](const char* mode) {
        CFilePtr opened = cfopen(sandboxPath("book"), mode);
        cfSetEncryption(opened.get(), code);
        return opened;
    };
    // Every other length ends on the border of a page.
    const auto lengthFrom = [&](std::size_t at) {
        return random() % 2 ? random() % 3000 : kPageSize - at % kPageSize;
    };

    CFilePtr file = open("w");
    std::size_t at = 0;
    for (int step = 0; step < 400; ++step) {
        switch (random() % 8) {
            case 0:
                ASSERT_EQ(cfclose(std::move(file)), 0);
                file = open("a");
                at = copy.size();
                [[fallthrough]];
            case 1: {
                const std::string bytes = randomText(lengthFrom(at), random);
                // Writing works only at the end of the content; elsewhere nothing is written and
                // the position stays.
                ASSERT_EQ(put(file, bytes), at == copy.size() ? bytes.size() : 0);
                if (at == copy.size()) at = (copy += bytes).size();
                break;
            }
            case 2:
                // The position must survive the temporary close, which the cftell below confirms.
                ASSERT_EQ(cftmpclose(file.get()), 0);
                ASSERT_TRUE(cftmpopen(file));
                break;
            case 3:
            case 4: {
                // The added 1 allows the end itself as a target and avoids a division by zero
                // while the copy is empty.
                const std::int64_t target = random() % (copy.size() + 1);
                ASSERT_EQ(cfseek(file.get(), target - std::int64_t(at), SEEK_CUR), 0);
                at = target;
                break;
            }
            default: {
                const std::size_t count = lengthFrom(at);
                ASSERT_EQ(take(file, count), copy.substr(at, count));
                at = std::min(at + count, copy.size());
            }
        }
        ASSERT_EQ(cftell(file.get()), std::int32_t(at));
    }
    // The last page must be closed before the file is opened again for the final comparison.
    file.reset();
    // Makes sure that the random steps really passed over many pages.
    EXPECT_GT(copy.size(), 10 * kPageSize);
    EXPECT_EQ(take(open("r"), copy.size() + 1), copy);
}

TEST(PagedFile, MatchesACopyInMemory) {
    compareWithMemory(0);
}

TEST(PagedFile, MatchesACopyInMemoryWhenScrambled) {
    compareWithMemory(0xC0FFEE42);
}

TEST(PagedFile, RefusesWhatCannotBeDone) {
    const std::string name = sandboxPath("book");
    EXPECT_FALSE(cfopen(name, "a"));
    ASSERT_TRUE(bookmaker::writePagedFile(name, "text"));
    EXPECT_FALSE(cfopen(name, "wx"));
    EXPECT_EQ(errno, EINVAL);

    CFilePtr file = cfopen(name, "r");
    EXPECT_EQ(cfseek(file.get(), 5, SEEK_SET), -1);
    EXPECT_EQ(cfseek(file.get(), -1, SEEK_SET), -1);
    // The refused seeks have left the position at 0, so the whole text is still read.
    EXPECT_EQ(take(file, 9), "text");
    EXPECT_EQ(put(file, "more"), 0U);

    ASSERT_EQ(cftmpclose(file.get()), 0);
    unlink((name + ".idx").c_str());
    // Once the table is gone the file cannot be opened again, and closing it reports the failure
    // too.
    EXPECT_EQ(cftmpopen(file), nullptr);
    EXPECT_EQ(cfclose(std::move(file)), -1);
}

TEST(PagedFile, SeeksWithinItsPageWithoutReadingAgain) {
    ASSERT_TRUE(bookmaker::writePagedFile(sandboxPath("book"), "some text"));
    const CFilePtr file = cfopen(sandboxPath("book"), "r");
    // With the data file emptied, the seek and the read have to manage with the page loaded on
    // opening.
    support::writeFile(sandboxPath("book.bof"), "");
    EXPECT_EQ(cfseek(file.get(), 5, SEEK_SET), 0);
    EXPECT_EQ(take(file, 9), "text");
}

TEST(PagedFile, ReportsAFullDisk) {
    // The device /dev/full accepts being opened but fails each write for lack of space.
    ASSERT_EQ(symlink("/dev/full", sandboxPath("book.bof").c_str()), 0);
    CFilePtr file = cfopen(sandboxPath("book"), "w");
    EXPECT_EQ(put(file, "buffered"), 8U);
    // The first 8 bytes fitted into the page in memory. This write fills the page, which has to go
    // to disk, and fails; the length stays at 8.
    EXPECT_EQ(put(file, std::string(kPageSize, 'x')), 0U);
    EXPECT_TRUE(cferror(file.get()));
    EXPECT_EQ(cflength(file.get()), 8);
    EXPECT_EQ(cfclose(std::move(file)), -1);
}

TEST(PagedFile, StopsAtADamagedPage) {
    const std::string page = deflatePage(std::string(kPageSize, 'e'));
    const std::string last = deflatePage("end");
    const std::size_t first = page.size();
    const std::size_t second = first + last.size();
    support::writeFile(sandboxPath("book.bof"), page + last);

    for (const std::string& index : {
             table({0, first, second - 1, second - 1, 8195}),  // The stream is cut.
             table({0, first, first - 1, first - 1, 8195}),    // It ends before it starts.
             table({0, first, 0xFFFFFFFF, 0, 8195}),
             table({0, first, second, second, 0x7FFFFFFF}),  // The page is shorter than it must be.
         }) {
        support::writeFile(sandboxPath("book.idx"), index);
        const CFilePtr file = cfopen(sandboxPath("book"), "r");
        ASSERT_TRUE(file);
        // The first page is sound in each table and is still delivered; the error comes with the
        // second.
        EXPECT_EQ(take(file, 9000).size(), kPageSize);
        EXPECT_TRUE(cferror(file.get()));
        cfseek(file.get(), 0, SEEK_SET);
        // The error lasts: even the sound page is refused after a seek back to the start.
        EXPECT_EQ(take(file, 1), "");
    }
    // These tables fail on opening: a broken entry, too few entries, and a length that is negative
    // as a signed 32-bit number.
    for (const std::string& index : {"abc"s, table({7}), table({0, first, first, 0x80000000})}) {
        support::writeFile(sandboxPath("book.idx"), index);
        EXPECT_FALSE(cfopen(sandboxPath("book"), "r"));
    }
}

}  // namespace
