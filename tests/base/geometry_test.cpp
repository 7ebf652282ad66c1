/*
 * Checks rectangles, written as two horizontal and then two vertical edges, and colours packed
 * into one number.
 */
#include "base/geometry/geometry.h"

#include <gtest/gtest.h>

#include <sstream>

#include "base/geometry/rgbcolor.h"

namespace {

constexpr GUIRect kSquare{0, 10, 0, 10};

TEST(GUIRect, IntersectsAndJoins) {
    // Reversed edges are put in order, {5, 2, 5, 2} to {2, 5, 2, 5}. Rectangles that share just an
    // edge still overlap, with a common part of no width, while a gap of one gives the unset
    // rectangle.
    const struct {
        GUIRect other, common, around;
    } cases[] = {
        {{5, 20, -5, 5}, {5, 10, 0, 5}, {0, 20, -5, 10}},     {{5, 2, 5, 2}, {2, 5, 2, 5}, kSquare},
        {{10, 20, 0, 10}, {10, 10, 0, 10}, {0, 20, 0, 10}},   {{11, 20, 0, 10}, {}, {0, 20, 0, 10}},
        {{}, {}, {GUIRect::kUnset, 10, GUIRect::kUnset, 10}},
    };
    for (const auto& [other, common, around] : cases) {
        EXPECT_EQ(GUIRect(kSquare).intersection(other), common);
        EXPECT_EQ(other.getIntersection(kSquare), common);
        EXPECT_EQ(kSquare.isOver(other), common != GUIRect());
        EXPECT_EQ(GUIRect(other).join(kSquare), around);
    }
}

TEST(GUIRect, ExcludesItsFarEdgesOnlyForPoints) {
    EXPECT_TRUE(kSquare.isInside(GUIPoint{0, 0}));
    EXPECT_FALSE(kSquare.isInside(GUIPoint{10, 0}));
    EXPECT_TRUE(kSquare.isInside(kSquare));
    EXPECT_FALSE(kSquare.isInside(GUIRect{0, 10, 0, 11}));
}

TEST(GUIRect, MovesWithoutChangingSize) {
    EXPECT_EQ((GUIRect{10, 30, 20, 25}.setPos({0, 1})), (GUIRect{0, 20, 1, 6}));
    EXPECT_EQ(GUIRect().setPos({3, 4}), (GUIRect{3, 3, 4, 4}));
}

TEST(RgbColor, UnpacksRedFromTheLowestByte) {
    std::ostringstream text;
    // The top byte FF is ignored: 0x99, 0x66 and 0x33 give 153, 102 and 51, and inverting takes
    // each from 255.
    text << RgbColor(0xFF336699) << RgbColor(0x336699).getInvert();
    EXPECT_EQ(text.str(), "(153,102,51)(102,153,204)");
}

}  // namespace
