/*
 * Checks writing sorted records into index files of three types, and merging two such files into
 * one. Records go through IndexWriter into the sandbox, then either straight back through
 * keyed_file or first through CreateIndex::mergeIndexes. Some tests compare the records read back,
 * others look at single bytes of the block layout. The rest cover the choice of block size, its
 * limits and failing merges, which must leave no output behind.
 */
#include "storage/index/createindex.h"

#include <random>
#include <tuple>

#include "base/util/byteorder.h"
#include "bookmaker/indexwriter.h"
#include "indexrecords.h"
#include "support/sandbox.h"

namespace {

std::string written(std::string_view name, KeyedFileType type, const IndexRecords& records) {
    bookmaker::IndexWriter writer(type);
    for (const auto& [key, data] : records) {
        writer.add(key, data);
    }
    const std::string path = support::sandboxPath(name);
    EXPECT_TRUE(writer.write(path));
    return path;
}

// Uses the fixed names first.ki, second.ki and merged.ki, so each call replaces the files of the
// one before.
std::string merged(KeyedFileType type, const IndexRecords& first, const IndexRecords& second) {
    const std::string path = support::sandboxPath("merged.ki");
    EXPECT_TRUE(CreateIndex::mergeIndexes(written("first.ki", type, first),
                                          written("second.ki", type, second), path));
    return path;
}

TEST(CreateIndex, WritesEveryTypeSoThatItReadsBack) {
    for (const KeyedFileType type : {kPlainIndex, kNumberedIndex, kWordPositionIndex}) {
        // Chains of all lengths, so that they start and end at every place of a block.
        std::mt19937 random(type);
        IndexRecords records;
        for (int number = 0; number < 1500; ++number) {
            // The five-digit number in front keeps the keys in ascending order whatever the length
            // of the tail.
            const std::string key =
                std::to_string(10000 + number) + std::string(random() % 90, 'k');
            S_key_data data{.flags = 0x20, .info = 9};
            // Most keys get 1 to 9 records, every fiftieth gets 1 to 700.
            for (int count = 1 + random() % (number % 50 ? 9 : 700); count > 0; --count) {
                // A plain index needs a new value for each record. In the other types the value
                // may repeat, since extra grows with each record and keeps them distinct.
                data.value += type == kPlainIndex ? 1 : random() % 2;
                data.extra += type != kPlainIndex;
                data.extra2 = type == kWordPositionIndex ? random() % 8 : 0;
                records.emplace_back(key, data);
            }
        }

        keyed_file file;
        ASSERT_EQ(file.openForRead(written(type == kPlainIndex ? "a.BOF" : "a.ki", type, records)),
                  0);
        IndexRecords stored = readRecords(file);
        for (auto& [key, data] : stored) {
            // Reading back can set bit 4, which the input lacks, so it is left out of the
            // comparison.
            data.flags &= ~4u;
        }
        ASSERT_TRUE(stored == records) << "type " << type;
        for (std::size_t i = 0; i < records.size(); ++i) {
            // A search arrives at the first record of a key, so later records of the same key are
            // passed over.
            if (i > 0 && records[i].first == records[i - 1].first) continue;
            ASSERT_EQ(file.find(records[i].first, SEARCH_EQUAL), 0);
            ASSERT_EQ(file.actKeyData->value, records[i].second.value);
        }
    }
}

TEST(CreateIndex, FillsItsBlocks) {
    const std::string empty = support::readFile(merged(kPlainIndex, {}, {}));
    ASSERT_EQ(empty.size(), 2 * 1024u);
    // One load covers two fields: bytes 4 and 5 are 0 for the root, bytes 6 and 7 are 1 for the
    // leaf.
    EXPECT_EQ(loadLittle32(&empty[4]), 0x00010000u) << "no index root, first leaf 1";

    // This key is as long as the others and sorts before them. Its two values give the first leaf
    // one entry that refers to a chain.
    IndexRecords records(2, {"0000000000", {16, 0, 7}});
    records[1].second.value = 8;
    for (int key = 1; key < 300; ++key) {
        records.push_back({std::to_string(1000000000 + key), {16, 0, 1}});
    }
    const std::string file = support::readFile(merged(kPlainIndex, records, {}));
    ASSERT_EQ(file.size(), 9 * 1024u);
    EXPECT_EQ(loadLittle16(&file[4]), 2) << "index root";
    EXPECT_EQ(loadLittle16(&file[32]), 1) << "index height";
    // At 59 keys to a leaf, the 300 keys need six leaves, five full ones and one for the last 5
    // keys. The six entries of the root in block 2 agree with that.
    EXPECT_EQ(loadLittle16(&file[1024 + 6]), 59);
    // The three bytes are 25, 51 and 59, and the last equals the number of entries.
    EXPECT_EQ(file.substr(1024 + 8, 3), "\x19\x33\x3B") << "segments end with the count";
    EXPECT_EQ(loadLittle16(&file[2048 + 6]), 6);
    // The length is given because the expected bytes contain zeros, which would end the string
    // early.
    EXPECT_EQ(file.substr(1024 + 13, 6), std::string("\2\2\3\0\0\0", 6))
        << "two values from slot 0";
}

TEST(CreateIndex, MergesValuesInOrderAndDropsRepeats) {
    // Value 1 of key a is in both inputs and stays once, with its info dropped. The values of a
    // key are not sorted: those of the first input come first, so 9 stands before 2.
    EXPECT_EQ(
        readRecords(merged(kPlainIndex, {{"a", {32, 5, 1}}, {"b c", {16, 0, 9}}, {"z", {16, 0, 3}}},
                           {{"a", {48, 0, 1}}, {"b c", {16, 0, 2}}, {"m", {16, 0, 4}}})),
        (IndexRecords{{"a", {16, 0, 1}},
                      {"b c", {16, 0, 9}},
                      {"b c", {20, 0, 2}},
                      {"m", {16, 0, 4}},
                      {"z", {16, 0, 3}}}));
    // The merge keeps the values of a numbered index but not its extra numbers 70 and 80.
    EXPECT_EQ(readRecords(merged(kNumberedIndex, {{"a", {16, 0, 1, 70}}}, {{"a", {16, 0, 2, 80}}})),
              (IndexRecords{{"a", {16, 0, 1}}, {"a", {20, 0, 2}}}));
}

TEST(CreateIndex, MergesWordPositionsWithTheirMarks) {
    // Position 9 occurs twice, and the record with marks stays. Bit 8 remains on the first record
    // of a value that has it: 0x28 keeps it, 0x18 at position 12 becomes 0x10, and value 2 starts
    // anew. Of 0x30 only 0x20 is left. A record that ends up without marks, such as 0x08 at
    // position 2, comes back as 4.
    const IndexRecords first = {{"!a", {0x10, 0, 1, 1}},   {"w", {0x10, 3, 1, 5}},
                                {"w", {0x28, 0, 1, 9, 2}}, {"w", {0, 0, 1, 9}},
                                {"w", {0x30, 0, 1, 11}},   {"w", {0x18, 0, 1, 12}}};
    EXPECT_EQ(readRecords(merged(kWordPositionIndex, first,
                                 {{"w", {0x18, 0, 2, 1}}, {"w", {0x08, 0, 2, 2}}})),
              (IndexRecords{{"!a", {4, 0, 1, 1}},
                            {"w", {0x10, 0, 1, 5}},
                            {"w", {0x28, 0, 1, 9, 2}},
                            {"w", {0x20, 0, 1, 11}},
                            {"w", {0x10, 0, 1, 12}},
                            {"w", {0x18, 0, 2, 1}},
                            {"w", {4, 0, 2, 2}}}));
}

TEST(CreateIndex, MergesInputsOfEveryBlockSize) {
    // Each input is read in the block size of its own header, with keys in several leaves and
    // chains of values that pass over blocks.
    const auto recordsOf = [](int first) {
        IndexRecords records;
        for (int number = 0; number < 700; ++number) {
            const std::string key = std::to_string(10000 + number) + std::string(number % 70, 'k');
            // Every 97th key gets 400 values and the others 2. The inputs start at 1 and 5000, so
            // their values never meet and the merge has no repeats to drop.
            for (int value = 0; value < (number % 97 ? 2 : 400); ++value)
                records.push_back({key, {16, 0, static_cast<std::uint32_t>(first + value)}});
        }
        return records;
    };
    const IndexRecords firstRecords = recordsOf(1);
    const IndexRecords secondRecords = recordsOf(5000);
    IndexRecords expected;
    for (std::size_t at = 0, other = 0; at < firstRecords.size() || other < secondRecords.size();) {
        // On equal keys the first input wins, so all its records of a key precede those of the
        // second. The size checks come first and keep both subscripts in range.
        const bool takesFirst =
            other == secondRecords.size() ||
            (at < firstRecords.size() && firstRecords[at].first <= secondRecords[other].first);
        expected.push_back(takesFirst ? firstRecords[at++] : secondRecords[other++]);
    }
    for (const std::size_t blockSize : std::initializer_list<std::size_t>{1024, 4096, 16384}) {
        // Beside an input of the size that the running system writes.
        std::vector<std::string> inputs;
        for (const auto& [name, records, size] :
             {std::tuple{"first.ki", &firstRecords, blockSize},
              {"second.ki", &secondRecords, std::size_t{1024}}}) {
            // The same lower and upper limit forces the block size, which would otherwise be
            // chosen to fit the records.
            bookmaker::IndexWriter writer(kPlainIndex, {size, size});
            for (const auto& [key, data] : *records)
                writer.add(key, data);
            inputs.push_back(support::sandboxPath(name));
            ASSERT_TRUE(writer.write(inputs.back()));
            // The block size stands in two bytes at offset 2. Checking it proves that the input
            // really has the size under test.
            ASSERT_EQ(loadLittle16(support::readFile(inputs.back()).substr(2, 2).data()), size);
        }
        const std::string output = support::sandboxPath("merged.ki");
        ASSERT_TRUE(CreateIndex::mergeIndexes(inputs[0], inputs[1], output)) << blockSize;
        IndexRecords stored = readRecords(output);
        for (auto& [key, data] : stored)
            data.flags &= ~4u;
        EXPECT_EQ(stored, expected) << blockSize;
    }
}

TEST(CreateIndex, WritesNothingWhenAMergeFails) {
    IndexRecords records;
    for (int key = 0; key < 300; ++key) {
        records.push_back({std::to_string(1000 + key), {16, 0, 1}});
    }
    const std::string sound = written("sound.ki", kPlainIndex, records);
    const std::string content = support::readFile(sound);
    const std::string cut = support::sandboxPath("cut.ki");
    support::writeFile(cut, content.substr(0, content.size() - 1));
    const std::string unsorted = support::sandboxPath("unsorted.ki");
    // Turns key 1200 into 0200, which then follows 1199 and breaks the ascending order.
    support::writeFile(unsorted, std::string(content).replace(content.find("1200"), 1, "0"));

    const std::string output = support::sandboxPath("merged.ki");
    // Each bad file is tried on both sides, since either input may be the one that fails.
    for (const std::string& bad : {cut, unsorted, support::sandboxPath("missing.ki")}) {
        EXPECT_FALSE(CreateIndex::mergeIndexes(sound, bad, output)) << bad;
        EXPECT_FALSE(CreateIndex::mergeIndexes(bad, sound, output)) << bad;
        EXPECT_FALSE(support::exists(output));
    }
    // Here both inputs are sound and the output path is what fails, as it names no file.
    EXPECT_FALSE(CreateIndex::mergeIndexes(sound, sound, support::sandboxPath()));
}

TEST(CreateIndex, TakesTheSmallestBlockSizeThatHoldsTheRecords) {
    // A leaf of 1024 bytes holds one of these keys, one of 2048 bytes three.
    constexpr int kKeys = 66000;
    // Each key has 6 + 494 = 500 characters, and the number in front keeps them sorted.
    const auto keyOf = [](int number) {
        return std::to_string(100000 + number) + std::string(494, 'k');
    };
    bookmaker::IndexWriter writer(kPlainIndex);
    // Limited to 1024 bytes, this writer needs at least 66000 leaves, more than the 65535 blocks a
    // file can have. The other may go on to 2048 bytes, where 66000 / 3 = 22000 leaves are enough.
    bookmaker::IndexWriter limited(kPlainIndex, {1024, 1024});
    for (int number = 0; number < kKeys; ++number) {
        const S_key_data data{16, 0, static_cast<std::uint32_t>(number)};
        writer.add(keyOf(number), data);
        limited.add(keyOf(number), data);
    }
    const std::string tooLarge = support::sandboxPath("limited.ki");
    std::string error;
    EXPECT_FALSE(limited.write(tooLarge, error));
    EXPECT_EQ(error, tooLarge + ": more than 65535 blocks of 1024 bytes");
    EXPECT_FALSE(support::exists(tooLarge));

    // A merge that needs more than 1024 bytes reads its inputs again.
    const std::string path = support::sandboxPath("large.ki");
    ASSERT_TRUE(writer.write(path, error));
    const std::string output = support::sandboxPath("merged.ki");
    // With an empty first input the merge has to carry over all the records, and so meets the same
    // limit.
    ASSERT_TRUE(CreateIndex::mergeIndexes(written("empty.ki", kPlainIndex, {}), path, output));
    for (const std::string& file : {path, output}) {
        EXPECT_EQ(loadLittle16(support::readFile(file).substr(2, 2).data()), 2048) << file;
        keyed_file index;
        ASSERT_EQ(index.openForRead(file), 0);
        // The first key, one from the middle and the last show that the search reaches across the
        // whole index.
        for (const int number : {0, 33333, kKeys - 1}) {
            ASSERT_EQ(index.find(keyOf(number), SEARCH_EQUAL), 0);
            EXPECT_EQ(index.actKeyData->value, static_cast<std::uint32_t>(number));
        }
    }
}

TEST(CreateIndex, RefusesMoreThanAFileCanHold) {
    // A source without an end: convert has to stop by itself when the blocks run out.
    struct EndlessKeys : IndexRecordSource {
        std::optional<Record> next() override {
            // Counting from 1000001 keeps the number at seven digits, so the keys ascend as text
            // too.
            key = std::to_string(++number) + std::string(padding, 'k');
            return Record{key, {}};
        }
        std::size_t padding = 0;
        int number = 1000000;
        std::string key;
    };
    for (const std::size_t padding : {400, 506}) {
        EndlessKeys source;
        source.padding = padding;
        EXPECT_FALSE(CreateIndex::convert(source, kPlainIndex));
        // A key of 7 + 506 = 513 characters is refused at the first record, so next has run once.
        // Keys of 407 characters are accepted, and the failure comes only after many of them.
        EXPECT_EQ(source.number == 1000001, padding == 506);
    }
}

}  // namespace
