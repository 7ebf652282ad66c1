/*
 * Checks the small helpers for Latin-1 literals, ASCII-only case handling and the conversion
 * between numbers and text.
 */
#include <gtest/gtest.h>

#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "base/util/numbers.h"

TEST(Latin1, RecodesALiteral) {
    EXPECT_STREQ("Tür © ÿ"_l1, "T\xFCr \xA9 \xFF");
    EXPECT_EQ(U'ß'_l1, 0xDF);
}

TEST(Ascii, LeavesUmlautsAloneAndSortsThemLast) {
    EXPECT_EQ(ascii::uppered("tür"_l1), "TüR"_l1);
    // Bytes compare as unsigned, otherwise ä would be negative and sort before Z.
    EXPECT_GT(ascii::compareIgnoringCase("ä"_l1, "Z"), 0);
    EXPECT_LT(ascii::compareIgnoringCase("AB", "abc"), 0);
    EXPECT_FALSE(ascii::endsWithIgnoringCase("d", ".LD"));
}

TEST(Numbers, TakesAnIntegerAndLeavesTheRest) {
    const struct {
        std::string_view text;
        int base;
        std::optional<std::int32_t> value;
        std::string_view rest;
    } cases[] = {
        {" -12x", 10, -12, "x"},       {"0xffffffff@A", 16, -1, "@A"}, {"010", kDetectBase, 8, ""},
        {"0xg", kDetectBase, 0, "xg"}, {" -", 10, std::nullopt, " -"},
    };
    // The binding is a copy because takeInt moves text past the number. If there is none, even the
    // leading blank stays, as with " -". 0xffffffff wraps to -1.
    for (auto [text, base, value, rest] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(takeInt(text, base), value);
        EXPECT_EQ(text, rest);
    }
}

TEST(Numbers, WritesIdsInEightDigitsAndFractionsWithAPoint) {
    EXPECT_EQ(hexId(-2), "0xfffffffe");
    EXPECT_EQ(upperHexId(0xab), "0x000000AB");
    // The number ends at the comma; only the point separates decimals.
    EXPECT_EQ(fixedPoint(leadingDouble(" +1.25,7"), 3), "1.250");
}
