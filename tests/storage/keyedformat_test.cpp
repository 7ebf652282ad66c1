// Keyed index files laid out by hand, sound and damaged, and the block cache under the tree.

#include <map>
#include <random>

#include "base/util/byteorder.h"
#include "bookmaker/indexwriter.h"
#include "indexrecords.h"
#include "storage/index/filebuffer.h"
#include "storage/index/leafheads.h"
#include "storage/index/treeblock.h"
#include "support/sandbox.h"

namespace {

using namespace std::string_literals;

constexpr std::size_t kBlock = 64;

std::string bytes(std::initializer_list<int> values) {
    return std::string(values.begin(), values.end());
}

/// `front` at the start of a block and `back` at its end, with rubbish between.
std::string block(std::string front, const std::string& back = "", std::size_t size = kBlock) {
    front.resize(size - back.size(), '\xEE');
    return front + back;
}

std::string header(int type, int indexRoot, int firstLeaf, std::size_t size = kBlock) {
    // The block size stands at offset 2, low byte first. Root and first leaf must be below 256, as
    // only their low bytes are set. With root 0 there are no index blocks, and a search starts at
    // the first leaf.
    std::string head =
        bytes({type, 0, int(size & 255), int(size >> 8), indexRoot, 0, firstLeaf, 0});
    head.resize(size);
    return head;
}

/// Block 4 is the root above the leaves 1, 2 (empty) and 3. "bb" is removed; "c" has a chain.
std::string plainFile() {
    // A leaf holds 12, its next and previous leaf, the record count and the segment table, 9 bytes
    // here. A record is flags, info and a 4-byte value, then the key. The ends of the keys,
    // counted in key bytes alone, stand in reverse at the block's end: "a" ends at 1, "bb" at 3,
    // hence {3, 1}. Flag 1 marks a removed record; flag 2 makes the value a link, for "c" to block
    // 5, slot 1. An index record is a child's number and a key.
    return header(1, 4, 1) +
           block(bytes({12, 0, 2, 0, 0, 0, 2, 0, 2}) + bytes({16, 7, 1, 2, 0, 0}) + "a" +
                     bytes({17, 0, 9, 0, 0, 0}) + "bb",
                 bytes({3, 1})) +
           block(bytes({12, 0, 3, 0, 1, 0, 0, 0, 0})) +
           block(bytes({12, 0, 0, 0, 2, 0, 2, 0, 255}) + bytes({2, 3, 5, 0, 1, 0}) + "c" +
                     bytes({32, 0, 255, 255, 255, 255}) + "\xE4",
                 bytes({2, 1})) +
           block(bytes({11, 0, 0, 0, 0, 0, 2, 0, 2}) + bytes({1, 0}) + bytes({3, 0}) + "c",
                 bytes({1, 0})) +
           block(bytes({13, 0, 6, 0}) + "unused" + bytes({48, 1, 10, 0, 0, 0}) +
                 bytes({49, 0, 11, 0, 0, 0}) + bytes({2, 0, 5, 0, 5, 0}) + "unused" +
                 bytes({64, 2, 12, 0, 0, 0}) + bytes({5, 0, 13, 0, 0, 0}));
}

std::string saved(const std::string& content) {
    const std::string path = support::sandboxPath("hand.ki");
    support::writeFile(path, content);
    return path;
}

TEST(KeyedFormat, ReadsAPlainIndexAndTracksItsState) {
    const std::string path = saved(plainFile());
    // 513 is 1 + 2 * 256. Leaf 2 is empty and only leads on to leaf 3. The chain of "c" starts in
    // slot 1 with 10; slot 2 has flag 1 and is passed over, slot 3 links to slot 5 with 12, and
    // slot 6 is removed and, by flag 4, the last.
    EXPECT_EQ(readRecords(path), (IndexRecords{{"a", {16, 7, 513}},
                                               {"c", {48, 1, 10}},
                                               {"c", {64, 2, 12}},
                                               {"\xE4", {32, 0, 0xFFFFFFFF}}}));
    keyed_file file;
    EXPECT_EQ(file.find("a", SEARCH_GE), -1);
    EXPECT_EQ(file.reset(), -1);
    ASSERT_EQ(file.openForRead(path, 1), 0);
    EXPECT_EQ(file.get(true, SEARCH_NEXT), -1);

    EXPECT_EQ(file.find("bb", SEARCH_EQUAL), -1);
    EXPECT_EQ(file.actState, keyed_file::kNotFound);
    EXPECT_EQ(file.find("a", SEARCH_BACK), -1);
    EXPECT_EQ(file.actState, keyed_file::kUnpositioned);

    // This finds "c" and stands on its first value, 10. With `true` even a backward step goes
    // forward through the chain, to 12, and at the chain's end it fails but keeps the position.
    // With `false` it goes to the key before.
    ASSERT_EQ(file.find("d", SEARCH_BACK), 0);
    EXPECT_EQ(file.get(true, SEARCH_BACK), 0);
    EXPECT_EQ(file.get(true, SEARCH_BACK), -1);
    EXPECT_EQ(file.actState, keyed_file::kPositioned);
    EXPECT_EQ(file.actKeyData->value, 12u);
    EXPECT_EQ(file.get(false, SEARCH_BACK), 0);
    EXPECT_STREQ(file.actKey, "a");
    EXPECT_FALSE(file.eof());

    // The search key lies in the buffer that the search itself fills, so find() must not lose it
    // on the way.
    ASSERT_EQ(file.find(file.actKey, SEARCH_NEXT), 0);
    ASSERT_EQ(file.get(false, SEARCH_NEXT), 0);
    EXPECT_TRUE(file.eof());
    EXPECT_EQ(file.remove(), -1) << "opened for reading";
    EXPECT_EQ(file.get(true, SEARCH_NEXT), -1);
    EXPECT_EQ(file.actState, keyed_file::kNotFound);
}

TEST(KeyedFormat, ReadsKeyEndsThroughTheSegmentTable) {
    // The second key passes both 256 and 512, and is cut when it is read.
    const std::string value = bytes({16, 0, 1, 0, 0, 0});
    // Entry n of the segment table counts the keys that end below (n + 1) * 256. The keys end at
    // 1, 601 and 801, so the first four entries are 1, 1, 2, 3. The block's end holds only low
    // bytes: two entries do not count the second key yet, which gives 2 * 256 + 89 = 601.
    const std::string leaf = bytes({12, 0, 0, 0, 0, 0, 3, 0, 1, 1, 2, 3, 0}) + value + "a" + value +
                             std::string(600, 'b') + value + std::string(200, 'c');
    EXPECT_EQ(readRecords(saved(header(1, 0, 1, 1024) + block(leaf, bytes({33, 89, 1}), 1024))),
              (IndexRecords{{"a", {16, 0, 1}},
                            {std::string(512, 'b'), {16, 0, 1}},
                            {std::string(200, 'c'), {16, 0, 1}}}));
}

TEST(KeyedFormat, ReadsNumberedKeys) {
    // The number behind the comma becomes the value, and the stored value moves to `extra`:
    // "ab,17" with 5 reads as 17 and 5. "ab,9" links to slot 0 of block 2, so both values there
    // come with 9, and flag 4 ends the chain. "c" has no number and keeps its values in place.
    const std::string path = saved(
        header(2, 0, 1) +
        block(bytes({12, 0, 0, 0, 0, 0, 3, 0, 3}) + bytes({16, 0, 5, 0, 0, 0}) + "ab,17" +
                  bytes({2, 2, 2, 0, 0, 0}) + "ab,9" + bytes({2, 2, 2, 0, 0, 0}) + "c",
              bytes({10, 9, 5})) +
        block(bytes({13, 0, 2, 0}) + bytes({16, 0, 6, 0, 0, 0}) + bytes({20, 0, 7, 0, 0, 0})));
    EXPECT_EQ(readRecords(path), (IndexRecords{{"ab", {16, 0, 17, 5}},
                                               {"ab", {16, 0, 9, 6}},
                                               {"ab", {20, 0, 9, 7}},
                                               {"c", {16, 0, 6}},
                                               {"c", {20, 0, 7}}}));
    keyed_file file;
    ASSERT_EQ(file.openforWrite(path), 0);
    ASSERT_EQ(file.find("ab", SEARCH_EQUAL), 0);
    EXPECT_EQ(file.put("x", file.actKeyData, false), -1);
    // Searches compare the key without its number: "ab" sorts before "ab,1", so the next key is
    // "c".
    ASSERT_EQ(file.find("ab,1", SEARCH_GE), 0);
    EXPECT_STREQ(file.actKey, "c");
}

TEST(KeyedFormat, ReadsWordPositionsAcrossALink) {
    // Slots take 4 bytes here. The chain starts with the value 100, and positions follow. The top
    // two bits of a slot's first byte tell its part: 0 has more positions after it, 0x40 is a
    // link, 0x80 is the last position of this value, 0xC0 the last of the chain. The value 100
    // must be carried across the link, where 0x2B splits into flags 0x28 and extra2 3, and 2, 1
    // gives 2 + 256 = 258.
    const std::string path =
        saved(header(3, 0, 1) +
              block(bytes({12, 0, 0, 0, 0, 0, 1, 0, 1}) + bytes({2, 0, 1, 0}) + "w", bytes({1})) +
              block(bytes({13, 0, 4, 0}) + "skip" + bytes({100, 0, 0, 0}) +
                    bytes({0x05, 0x10, 1, 0}) + bytes({0x40, 0, 3, 0})) +
              block(bytes({13, 0, 3, 0}) + bytes({0x80, 0x2B, 2, 1}) + bytes({200, 0, 0, 0}) +
                    bytes({0xC1, 0, 9, 0})));
    EXPECT_EQ(readRecords(path), (IndexRecords{{"w", {0x10, 5, 100, 1, 0}},
                                               {"w", {0x28, 0, 100, 258, 3}},
                                               {"w", {4, 1, 200, 9, 0}}}));
}

TEST(KeyedFormat, RefusesBadHeaders) {
    const std::string tooSmall = header(1, 0, 0, 33) + "padding";
    // In order: no bytes, a header cut to 33 bytes, types 0 and 4 on either side of the valid
    // ones, a block of 33 bytes, and a block size of 0.
    for (const std::string& content : {""s, header(1, 0, 0).substr(0, 33), header(0, 0, 0),
                                       header(4, 0, 0), tooSmall, "\1"s + std::string(63, '\0')}) {
        keyed_file file;
        EXPECT_EQ(file.openForRead(saved(content)), -1);
        EXPECT_FALSE(file.isOpen());
    }
    EXPECT_EQ(keyed_file().openForRead(support::sandboxPath("missing")), -1);
    EXPECT_EQ(keyed_file().openForRead(saved(plainFile()), 0), -1);
}

TEST(KeyedFormat, ReportsDamageInPlaceOfFollowingIt) {
    // Each case changes one byte of plainFile(). In block 4, byte 11 is the second record's child,
    // behind 9 bytes of head and the first child. In block 3, byte 2 is the next leaf, and the
    // last byte but one is the end of the second key. In block 5, byte 26 = 4 + 3 * 6 + 4 is the
    // slot number in the link; slot 10 would start at 4 + 10 * 6 = 64, just past the block.
    const struct {
        const char* what;
        std::size_t offset;
        int value;
    } cases[] = {
        {"the root is its own child", 4 * kBlock + 11, 4},
        {"a child behind the end of the file", 4 * kBlock + 11, 99},
        {"an index block without records", 4 * kBlock + 6, 0},
        {"leaves in a circle", 3 * kBlock + 2, 1},
        {"an index block among the leaves", 3 * kBlock + 2, 4},
        {"too many records", 3 * kBlock + 6, 200},
        {"a key that ends outside the block", 4 * kBlock - 2, 250},
        {"a chain in a circle", 5 * kBlock + 26, 1},
        {"a link out of the block", 5 * kBlock + 26, 10},
        {"a chain in a leaf", 3 * kBlock + 11, 1},
    };
    for (const auto& damage : cases) {
        std::string content = plainFile();
        content[damage.offset] = static_cast<char>(damage.value);
        keyed_file file;
        ASSERT_EQ(file.openForRead(saved(content)), 0);
        int steps = 0;
        // The step limit turns a walk that goes round in circles into a failed check and not a
        // hang.
        for (int result = file.find("c", SEARCH_GE); result == 0 && steps < 100; ++steps) {
            result = file.get(true, SEARCH_NEXT);
        }
        EXPECT_TRUE(file.damaged()) << damage.what;
    }
}

TEST(KeyedFormat, StopsAtTheKeyBehindALimitWithoutReadingItsValues) {
    std::string content = plainFile();
    // The chain of "c" starts in a leaf.
    content[3 * kBlock + 11] = 1;
    const std::string damaged = saved(content);
    keyed_file file;
    ASSERT_EQ(file.openForRead(damaged), 0);

    // This search and the next stop at "c", whose key alone shows that nothing matches; reading
    // its chain would report the damage.
    EXPECT_EQ(file.find("b", SEARCH_EQUAL), -1);
    EXPECT_EQ(file.actState, keyed_file::kNotFound);
    EXPECT_EQ(file.find("b", SEARCH_GE, KeyLimit::prefix("b")), -1);
    EXPECT_EQ(file.actState, keyed_file::kNotFound);
    ASSERT_EQ(file.find("a", SEARCH_GE, KeyLimit::prefix("a")), 0);
    EXPECT_EQ(file.get(true, SEARCH_NEXT, KeyLimit::wholeKey("a")), -1);
    EXPECT_EQ(file.actState, keyed_file::kNotFound);
    EXPECT_FALSE(file.damaged());
    // Without a limit the key reached is read.
    EXPECT_EQ(file.find("b", SEARCH_GE), -1);
    EXPECT_TRUE(file.damaged());

    // Within the limit a walk reads every value, and a backward step knows no limit.
    ASSERT_EQ(file.openForRead(saved(plainFile())), 0);
    IndexRecords walked;
    const KeyLimit limit = KeyLimit::prefix("c");
    for (int result = file.find("c", SEARCH_GE, limit); result == 0;
         result = file.get(true, SEARCH_NEXT, limit)) {
        walked.emplace_back(file.actKey, *file.actKeyData);
    }
    EXPECT_EQ(walked, (IndexRecords{{"c", {48, 1, 10}}, {"c", {64, 2, 12}}}));
    ASSERT_EQ(file.find("c", SEARCH_EQUAL), 0);
    EXPECT_EQ(file.get(false, SEARCH_BACK, limit), 0);
    EXPECT_STREQ(file.actKey, "a");
}

// The heads of the leaves send every search where the descent sends it: the judge is a second
// handle on the file that descends, and a multimap for the searches up from a key. Once they are
// read, the index blocks are not needed again.
TEST(KeyedFormat, FindsTheLeafByItsHeadAsTheIndexBlocksDo) {
    std::mt19937 random(5);
    bookmaker::IndexWriter writer(kPlainIndex);
    std::multimap<std::string, std::uint32_t> judge;
    // Enough for two levels of index blocks.
    for (std::uint32_t i = 0; i < 16000; ++i) {
        // Long runs of equal heads, keys that begin others, and some with several values.
        std::string key = i % 3 ? "SAMEHEAD" : "";
        key += std::to_string(random() % 12000);
        if (i % 5 == 0) key.resize(key.size() / 2);
        writer.add(key, {.value = i});
        judge.emplace(key, i);
    }
    const std::string sound = writer.bytes().value();
    std::vector<std::string> probes{"", "\xFF", "SAMEHEAD", "SAMEHEA", "SAMEHEAD\xFF"};
    int count = 0;
    for (const auto& [key, value] : judge) {
        if (count++ % 31 != 0) continue;
        probes.push_back(key);
        // The first key that can follow `key`, then one just short of it. For an empty key size()
        // - 1 wraps round, and substr() gives the empty key again.
        probes.push_back(key + '\0');
        probes.push_back(key.substr(0, key.size() - 1));
    }

    const auto height = [](const std::string& content) { return loadLittle16(&content[32]); };
    ASSERT_GE(height(sound), 2);
    std::string wrongHeight = sound;
    // The header now names one level too few, and both handles must still arrive at the right
    // leaf.
    storeLittle16(&wrongHeight[32], height(sound) - 1);
    for (const std::string& content : {sound, wrongHeight}) {
        const std::string path = saved(content);
        keyed_file descending;
        keyed_file byHeads;
        ASSERT_EQ(descending.openForRead(path, 1), 0);
        ASSERT_EQ(byHeads.openForRead(path, 1), 0);
        byHeads.keepLeafHeads();
        // The second round finds the heads of the leaves' keys noted.
        for (int round = 0; round < 2; ++round) {
            for (const std::string& probe : probes) {
                const std::pair<SearchTypes, KeyLimit> searches[] = {
                    {SEARCH_EQUAL, {}},
                    {SEARCH_GE, {}},
                    {SEARCH_NEXT, {}},
                    {SEARCH_BACK, {}},
                    {SEARCH_GE, KeyLimit::prefix(probe)},
                    {SEARCH_NEXT, KeyLimit::prefix(probe)},
                    {SEARCH_GE, KeyLimit::wholeKey(probe)}};
                for (const auto& [type, limit] : searches) {
                    const int found = byHeads.find(probe, type, limit);
                    ASSERT_EQ(found, descending.find(probe, type, limit)) << probe << ' ' << type;
                    if (found != 0) continue;
                    ASSERT_EQ(byHeads.key(), descending.key()) << probe << ' ' << type;
                    ASSERT_EQ(*byHeads.actKeyData, *descending.actKeyData) << probe;
                }
                // Keys that begin with `probe` stand together from its lower bound on, so the
                // first of them, if there is one, is found here.
                const auto first = judge.lower_bound(probe);
                const bool isPrefix = first != judge.end() && first->first.starts_with(probe);
                ASSERT_EQ(byHeads.find(probe, SEARCH_GE, KeyLimit::prefix(probe)) == 0, isPrefix)
                    << probe;
                if (isPrefix) {
                    EXPECT_EQ(byHeads.key(), first->first) << probe;
                }
            }
        }
        EXPECT_FALSE(byHeads.damaged());
    }

    // The root wiped out: only the handle that knows the heads still finds every key.
    const std::string path = saved(sound);
    keyed_file byHeads;
    ASSERT_EQ(byHeads.openForRead(path, 1), 0);
    byHeads.keepLeafHeads();
    // This search comes before the root is wiped, so that the heads are known by then.
    ASSERT_EQ(byHeads.find("", SEARCH_GE), 0);
    std::string wiped = sound;
    const std::size_t blockSize = loadLittle16(&sound[2]);
    const std::size_t root = loadLittle16(&sound[4]);
    // A zeroed block has kind 0 and not the 11 of an index block, so a descent stops there and
    // reports damage.
    std::fill_n(wiped.begin() + root * blockSize, blockSize, '\0');
    support::writeFile(path, wiped);
    for (const auto& [key, value] : judge) {
        ASSERT_EQ(byHeads.find(key, SEARCH_EQUAL), 0) << key;
        EXPECT_EQ(byHeads.key(), key);
    }
    keyed_file descending;
    ASSERT_EQ(descending.openForRead(path, 1), 0);
    EXPECT_EQ(descending.find(judge.begin()->first, SEARCH_EQUAL), -1);
    EXPECT_TRUE(descending.damaged());
}

// A sound tree leads to each leaf once. Index blocks that name one leaf at many places would
// have its keys noted again at each of them, so a small damaged file could fill the memory.
TEST(KeyedFormat, GivesUpLeafHeadsWhereIndexBlocksNameALeafTwice) {
    bookmaker::IndexWriter writer(kPlainIndex);
    for (std::uint32_t i = 0; i < 400; ++i)
        writer.add("key" + std::to_string(1000 + i), {.value = i});
    const std::string sound = writer.bytes().value();
    const std::size_t blockSize = loadLittle16(&sound[2]);
    const std::size_t rootStart = loadLittle16(&sound[4]) * blockSize;
    // At height 1 the root's children are the leaves, so this one block names them all.
    ASSERT_EQ(loadLittle16(&sound[32]), 1);
    const auto root =
        TreeBlock::view(std::string_view(sound).substr(rootStart, blockSize), kPlainIndex);
    ASSERT_TRUE(root && root->kind() == BlockKind::Index);
    // The loop below gives the first leaf to neither the first nor the last record, so with only
    // two `repeated` would stay sound.
    ASSERT_GE(root->count(), 3);

    const auto headsOf = [](const std::string& content) {
        C_file_buffer file;
        EXPECT_TRUE(file.openFile(saved(content), FILE_READ, 2, false));
        return LeafHeads::of(file);
    };
    const auto heads = headsOf(sound);
    ASSERT_TRUE(heads);
    EXPECT_EQ(heads->size(), std::size_t(root->count()));

    // Every child but the last is the first leaf; a child that is the root is no leaf either.
    std::string repeated = sound;
    std::string rooted = sound;
    const BlockNumber first = root->record(0)->child();
    for (int index = 1; index < root->count(); ++index) {
        // An index record begins with its child's number, so a store at the record's start changes
        // the child and leaves the key.
        const std::size_t at = rootStart + root->offsetOf(*root->record(index));
        if (index + 1 < root->count()) storeLittle16(&repeated[at], first);
        if (index == 1) storeLittle16(&rooted[at], loadLittle16(&sound[4]));
    }
    EXPECT_FALSE(headsOf(repeated));
    EXPECT_FALSE(headsOf(rooted));

    // The searches then find what the descent through the index blocks finds.
    const std::string path = saved(repeated);
    keyed_file byHeads;
    keyed_file descending;
    ASSERT_EQ(byHeads.openForRead(path, 1), 0);
    ASSERT_EQ(descending.openForRead(path, 1), 0);
    byHeads.keepLeafHeads();
    for (std::uint32_t i = 0; i < 400; i += 7) {
        const std::string key = "key" + std::to_string(1000 + i);
        for (const SearchTypes type : {SEARCH_EQUAL, SEARCH_GE}) {
            const int found = byHeads.find(key, type, KeyLimit::prefix(key));
            ASSERT_EQ(found, descending.find(key, type, KeyLimit::prefix(key))) << key;
            if (found == 0) {
                EXPECT_EQ(byHeads.key(), descending.key()) << key;
            }
        }
    }
}

TEST(KeyedFormat, SurvivesCutsAndFlippedBits) {
    std::mt19937 random(3);
    for (const KeyedFileType type : {kPlainIndex, kNumberedIndex, kWordPositionIndex}) {
        bookmaker::IndexWriter writer(type);
        for (std::uint32_t i = 0; i < 300; ++i) {
            writer.add(i % 3 ? "common" : std::string(40, 'k') + std::to_string(i),
                       {16, 0, i / 8, i});
        }
        const std::string sound = writer.bytes().value();
        for (int round = 0; round < 250; ++round) {
            std::string content = sound;
            for (int flip = 0; flip < 4; ++flip) {
                // The heads and the ends of the blocks hold the structure.
                const std::size_t edge =
                    (random() % content.size() / 1024 * 1024 + 1016 + random() % 28);
                // With blocks of 1024 bytes `edge` falls on the last 8 bytes of one or the first
                // 20 of the next: 1024 + 1016 + 10 = 2050 is 2 bytes into block 2. Past the last
                // block the modulo wraps it into the header. The first flip goes anywhere.
                content[(flip ? edge : random()) % content.size()] ^= 1 << random() % 8;
            }
            if (round % 10 == 0) content.resize(random() % content.size());

            keyed_file byHeads;
            if (byHeads.openForRead(saved(content), 1) == 0) {
                byHeads.keepLeafHeads();
                for (const char* key : {"common", "k", "kk", "kz", "a"}) {
                    byHeads.find(key, SEARCH_GE);
                    byHeads.find(key, SEARCH_EQUAL);
                }
            }
            keyed_file file;
            if (file.openforWrite(saved(content), 1 + round % 3) != 0) continue;
            // 300 records were written. Damage may make a walk meet some of them twice, so the
            // bound is wide and only rules out endless circles.
            EXPECT_LT(readRecords(file).size(), 10000u);
            // No step limit here: the walk over damaged backward links has to end by itself.
            for (int result = file.find("kz", SEARCH_BACK); result == 0;) {
                result = file.get(false, SEARCH_BACK);
            }
            const S_key_data data{16, 0, 999};
            for (const std::string& key : {"common"s, std::string(300, 'k'), "a"s}) {
                file.put(key, &data, false);
                file.remove();
            }
        }
    }
}

TEST(KeyedFileBuffer, KeepsLockedAndIndexBlocksLongest) {
    const std::string path = saved(plainFile());
    C_file_buffer file;
    ASSERT_TRUE(file.openFile(path, FILE_READ, 3, false));
    // Block 0 is the header and the file ends with block 5, so neither number gives a block.
    EXPECT_TRUE(file.position(0, file.kLeafPriority).empty());
    EXPECT_TRUE(file.position(6, file.kLeafPriority).empty());

    file.position(4, file.kIndexPriority);
    file.position(1, file.kLeafPriority);
    ASSERT_TRUE(file.lock(1));
    file.position(2, file.kLeafPriority);
    // The three buffers hold 4, 1 and 2. Block 4 is an index block and 1 is locked, so 2 has to
    // go. unlock() shows this, as it returns whether a block is buffered, even for 4, which was
    // never locked.
    file.position(3, file.kLeafPriority);
    EXPECT_FALSE(file.unlock(2));
    EXPECT_TRUE(file.unlock(4));
    EXPECT_TRUE(file.unlock(1));

    // Block 5 gets a buffer, but must give it up again when 2 comes in, though it is the newest:
    // duplicate blocks go before leaves, and 3 stays.
    file.position(5, file.kDuplicatePriority);
    char kind = 0;
    EXPECT_TRUE(file.get(2, &kind, 1, file.kLeafPriority));
    EXPECT_EQ(kind, 12);
    EXPECT_FALSE(file.unlock(5));
    EXPECT_TRUE(file.unlock(3));
}

TEST(KeyedFileBuffer, AppendsBlocksAndNotesThemInTheHeader) {
    const std::string path = support::sandboxPath("new.ki");
    ASSERT_TRUE(keyed_file::create(path));
    std::string expected = bytes({1, 0, 0, 4}) + std::string(1020, '\0');
    expected[16] = expected[18] = 1;
    expected[30] = 100;
    EXPECT_EQ(support::readFile(path), expected);

    C_file_buffer file;
    ASSERT_TRUE(file.openFile(path, FILE_READWRITE, 2, false));
    // A block number of 0 makes put() append a block and store its number here.
    BlockNumber block = 0;
    EXPECT_TRUE(file.put(block, "abc"));
    EXPECT_EQ(block, 1);
    EXPECT_EQ(file.get_new_block(BlockKind::Duplicate), 2);
    // Offsets 12 and 18 both become 2, the number of the new duplicate block, now the last in the
    // file. `\15` is octal for 13, the kind of a duplicate block; zeros fill up both blocks.
    expected[12] = expected[18] = 2;
    expected += "abc" + std::string(1021, '\0') + "\15" + std::string(1023, '\0');
    EXPECT_EQ(support::readFile(path), expected);
}

}  // namespace
