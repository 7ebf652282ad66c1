/*
 * Checks the colours, texts and picture that `CanvasGenerator` keeps: what the palette is at the
 * start, how a colour brings its selected variant along, and what a reset leaves.
 */
#include "view/drawing/canvasgenerator.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasGenerator, StartsWithTheDefaultPalette) {
    const CanvasGenerator canvas(false);
    // -1 is no place in a table and is expected to give the same grey as 160.
    const std::pair<int, GUIColor> cases[] = {
        {80, {128, 128, 128}},  {81, {255, 255, 255}}, {84, {0, 0, 0}},       {8, {191, 0, 0}},
        {38, {0, 191, 191}},    {40, {0, 0, 191}},     {151, {255, 255, 64}}, {152, {0, 0, 0}},
        {160, {127, 127, 127}}, {-1, {127, 127, 127}},
    };
    for (const auto& [index, color] : cases) {
        EXPECT_EQ(canvas.getColor(index), color) << index;
    }
}

TEST(CanvasGenerator, SelectedVariantsAreComplementsAndStayInTheTable) {
    CanvasGenerator canvas;
    const GUIColor unset(1, 2, 3, GUIColor::Kind::None);
    // The variant lies 80 places higher and is 255 minus each part: (1, 2, 3) at 2 gives (254,
    // 253, 252) at 82. For -1 that place would be 79, which has to stay black.
    canvas.setWithSelectedColors(2, unset);
    canvas.setWithSelectedColors(100, GUIColor(4, 5, 6));
    canvas.setWithSelectedColors(-1, GUIColor(7, 8, 9));

    EXPECT_EQ(canvas.getColor(2), unset);
    EXPECT_EQ(canvas.getColor(82), GUIColor(254, 253, 252));
    EXPECT_EQ(canvas.getColor(100), GUIColor(4, 5, 6));
    EXPECT_EQ(canvas.getColor(79), GUIColor(0, 0, 0));
}

TEST(CanvasGenerator, AResetKeepsOnlyThePicture) {
    for (const bool defaultColors : {false, true}) {
        CanvasGenerator canvas(defaultColors);
        canvas.setBackgroundImage(makeRef<GUIImage>());
        // Setting the picture to itself must neither free it nor leave a second reference, hence
        // the count of 1 below.
        canvas.setBackgroundImage(canvas.getBackgroundImage());
        canvas.setColor(CanvasGenerator::kHeadline, GUIColor(1, 1, 1));
        canvas.setInfo("title", "first");
        canvas.setInfo("Title", "second");
        EXPECT_EQ(canvas.getInfo(CanvasGenerator::title), "second");

        canvas.resetCanvasInfo();
        EXPECT_EQ(canvas.getInfo("title"), "");
        EXPECT_EQ(canvas.getColor(CanvasGenerator::kHeadline),
                  defaultColors ? GUIColor(191, 0, 0) : GUIColor());
        EXPECT_EQ(canvas.getBackgroundImage()->refCount(), 1);
    }
}

}  // namespace
