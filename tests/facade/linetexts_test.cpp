#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "facade/headwords/headwordsource.h"

namespace {

/// A store beside copies of what it was given.
struct Store {
    std::unique_ptr<LineTexts> texts = std::make_unique<LineTexts>();
    std::vector<std::pair<std::string, std::string_view>> kept;

    void keep(std::string text) {
        const std::string_view copy = texts->keep(text);
        kept.emplace_back(std::move(text), copy);
    }
    void expectWhole() const {
        for (const auto& [text, copy] : kept)
            ASSERT_EQ(copy, text) << text.size();
    }
};

std::string textOf(std::size_t size, std::mt19937& random) {
    std::string text(size, '\0');
    for (char& byte : text)
        byte = static_cast<char>(random());
    return text;
}

// Sources read beside each other and are dropped in any order, taking up the blocks that others
// gave back: every copy stays whole while its store lives, whatever its size.
TEST(LineTexts, KeepEveryTextWholeWhileTheirStoreLives) {
    // Around the room in the store itself and in a block, and beyond a block.
    constexpr std::array<std::size_t, 14> kSizes = {0,    1,    8,    60,   191,  192,  193,
                                                    2000, 4079, 4080, 4081, 4096, 9000, 70000};
    std::mt19937 random(11);
    std::array<Store, 4> stores;
    for (int step = 0; step < 3000; ++step) {
        Store& store = stores[random() % stores.size()];
        if (random() % 40 == 0) {
            store.expectWhole();
            store = Store();
            continue;
        }
        const std::size_t size = kSizes[random() % kSizes.size()];
        store.keep(textOf(random() % 4 == 0 ? size : size % 97, random));
    }
    for (const Store& store : stores)
        store.expectWhole();
}

// A store may outlive the spare blocks of its thread, or end on another thread than its own.
TEST(LineTexts, OutliveTheSpareBlocksOfTheirThread) {
    std::mt19937 random(13);
    Store moved;
    std::thread([&] {
        thread_local Store last;
        for (int text = 0; text < 20; ++text)
            last.keep(textOf(3000, random));
        {
            Store dropped;
            for (int text = 0; text < 20; ++text)
                dropped.keep(textOf(3000, random));
        }
        for (int text = 0; text < 20; ++text)
            moved.keep(textOf(3000, random));
        last.expectWhole();
    }).join();
    moved.expectWhole();
}

/// Keeps a text in a store on the stack, as where a single line is looked up.
[[gnu::noinline]] std::size_t keepOnTheStack(const std::string& text) {
    LineTexts texts;
    return texts.keep(text).size();
}

/// Writes over the stack below the caller, as the calls that come next use it.
[[gnu::noinline]] char writeOverTheStack() {
    std::array<char, 1 << 16> room;
    std::memset(room.data(), 1, room.size());
    return room[room.size() / 2];
}

// Under the address sanitizer, the room of a store that lived on the stack is free for the calls
// after it, which may find their own variables there.
TEST(LineTexts, LeaveTheStackAsTheyFoundIt) {
    EXPECT_EQ(keepOnTheStack("headword"), 8u);
    EXPECT_EQ(writeOverTheStack(), 1);
}

}  // namespace
