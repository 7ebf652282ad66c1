/*
 * Tests a horizontal rule and a piece of generated text as atoms of their own, outside any page.
 * Both are given a room to fit into, then measured, and then drawn on the fixture's canvas, which
 * records the calls. The fixture's page lends its text buffer to the generated words.
 */
#include "handbuiltpage.h"
#include "layout/atoms/extent.h"
#include "layout/atoms/horizontalruleatom.h"
#include "layout/lists/artificalatom.h"

namespace {

using Rule = HandBuiltPage;
using GeneratedText = HandBuiltPage;

TEST_F(Rule, TakesItsWidthFromTheLine) {
    const struct {
        // A limit of 0 sets none. Without a limit, or with one beyond the room, the rule stays a
        // pixel narrower than the room, so 400 gives 399. An unbounded room gives 2 and a negative
        // one 0.
        int limit, room, width;
    } cases[] = {
        {0, 400, 399}, {100, 400, 100}, {500, 400, 399}, {0, kUnboundedExtent, 2}, {0, -5, 0}};
    for (const auto& [limit, room, width] : cases) {
        HorizontalRuleAtom rule(0, &plain, limit);
        AtomBase& atom = rule;
        EXPECT_EQ(atom.getBreakPos(canvas, {0, room, 0, 1}).fit, Fit::Fits);
        EXPECT_EQ(atom.getDrawRectangle(canvas), (GUIRect{0, width, 0, 3}));

        canvas.clear();
        // The empty clip does not hold the rule back.
        atom.draw(canvas, {10, 20}, kZeroRect);
        ASSERT_EQ(canvas.lines.size(), 4u);
        EXPECT_EQ(canvas.lines[0].from, (GUIPoint{10, 20}));
        EXPECT_EQ(canvas.lines[3].from, (GUIPoint{10 + width, 22}));
    }
}

TEST_F(GeneratedText, IsOnePieceWhateverPositionsItsWordsHave) {
    ArtificalAtom counter(700, &plain);
    // Starts and ends at 700, so the piece takes up one place in the text, whatever positions its
    // words carry.
    counter.setFinished(700);
    EXPECT_EQ(counter.getSpace(Margin::Left, canvas), 0);
    EXPECT_EQ(counter.getSpace(Margin::Right, canvas), 0);
    EXPECT_EQ(counter.getDrawRectangle(canvas), kZeroRect);

    for (const auto& [start, text] : {std::pair{0, "12"}, {1000, "b "}}) {
        auto word = std::make_unique<WordAtom>(start);
        word->expandAtom(text, start, DataFormat::Text, &plain, page->buffer());
        word->setFinished(start + 500);
        counter.expandAtom(std::move(word));
    }
    EXPECT_EQ(counter.getSpace(Margin::Right, canvas), 10);
    // "12b" needs 30 pixels, and the blank behind it does not count. At 29 the piece is not split
    // but gives back its own start.
    EXPECT_EQ(counter.getBreakPos(canvas, {0, 30, 0, 20}).fit, Fit::Fits);
    const BreakResult narrow = counter.getBreakPos(canvas, {0, 29, 0, 20});
    EXPECT_EQ(narrow.fit, Fit::TooWide);
    EXPECT_EQ(narrow.position, 700);
    EXPECT_EQ(counter.copy(690, 710)->getTextData(700, 700), "12b ");

    // This range covers 700 and marks both words. The next one covers the second word's own 1000
    // but not 700, and so unmarks nothing.
    counter.addAtomAttrs(SELECTED_OVERLAYATTRS, 690, 710);
    counter.removeAtomAttrs(SELECTED_OVERLAYATTRS, 900, 1100);
    counter.draw(canvas, {5, 0}, {0, 30, -16, 4});
    EXPECT_EQ(canvas.placedTexts(), "12@5,0 b@25,0");
    for (const auto& text : canvas.texts) {
        EXPECT_TRUE(text.style.selected) << text.text;
    }
}

}  // namespace
