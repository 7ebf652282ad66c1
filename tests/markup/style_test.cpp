#include <gtest/gtest.h>

#include "markup/style/builtinstyles.h"
#include "markup/style/fonts.h"
#include "markup/style/stylesheet.h"
#include "markup/style/styletreegenerator.h"
#include "support/fixedcanvas.h"

namespace {

using N = NumberAttr;

TEST(StyleAttrs, NumbersAndScalesResolveAgainstTheParent) {
    struct Case {
        N own, parent, number, scale;
    };
    const Case cases[] = {
        {N::UNDEFINED, N::relative(7), N::absolute(7), N::relative(7)},
        {N::UNDEFINED, N::percent(7), N::percent(7), N::percent(7)},
        {N::absolute(120), N::percent(85), N::absolute(120), N::percent(120)},
        {N::relative(-300), N::absolute(300), N::absolute(0), N::relative(0)},
        {N::percent(85), N::absolute(121), N::percent(103), N::percent(103)},
        {N::percent(50), N::absolute(-301), N::percent(-150), N::percent(-150)},
        {N::percent(INT_MAX), N::absolute(500), N::percent(INT_MAX), N::percent(INT_MAX)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        StyleAttrs own;
        StyleAttrs parent;
        own.scale = own.lineSpace = c.own;
        parent.scale = parent.lineSpace = c.parent;
        own.combineWithAttrs(parent);
        EXPECT_EQ(own.lineSpace, c.number);
        EXPECT_EQ(own.scale, c.scale);
    }
}

TEST(StyleAttrs, AllPairsOfFlagStatesCombine) {
    using enum FlagState;
    const FlagState states[] = {False, True, Unset, Toggle};
    const FlagState expected[4][4] = {{False, False, False, False},
                                      {True, True, True, True},
                                      {False, True, Unset, Toggle},
                                      {True, False, Unset, False}};
    for (int own = 0; own < 4; ++own) {
        for (int parent = 0; parent < 4; ++parent) {
            BitField8Attr flags;
            BitField8Attr outer;
            flags.set(BitField8Attr::kSuperscript, states[own]);
            outer.set(BitField8Attr::kSuperscript, states[parent]);
            flags.combineWith(outer);

            const FlagState result = expected[own][parent];
            EXPECT_EQ(flags.state(BitField8Attr::kSuperscript), result) << own << parent;
            EXPECT_EQ(flags.mask(), result == True || result == Toggle ? 0x80 : 0);
            EXPECT_EQ(combineFlag(states[own], states[parent]), result);
        }
    }
}

TEST(StyleAttrs, InnerAnchorsBecomeLayersOfTheOutermost) {
    AnchorLayerAttr outer;
    AnchorLayerAttr inner;
    AnchorLayerAttr innermost;
    outer.anchorType = 5;
    inner.anchorType = 3;
    innermost.anchorType = 40;
    inner.combineWith(outer);
    innermost.combineWith(inner);

    EXPECT_EQ(innermost.anchorType, 5);
    EXPECT_EQ(innermost.present.mask(), 1u << 3 | 1u << 8);
    EXPECT_EQ(innermost.high.mask(), 1u << 8);
    EXPECT_EQ(innermost.layerCount(), 2);
    EXPECT_EQ(innermost.drawnLayers(), 3);
}

TEST(StyleDefinitionList, ALaterStyleHidesAnEarlierOneWithoutDestroyingIt) {
    StyleDefinitionList list;
    const StyleAttrs complete(StyleAttrs::StyleType::Complete);
    list.addStyleDef("A", StyleAttrs());
    const AtomStyle* first = list.getStyle("A");
    list.addStyleDef("A", complete);

    EXPECT_EQ(list.getStyle("a"), nullptr);
    EXPECT_EQ(list.getStyle("A")->left, N::absolute(0));
    list.replaceAttrs("A", first);
    EXPECT_EQ(list.getStyle("A")->left, N::UNDEFINED);

    EXPECT_TRUE(list.removeStyleDef("A"));
    EXPECT_FALSE(list.removeStyleDef("A"));
    EXPECT_EQ(list.count(), 1u);
    EXPECT_EQ(first->name(), "A");
}

class Styles : public testing::Test {
protected:
    Styles() {
        utfStyleInit(sheet.styles());
        tree.reset(&base);
    }

    StyleTree* start(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            tree.activateStyle(sheet.getStyle(name));
        }
        return tree.current();
    }

    StyleSheet sheet;
    AtomStyle base{"BasisStyle", StyleAttrs(StyleAttrs::StyleType::Complete)};
    StyleTreeGenerator tree;
};

TEST_F(Styles, BuiltInStylesNest) {
    EXPECT_EQ(sheet.styles().count(), 144u);
    EXPECT_NE(sheet.getStyle("ListboxItem100"), nullptr);
    EXPECT_EQ(sheet.getStyle("ListboxItem3"), nullptr);

    const StyleTree* node = start({"UTF", "EK", "B", "SmallSize", "Font3", "Sup"});
    EXPECT_EQ(node->attrs().left, N::absolute(300));
    EXPECT_EQ(node->attrs().firstLeft, N::absolute(-300));
    EXPECT_EQ(node->attrs().before.value, 50);
    EXPECT_EQ(node->attrs().alignment, (AtomAlignment{HAlignType::Left, VAlignType::Base,
                                                      FillType::Standard, FillType::No}));
    EXPECT_EQ(node->guiStyle().drawStyle, 23);
    EXPECT_EQ(node->guiStyle().displayFlags, 0x81);
    EXPECT_EQ(node->guiStyle().scale, 85);
    EXPECT_EQ(node->guiStyle().color, GUIColor(0, 0, 100));

    node = start({"Important"});
    EXPECT_EQ(node->guiStyle().displayFlags, 0x80);
    EXPECT_EQ(node->guiStyle().color, GUIColor(255, 0, 0));
}

TEST_F(Styles, ColorStylesAreMadeOnce) {
    const AtomStyle* style = sheet.getStyle(1, 35, 69, 50);
    EXPECT_EQ(style->name(), "vorbelColor_01234550");
    EXPECT_EQ(sheet.getStyle(1, 35, 69, 50), style);

    start({"B", "MediaText"});
    const GUIStyle& drawn = tree.activateStyle(style)->guiStyle();
    EXPECT_EQ(drawn.scale, 35);
    EXPECT_EQ(drawn.color, GUIColor(1, 35, 69));
}

TEST_F(Styles, TheCanvasCanTellEveryFontByItsDrawStyle) {
    for (int font = -kMaxFont; font <= kMaxFont; ++font) {
        if (font == kBaseFont) continue;
        const StyleTree* node = tree.root()->addStyle(sheet.getFontStyle(font));
        EXPECT_EQ(fontOfDrawStyle(node->guiStyle().drawStyle), font);
    }
    EXPECT_EQ(fontOfDrawStyle(start({"ScreenTitle"})->guiStyle().drawStyle), kBaseFont);
    for (const char* name : {"Font0", "Font65", "Font07", "Font7x", "Font"}) {
        EXPECT_FALSE(fontOfStyleName(name)) << name;
    }
}

TEST_F(Styles, EndingAnOuterStyleNestsTheInnerOnesAnew) {
    StyleTree* boldUnderlined = start({"B", "U"});
    tree.returnToRoot();
    StyleTree* all = start({"B", "I", "U"});

    bool changed = false;
    EXPECT_EQ(all->removeStyle(sheet.getStyle("I"), &changed), boldUnderlined);
    EXPECT_TRUE(changed);
    EXPECT_EQ(all->removeStyle(sheet.getStyle("U"), &changed), all->parent());
    EXPECT_FALSE(changed);
    EXPECT_EQ(all->removeStyle(sheet.getStyle("Red")), all);
    EXPECT_EQ(all->removeStyle(&base), all);
}

TEST_F(Styles, NestingIsBoundedAndLeavesRoomForAnchors) {
    for (int i = 0; i < 100'000; ++i) {
        start({"B"});
    }
    StyleTree* node = tree.current();
    EXPECT_EQ(node->depth(), StyleTreeGenerator::kMaxNesting);

    while (StyleTree* deeper = node->addStyle(sheet.getStyle("U"))) {
        node = deeper;
    }
    EXPECT_EQ(node->depth(), StyleTree::kMaxDepth);
}

TEST_F(Styles, RecombiningTakesUpNewDefinitionsAndMeasuresAgain) {
    struct ZoomingCanvas : FixedCanvas {
        GUIRect getSpaceRect(int, const GUIStyle&) override { return {0, blank, 0, 1}; }
        int blank = 5;
    } canvas;
    StyleTree* root = tree.root();
    StyleTree* leaf = start({"Important", "U"});
    root->getSpaceRect(canvas);
    leaf->getSpaceRect(canvas);

    canvas.blank = 9;
    sheet.styles().replaceAttrs("Important", sheet.getStyle("BrightUp"));
    EXPECT_EQ(root->getSpaceRect(canvas).right, 5);

    root->recombineAll();
    EXPECT_EQ(root->getSpaceRect(canvas).right, 9);
    EXPECT_EQ(leaf->getSpaceRect(canvas).right, 9);
    EXPECT_EQ(leaf->guiStyle().displayFlags, 0x03);
    EXPECT_EQ(leaf->guiStyle().color, GUIColor());
}

}  // namespace
