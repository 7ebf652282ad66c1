/*
 * Drives keyed_file through puts, removals, searches and splits, and checks both what it returns
 * and the bytes it leaves on disk. The largest test mirrors random changes in a multimap, which
 * keeps equal keys in the order of insertion, then walks and searches the file and compares. Other
 * tests read block heads straight from the file or provoke a failing put. Much rests on the
 * position a handle keeps: remove() acts on the record that the last find(), get() or put()
 * reached.
 */
#include <map>
#include <random>

#include "base/util/byteorder.h"
#include "bookmaker/indexwriter.h"
#include "indexrecords.h"
#include "storage/index/filestamp.h"
#include "support/filesizelimit.h"
#include "support/sandbox.h"

namespace {

using Model = std::multimap<std::string, std::uint32_t>;

int put(keyed_file& file, std::string_view key, std::uint32_t value, bool replace = false) {
    const S_key_data data{16, 0, value};
    return file.put(key, &data, replace);
}

// The block size is taken as 1024, so in files with larger blocks only `block` 0 leads to the
// right place.
std::uint16_t numberAt(const std::string& content, std::size_t block, std::size_t offset) {
    return loadLittle16(&content.at(block * 1024 + offset));
}

void expectSearch(keyed_file& file, const std::string& key, SearchTypes type, const Model& model,
                  Model::const_iterator expected) {
    ASSERT_EQ(file.find(key, type), expected == model.end() ? -1 : 0) << key << " type " << type;
    if (expected == model.end()) return;
    EXPECT_EQ(file.key(), expected->first);
    // find() lands on the first value of a key, also when it searches backward, where `expected`
    // points to the key's last one.
    EXPECT_EQ(file.actKeyData->value, model.lower_bound(expected->first)->second);
}

void expectSameAs(const Model& model, const std::string& path,
                  const std::vector<std::string>& keys) {
    Model stored;
    std::vector<std::string> distinct;
    for (const auto& [key, data] : readRecords(path)) {
        ASSERT_TRUE(distinct.empty() || distinct.back() <= key);
        if (distinct.empty() || distinct.back() != key) distinct.push_back(key);
        stored.emplace(key, data.value);
    }
    // Multimaps compare in sequence, so the order of the values under one key counts too.
    ASSERT_EQ(stored, model);

    keyed_file file;
    ASSERT_EQ(file.openForRead(path), 0);
    // The pop is the loop's step: when get() finds no earlier key, the first key is still popped
    // and the list ends empty. The file must hold a record, or back() has nothing to return.
    for (int result = file.find(distinct.back(), SEARCH_EQUAL); result == 0; distinct.pop_back()) {
        ASSERT_EQ(file.key(), distinct.back());
        result = file.get(false, SEARCH_BACK);
    }
    EXPECT_TRUE(distinct.empty());

    for (const std::string& key : keys) {
        const auto lower = model.lower_bound(key);
        // SEARCH_BACK needs a key before the one sought and also one at or after it, so it fails
        // above the last record.
        const bool hasBoth = lower != model.begin() && lower != model.end();
        expectSearch(file, key, SEARCH_EQUAL, model, model.contains(key) ? lower : model.end());
        expectSearch(file, key, SEARCH_GE, model, lower);
        expectSearch(file, key, SEARCH_BACK, model, hasBoth ? std::prev(lower) : model.end());
        // SEARCH_NEXT fails below the first record, where upper_bound() would name that record.
        if (key < model.begin()->first) continue;
        expectSearch(file, key, SEARCH_NEXT, model, model.upper_bound(key));
    }
}

void removeOneValue(keyed_file& file, Model& model, const std::string& key, std::size_t which) {
    if (!model.contains(key)) return;
    auto entry = model.lower_bound(key);
    ASSERT_EQ(file.find(key, SEARCH_EQUAL), 0);
    // Reduced to an index among the key's values, `which` leads file and multimap to the same one:
    // 7 with three values means one step, to the second.
    for (which %= model.count(key); which > 0; --which, ++entry) {
        ASSERT_EQ(file.get(true, SEARCH_NEXT), 0);
    }
    ASSERT_EQ(file.remove(), 0);
    model.erase(entry);
}

/// A file of the block size, and how deep its tree grows at least.
struct Shape {
    std::size_t blockSize;
    int indexHeight;
};

class KeyedFileOfBlockSize : public testing::TestWithParam<Shape> {};

TEST_P(KeyedFileOfBlockSize, MatchesAMultimapThroughRandomChanges) {
    const std::size_t blockSize = GetParam().blockSize;
    std::mt19937 random(1);
    std::vector<std::string> keys;
    for (int i = 0; i < 1500; ++i) {
        // Very uneven lengths make the tree deep, and make a half too large for its block.
        const std::size_t padding = random() % 3 == 0 ? random() % 500 : random() % 30;
        // With at most 4 digits and 499 more characters, no key reaches the 512 at which keys are
        // cut. Every second padding uses a byte above 127, which must sort as unsigned.
        keys.push_back(std::to_string(random() % 9999) + std::string(padding, "a\xE4"[i % 2]));
    }

    // It starts as a built file, whose duplicate blocks are counted differently.
    const std::string path = support::sandboxPath("user.ki");
    Model model;
    std::uint32_t value = 0;
    bookmaker::IndexWriter writer(kPlainIndex, {blockSize, blockSize});
    for (; value < 400; ++value) {
        writer.add(keys[value % 40], {16, 0, value});
        model.emplace(keys[value % 40], value);
    }
    ASSERT_TRUE(writer.write(path));

    // One file passes through all three settings, so each round goes on from what the one before
    // it wrote.
    for (const auto& [buffers, delayed] : {std::pair{10, false}, {1, false}, {3, true}}) {
        keyed_file file;
        ASSERT_EQ(file.openforWrite(path, buffers, delayed), 0);
        for (int i = 0; i < 3000; ++i) {
            const bool isCommon = random() % 3 == 0;
            const std::string& key = keys[isCommon ? random() % 3 : 3 + random() % 1400];
            const int action = random() % 10;
            // A common key is removed in 2 of 10 turns and added to in 8. With about 333 turns a
            // round it gains some 200 values, so three rounds take its chain past the 510 checked
            // below.
            if (action < (isCommon ? 2 : 4)) {
                removeOneValue(file, model, key, random());
                continue;
            }
            const bool replace = action == 9 && !isCommon;
            // The value rises with each put, because one equal to the key's first value would
            // update that record and not add another.
            ASSERT_EQ(put(file, key, ++value, replace), 0);
            if (replace) model.erase(key);
            model.emplace(key, value);
        }
        ASSERT_EQ(file.close(), 0);
        expectSameAs(model, path, keys);
    }
    const std::string content = support::readFile(path);
    EXPECT_EQ(numberAt(content, 0, 2), blockSize);
    EXPECT_EQ(content.size() % blockSize, 0u);
    EXPECT_GE(numberAt(content, 0, 32), GetParam().indexHeight);
    // Chains that pass over three blocks of 1024 bytes, or to slot numbers above 255 in one.
    EXPECT_GT(model.count(keys[0]), 3 * 170u);
}

INSTANTIATE_TEST_SUITE_P(BlockSizes, KeyedFileOfBlockSize,
                         testing::Values(Shape{1024, 3}, Shape{4096, 2}, Shape{16384, 1}),
                         [](const auto& info) { return std::to_string(info.param.blockSize); });

TEST(KeyedFile, FindsAKeyWrittenAgainAfterRemoval) {
    // Whichever key is written again, the first split must not hide it.
    for (int again = 10; again < 60; ++again) {
        keyed_file file;
        ASSERT_EQ(file.open(support::sandboxPath("user.ki"), FILE_CREATE), 0);
        // A record takes 6 bytes of data, 7 of key and 1 for the key's end, so a leaf holds (1024
        // - 13) / 14 = 72. The key written again is among the first 50, before any split.
        for (int key = 10; key < 140; ++key) {
            ASSERT_EQ(put(file, "key" + std::to_string(1000 + key), 1), 0);
            if (key != again) continue;
            // put() leaves the handle on the new record, so remove() needs no find() before it.
            ASSERT_EQ(file.remove(), 0);
            ASSERT_EQ(put(file, file.actKey, 2), 0);
        }
        ASSERT_EQ(file.find("key" + std::to_string(1000 + again), SEARCH_EQUAL), 0);
        EXPECT_EQ(file.actKeyData->value, 2u);
    }
}

/// A reader that keeps the file open asks the stamp whether to open it again. The file's times
/// may not tell two writes in one tick apart, so each write of any handle must change the stamp,
/// a delayed one when it reaches the file; reading must not.
TEST(KeyedFile, EveryWriteThatReachesTheFileChangesItsStamp) {
    const std::string path = support::sandboxPath("user.ki");
    const auto writesTo = [&path] { return IndexFileStamp::of(path).value().writes; };
    EXPECT_FALSE(IndexFileStamp::of(path));
    ASSERT_TRUE(keyed_file::create(path));
    const std::uint64_t created = writesTo();
    EXPECT_GT(created, 0u);

    keyed_file reader;
    keyed_file writer;
    ASSERT_EQ(writer.openforWrite(path), 0);
    ASSERT_EQ(put(writer, "Haus", 1), 0);
    const std::uint64_t written = writesTo();
    EXPECT_GT(written, created);

    ASSERT_EQ(writer.openforWrite(path, keyed_file::kDefaultBuffers, true), 0);
    ASSERT_EQ(put(writer, "Hof", 2), 0);
    EXPECT_EQ(writesTo(), written);
    ASSERT_EQ(writer.close(), 0);
    EXPECT_GT(writesTo(), written);
    const std::uint64_t flushed = writesTo();
    EXPECT_GT(flushed, written);

    ASSERT_EQ(reader.openForRead(path), 0);
    ASSERT_EQ(reader.find("Hof", SEARCH_EQUAL), 0);
    EXPECT_EQ(writesTo(), flushed);
}

TEST(KeyedFile, UpdatesAFirstValueAndKeepsTheOthers) {
    const std::string path = support::sandboxPath("user.ki");
    const std::string longKey(600, 'x');
    keyed_file file;
    ASSERT_EQ(file.open(path, FILE_CREATE), 0);
    EXPECT_EQ(file.reset(), -1);
    EXPECT_EQ(file.find("", SEARCH_GE), -1);
    // A put whose value equals the key's first updates that record: the two puts of 5 under "a"
    // leave one. Another value joins the chain, whose last record shows flag 4, so 0x30 reads as
    // 0x34. The lowest flag bits given are not kept (0x13 becomes 0x10), and keys are cut to 512
    // bytes.
    for (const auto& [key, data] : IndexRecords{{"a", {0x18, 1, 5}},
                                                {"a", {0x28, 2, 5}},
                                                {"b", {0x18, 1, 5}},
                                                {"b", {0x30, 2, 6}},
                                                {"b", {0x40, 3, 5}},
                                                {"c", {0x13, 0, 7}},
                                                {longKey, {0, 0, 8}},
                                                {longKey, {0, 0, 8}}}) {
        ASSERT_EQ(file.put(key, &data, false), 0);
    }
    EXPECT_EQ(readRecords(path), (IndexRecords{{"a", {0x28, 2, 5}},
                                               {"b", {0x40, 3, 5}},
                                               {"b", {0x34, 2, 6}},
                                               {"c", {0x10, 0, 7}},
                                               {longKey.substr(0, 512), {0, 0, 8}}}));
    // The leaf's head takes 13 bytes and the record of "a" 6 + 1; a link holds its slot number at
    // byte 4.
    EXPECT_EQ(numberAt(support::readFile(path), 1, 13 + 7 + 4), 1) << "a chain starts in slot 1";
    EXPECT_EQ(file.find("A", SEARCH_NEXT), -1) << "below the first record";

    // Stepping goes on from a removed value.
    for (int result = file.reset(); result == 0; result = file.get(true, SEARCH_NEXT)) {
        if (file.actKeyData->value != 6) {
            ASSERT_EQ(file.remove(), 0);
        }
    }
    EXPECT_EQ(readRecords(path), (IndexRecords{{"b", {0x34, 2, 6}}}));
    ASSERT_EQ(file.open(path, FILE_CREATE), 0);
    EXPECT_TRUE(readRecords(path).empty());
}

TEST(KeyedFile, SplitsAFullLeafInTheMiddle) {
    const std::string path = support::sandboxPath("user.ki");
    keyed_file file;
    ASSERT_EQ(file.open(path, FILE_CREATE), 0);
    // Ten-character keys take 17 bytes each, so 59 fit behind the 13-byte head and the 60th forces
    // the split.
    for (int key = 0; key < 60; ++key) {
        ASSERT_EQ(put(file, std::to_string(1000000000 + key), 1), 0);
    }
    const std::string content = support::readFile(path);
    ASSERT_EQ(content.size(), 4 * 1024u);
    EXPECT_EQ(numberAt(content, 0, 4), 3) << "index root";
    EXPECT_EQ(numberAt(content, 0, 32), 1) << "index height";
    EXPECT_EQ(numberAt(content, 1, 6), 29);
    EXPECT_EQ(numberAt(content, 2, 6), 31);
    EXPECT_EQ(numberAt(content, 3, 6), 2);
    // Behind the entries that count, the segment tables of blocks written in place hold 255.
    EXPECT_EQ(numberAt(content, 1, 8), 0xFF19);
    EXPECT_EQ(numberAt(content, 2, 8), 0xFF19);
    EXPECT_EQ(content[3 * 1024 + 8], '\xFF');
}

/// Puts until one fails, which must leave all earlier records in place.
void putUntilFull(const std::string& path, bool mustStayUnchanged) {
    keyed_file file;
    ASSERT_EQ(file.openforWrite(path), 0);
    std::size_t stored = 0;
    std::string before = support::readFile(path);
    for (; put(file, std::to_string(1000 + stored), 1) == 0; ++stored) {
        ASSERT_LT(stored, 500u);
        if (mustStayUnchanged) before = support::readFile(path);
    }
    EXPECT_GT(stored, 0u);
    // The second handle shows what is on disk; the writer itself must not keep parts of the failed
    // put in its buffers.
    EXPECT_EQ(readRecords(path).size(), stored);
    EXPECT_EQ(readRecords(file).size(), stored);
    EXPECT_TRUE(!mustStayUnchanged || support::readFile(path) == before);
}

TEST(KeyedFile, FailsWithoutAChangeWhenTheBlockNumbersRunOut) {
    // Two numbers are left: one for the leaf, but not two more for its split.
    std::string content(65534 * 40, '\0');
    content[0] = kPlainIndex;
    // A leaf of 40 bytes has room for two records, 9 + 2 * (6 + 4 + 1) = 31, so the third put
    // needs a split.
    content[2] = 40;
    const std::string path = support::sandboxPath("full.ki");
    support::writeFile(path, content);
    putUntilFull(path, true);
}

TEST(KeyedFile, LosesNothingOnAFullDisk) {
    const std::string path = support::sandboxPath("user.ki");
    ASSERT_TRUE(keyed_file::create(path));
    {
        // Header and two blocks fit, but the first split needs a fourth block and fails on the
        // way. The limit must end with this scope, since a put has to succeed below.
        const support::FileSizeLimit fullDisk(3 * 1024 + 100);
        putUntilFull(path, false);
    }

    keyed_file file;
    ASSERT_EQ(file.openforWrite(path), 0);
    const std::size_t stored = readRecords(file).size();
    EXPECT_EQ(put(file, "later", 1), 0);
    EXPECT_EQ(readRecords(path).size(), stored + 1);
}

}  // namespace
