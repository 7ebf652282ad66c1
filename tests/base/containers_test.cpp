/*
 * Checks the linked list against spelled-out words and the hash table against a std::map. The list
 * tests build their lists with listOf, change them and read them back through spelling, which
 * makes expectations of its own while it walks. The hash table gets a repeatable pseudo-random run
 * of insertions and removals, with the map as the reference for each step and for the final walk.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "base/containers/dllist.h"
#include "base/containers/hashtable.h"

namespace {

/// Sorted by its letter, whatever the case.
struct Letter : DLListNode {
    explicit Letter(char letter) : letter(letter) {}
    bool operator<(const DLListNode& other) const override {
        // Setting bit 0x20 makes A (0x41) compare as a (0x61), so neither is less and a sort sees
        // them as equal.
        return (letter | 0x20) < (static_cast<const Letter&>(other).letter | 0x20);
    }
    char letter;
};

GenDLList<Letter> listOf(std::string_view letters) {
    GenDLList<Letter> list;
    for (char letter : letters)
        list.addTail(std::make_unique<Letter>(letter));
    return list;
}

/// Also checks that the count, the indexes and the backward links agree.
std::string spelling(const GenDLList<Letter>& list) {
    std::string letters;
    const Letter* previous = nullptr;
    for (const Letter& node : list) {
        EXPECT_EQ(list[static_cast<int>(letters.size())], &node);
        EXPECT_EQ(list.getPrev(&node), previous);
        previous = &node;
        letters += node.letter;
    }
    EXPECT_EQ(list.getLast(), previous);
    EXPECT_EQ(list.count(), std::ssize(letters));
    return letters;
}

TEST(DLList, InsertsAndRemovesAnywhere) {
    GenDLList<Letter> list = listOf("ce");
    // Places outside the list are clamped: -5 puts the node at the head, and 100 below puts it at
    // the tail.
    list.insertAt(new Letter('a'), -5);
    list.insertAt(new Letter('b'), 1);
    list.insertAt(new Letter('f'), 100);
    list.insertAfter(new Letter('d'), list[2]);
    EXPECT_EQ(spelling(list), "abcdef");
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_EQ(list[6], nullptr);

    EXPECT_EQ(list.takeHead()->letter, 'a');
    EXPECT_EQ(list.takeTail()->letter, 'f');
    list.take(list[1]);
    EXPECT_EQ(spelling(list), "bde");

    list.free();
    EXPECT_EQ(list.removeHead(), nullptr);
    EXPECT_EQ(list.removeTail(), nullptr);
    EXPECT_EQ(spelling(list), "");
}

TEST(DLList, SortsEqualNodesIntoAFixedOrder) {
    // The sort is not stable: in bBca the b comes before the B, yet aBbc is expected. The order
    // among equals is pinned too, so another algorithm could sort correctly and still fail here.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},       {"cab", "abc"},   {"aAbB", "aAbB"}, {"baA", "aAb"},
        {"bBa", "abB"}, {"aAcb", "aAbc"}, {"bBca", "aBbc"}, {"qwertzuiopasdfg", "adefgiopqrstuwz"}};
    for (const auto& [letters, sorted] : cases) {
        GenDLList<Letter> list = listOf(letters);
        list.sort();
        EXPECT_EQ(spelling(list), sorted);
    }
}

TEST(HashTable, AgreesWithAMap) {
    StringHashTable<int> table(7);
    std::map<std::string, int> judge;
    std::mt19937 random(1);
    for (int step = 0; step < 2000; ++step) {
        const std::string key = "schl\xFCssel" + std::to_string(random() % 60);
        EXPECT_EQ(table.find(key) != nullptr, judge.contains(key));
        if (random() % 3 == 0) {
            EXPECT_EQ(table.removeEntry(key) != nullptr, judge.erase(key) == 1);
        } else {
            // A key that is already there must take the new value, or the walk below would differ
            // from the map.
            table.insertEntry(key, judge[key] = step);
        }
    }

    std::map<std::string, int> walked;
    for (auto* entry = table.first(); entry; entry = table.next(entry)) {
        EXPECT_TRUE(walked.emplace(entry->key, entry->value).second);
    }
    EXPECT_EQ(walked, judge);
    EXPECT_EQ(table.count(), std::ssize(judge));
    table.free();
    EXPECT_EQ(table.first(), nullptr);
}

TEST(HashTable, HashesSignedBytes) {
    EXPECT_EQ(elfHash("ntf", elfHash("pri")), 0x077905A6u);
    // As a signed char the byte adds -1, which makes the hash 0xFFFFFFFF. Its top four bits, moved
    // down by 24, flip 0xF0 and are then cleared, leaving 0x0FFFFF0F; an unsigned byte would give
    // 0xFF.
    EXPECT_EQ(elfHash("\xFF"), 0x0FFFFF0Fu);
}

}  // namespace
