#include "personal/annotations/textalignment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    for (int count = 0; count < times; ++count)
        text += piece;
    return text;
}

TEST(TextAlignment, CarriesPlacesOverToTheSameWords) {
    // Too long for a table of every pair of words, and changed at both ends.
    const std::string filler = repeated("wort ", 3000);
    const std::string longText = "Anfang " + filler + "gelb " + filler + "Ende";
    const struct {
        std::string before;
        int start, end;
        std::string after;
        std::string lit;  // what the moved place holds
    } cases[] = {
        // Part of a word that stays.
        {"Anfang gelb Ende", 8, 10, "Neu Anfang gelb Ende", "el"},
        // Ends inside characters of two bytes come out at their edges, also when the word changes.
        {"a \xA4\xB9\xA4\xBA b", 3, 5, "x a \xA4\xB9\xA4\xBA b", "\xA4\xB9\xA4\xBA"},
        {"a \xA4\xB9\xA4\xBA b", 3, 5, "a \xA4\xB9\xA4\xBA\xA4\xBB b", "\xA4\xB9\xA4\xBA\xA4\xBB"},
        // A caret inside a character, or among words that all changed, stays a caret.
        {"a \xA4\xB9 b", 3, 3, "x a \xA4\xB9 b", ""},
        {"a gelb b", 4, 4, "a rot b", ""},
        {"", 0, 0, "abc", ""},
        {"abc def", 4, 7, "", ""},
        {longText, static_cast<int>(longText.find("gelb")),
         static_cast<int>(longText.find("gelb")) + 4, "Neu " + longText + " gut", "gelb"},
    };
    for (const auto& [before, start, end, after, lit] : cases) {
        const TextAlignment change(before, after);
        const auto [movedStart, movedEnd] = change.moved(start, end);
        ASSERT_LE(0, movedStart) << after.substr(0, 40);
        ASSERT_LE(movedStart, movedEnd) << after.substr(0, 40);
        ASSERT_LE(movedEnd, std::ssize(after)) << after.substr(0, 40);
        EXPECT_EQ(after.substr(movedStart, movedEnd - movedStart), lit) << after.substr(0, 40);
    }
}

}  // namespace
