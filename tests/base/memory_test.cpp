/*
 * Checks the classes that hold and hand out raw memory: Blob, which keeps a copy of its bytes, the
 * stream that reads a text in memory, and LargePageBlocks, which takes blocks from one region and
 * turns to the heap when that is used up. The block tests write into what they take and give it
 * back before the pool ends.
 */
#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "base/memory/blob.h"
#include "base/memory/deletestream.h"
#include "base/memory/largepageblocks.h"
#include "base/records/bookobject.h"
#include "support/sandbox.h"

namespace {

TEST(Blob, AssigningABookWithoutLogoDropsTheOldLogo) {
    const unsigned char logo[] = {1, 0, 2};
    BookObject book(1, "A");
    book.setBookLogo(logo, 3);
    // A null pointer or a length of 0 leaves the logo as it was, so its size is still 3. It takes
    // the assignment of a book without one to drop it.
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
    // The source lies within the blob's own bytes, so they must not be released before they are
    // copied. From 50 on, 54 of the 104 bytes are left.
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
    // 0xE4 is read as signed, 228 - 256 = -28. From the NUL on only 0 is given, so the b is not
    // seen, and the end comes one read after the four bytes.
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
    // A leading zero does not mean octal, and a sign is no part of a number: 012 gives 12, then -5
    // gives 0 and the position stays at 3.
    int number = -1;
    stream >> number;
    EXPECT_EQ(number, 12);
    stream >> number;
    EXPECT_EQ(number, 0);
    EXPECT_EQ(stream.tellg(), 3);

    char bytes[10];
    // The offset counts back from the end, which includes the closing NUL: 6 - 2 = 4, so the 5 and
    // the NUL are read.
    stream.seekg(2, deletestream::kEnd);
    EXPECT_EQ(stream.read(bytes, sizeof bytes), 2u);
    EXPECT_STREQ(bytes, "5");
    stream.seekg(-7, deletestream::kCurrent);
    EXPECT_TRUE(stream.eof());
    EXPECT_EQ(stream.read(bytes, sizeof bytes), 0u);
}

TEST(LargePageBlocks, HandOutTheRegionThenTheHeapAndGivenBlocksFirst) {
    // The region is rounded up to a large page of 2 MiB.
    LargePageBlocks blocks(1);
    constexpr std::size_t kInRegion = (2 << 20) / LargePageBlocks::kBlockSize;
    std::vector<void*> taken;
    std::set<std::uintptr_t> starts;
    // One block more than the region holds is taken, so the last comes from the heap.
    for (std::size_t at = 0; at <= kInRegion; ++at) {
        void* const block = taken.emplace_back(blocks.take());
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
        std::memset(block, static_cast<int>(at), LargePageBlocks::kBlockSize);
        starts.insert(reinterpret_cast<std::uintptr_t>(block));
        EXPECT_EQ(blocks.holds(block), at < kInRegion) << at;
    }
    EXPECT_EQ(starts.size(), taken.size());
    // No block overlaps another: each still holds what was written into it.
    for (std::size_t at = 0; at < taken.size(); ++at) {
        const auto* bytes = static_cast<const unsigned char*>(taken[at]);
        EXPECT_EQ(bytes[0], static_cast<unsigned char>(at));
        EXPECT_EQ(bytes[LargePageBlocks::kBlockSize - 1], static_cast<unsigned char>(at));
    }

    blocks.give(taken[3]);
    blocks.give(taken.back());
    EXPECT_EQ(blocks.take(), taken[3]);
    void* const fromHeap = blocks.take();
    EXPECT_FALSE(blocks.holds(fromHeap));
    blocks.give(fromHeap);
    // The last entry is left out, as it was given back above.
    for (std::size_t at = 0; at + 1 < taken.size(); ++at)
        blocks.give(taken[at]);
}

TEST(LargePageBlocks, WithoutARegionBlocksComeFromTheHeap) {
    // More than any address space holds.
    LargePageBlocks blocks(std::size_t{1} << 62);
    std::vector<void*> taken;
    for (int at = 0; at < 3; ++at) {
        void* const block = taken.emplace_back(blocks.take());
        ASSERT_NE(block, nullptr);
        EXPECT_FALSE(blocks.holds(block));
        std::memset(block, at, LargePageBlocks::kBlockSize);
    }
    for (void* block : taken)
        blocks.give(block);
}

// Blocks given back wait in the region for the next one taken, where the sanitizer would not look.
TEST(LargePageBlocks, TheSanitizerSeesABlockReadAfterItWasGivenBack) {
#ifdef __SANITIZE_ADDRESS__
    // Outlives the pool, so that the address can still be asked about once the region is gone.
    char* given = nullptr;
    {
        LargePageBlocks blocks(1);
        auto* const block = static_cast<char*>(blocks.take());
        ASSERT_TRUE(blocks.holds(block));
        block[100] = 'x';
        blocks.give(block);
        // The read is volatile so that it is not optimized away, and it runs in a child, which the
        // sanitizer ends.
        EXPECT_DEATH(static_cast<void>(*static_cast<volatile char*>(block + 100)), "use-after-");
        // Taken again, it is whole again.
        ASSERT_EQ(blocks.take(), block);
        EXPECT_EQ(__asan_region_is_poisoned(block, LargePageBlocks::kBlockSize), nullptr);
        blocks.give(block);
        given = block;
    }
    // Whatever is mapped there next is not taken for a block given back.
    EXPECT_EQ(__asan_region_is_poisoned(given, LargePageBlocks::kBlockSize), nullptr);
#else
    GTEST_SKIP() << "needs the sanitizer";
#endif
}

}  // namespace
