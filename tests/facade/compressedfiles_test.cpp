/*
 * Writes paged files into the sandbox and reads them back as whole articles, as stretches of bytes
 * and after merging. Offsets count in the unpacked bytes, and a failed call is told by false or by
 * a size of -1.
 */
#include "facade/compressedfiles.h"

#include <gtest/gtest.h>

#include "bookmaker/pagedfilewriter.h"
#include "support/sandbox.h"

namespace {

std::string written(const std::string& name, const std::string& bytes) {
    const std::string path = support::sandboxPath(name + ".bof");
    EXPECT_TRUE(bookmaker::writePagedFile(path, bytes));
    return path;
}

TEST(CompressedFiles, GiveStretchesAndWholeArticles) {
    // The start of the second article straddles the end of the first read.
    const std::string first = "@1" + std::string(7997, 'a');
    // The first article has 2 + 7997 = 7999 bytes, so the "@1" of the second lies at 7999 and
    // 8000. The "@0" inside it must not end the article.
    const std::string second = "@1b@0" + std::string(30000, 'b');
    const std::string file = written("text", first + second);

    std::string text;
    EXPECT_TRUE(readCompressedUTFArticle(file, 0, text) && text == first);
    EXPECT_TRUE(readCompressedUTFArticle(file, 7999, text) && text == second);
    // An article can be read only from its "@1". Offset 8002 is where the "@0" begins, and 99999
    // lies behind the 38004 bytes of the file.
    EXPECT_FALSE(readCompressedUTFArticle(file, 8002, text));
    EXPECT_FALSE(readCompressedUTFArticle(file, 99999, text));

    EXPECT_TRUE(readCompressedText(file, 7998, 4, text) && text == "a@1b");
    // A length beyond the end is cut to what the file holds.
    EXPECT_TRUE(readCompressedBinary(file, 7999, 1L << 40, text) && text == second);
    // The text still holds the second article here, so this also proves that a failed read empties
    // it.
    EXPECT_FALSE(readCompressedBinary(file + "x", 0, 1, text) || !text.empty());
}

TEST(CompressedFiles, AreMergedUpToTheFirstThatIsMissing) {
    const std::string large(25000, 'x');
    // The length is given because the zero byte at the front would otherwise end the string at
    // once.
    const std::string a = written("a", large), b = written("b", std::string("\0b", 2));
    const std::string target = support::sandboxPath("all.bof"), missing = support::sandboxPath("c");

    std::string bytes;
    EXPECT_TRUE(mergeCompressedBinaryFiles(target, {b, a}));
    EXPECT_TRUE(readCompressedBinary(target, 0, 99999, bytes) &&
                bytes == std::string("\0b", 2) + large);

    // The merge stops at the missing file but keeps what it has written, so the target holds `a`
    // alone with its 25000 bytes. The empty list after it fails too and leaves that target as it
    // is.
    EXPECT_FALSE(mergeCompressedBinaryFiles(target, {a, missing, b}));
    EXPECT_FALSE(mergeCompressedBinaryFiles(target, {}));
    EXPECT_EQ(getCompressedFileSize(target), 25000);
    EXPECT_EQ(getCompressedFileSize(missing), -1);
}

}  // namespace
