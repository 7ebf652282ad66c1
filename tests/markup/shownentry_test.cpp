#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/markuppage.h"

// From markup to what stands on the canvas.

namespace {

using support::kEntryWithEveryTag;
using support::MarkupPage;
using Margin = AtomBase::Margin;

class ShownEntry : public testing::Test {
protected:
    std::string show(MarkupPage& entry, int width) {
        const GUIRect box = entry.layOut(canvas, width).value();
        canvas.clear();
        entry.page().draw(canvas, {0, 0}, box);
        return canvas.placedTexts();
    }

    GUIRect caretAt(MarkupPage& entry, AtomPosition position) {
        return entry.page().getRangeRectangle(canvas, {position, position}, true).value();
    }

    /// The positions that a caret passes until it can go no further.
    std::vector<int> walk(MarkupPage& entry, AtomPosition position, Margin direction) {
        std::vector<int> passed;
        while (passed.size() < 1000) {
            const auto next = entry.page().createAtomPosition(
                position,
                {.direction = direction, .canvas = &canvas, .caret = caretAt(entry, position)});
            if (!next) return passed;
            position = *next;
            passed.push_back(position.offset());
        }
        ADD_FAILURE() << "the caret never stops";
        return passed;
    }

    /// The characters as last drawn, with their places.
    std::vector<std::tuple<char, int, int>> drawnCharacters() const {
        std::vector<std::tuple<char, int, int>> all;
        for (const auto& [point, text, style] : canvas.texts) {
            for (int i = 0; i < std::ssize(text); ++i) {
                if (text[i] != ' ')
                    all.emplace_back(text[i],
                                     point.x + i * (FixedCanvas::kCharWidth * style.scale / 100),
                                     point.y);
            }
        }
        return all;
    }

    FixedCanvas canvas;
};

std::string marker(int number, int from, int to) {
    return "LinkType=MARKER" + std::to_string(number) + "\nPosition=" + std::to_string(from) + ' ' +
           std::to_string(to) + "\n\n";
}

bool isMarked(MarkupPage& entry, int offset, int number) {
    const std::string name = "Anchor" + std::to_string(anchortype::kFirstMarker + number);
    return entry.stylesAt(offset).find(name) != std::string::npos;
}

TEST_F(ShownEntry, ParagraphsStandAtExactPositions) {
    const char* const cases[][2] = {
        {"aaa bbb ccc dd", "aaa@0,0 bbb@40,0 ccc@0,20 dd@40,20"},
        {"a\\\\b", "a@0,0 b@0,20"},
        {"\\ek aaa bbb ccc ddd", "aaa@0,0 bbb@40,0 ccc@30,20 ddd@70,20"},
        {"x\\F{_Center}\\\\aaa bb ccccc", "x@0,0 aaa@20,20 bb@60,20 ccccc@25,40"},
        {"x\\F{_Right}\\\\aaa bb ccccc", "x@0,0 aaa@40,20 bb@80,20 ccccc@50,40"},
        {"a bbbbbbbbbbbb c", "a@0,0 bbbbbbbbbbbb@0,20 c@0,40"},
    };
    for (const auto& [markup, placed] : cases) {
        MarkupPage entry(markup);
        EXPECT_EQ(show(entry, 100), placed) << markup;
    }
}

TEST_F(ShownEntry, AJustifyingStyleFillsAllLinesButTheLast) {
    MarkupPage entry("");
    StyleAttrs justified;
    justified.alignment.horizontalFill = FillType::Space;
    entry.sheet.styles().addStyleDef("Justified", justified);
    entry.parse("aa bb cc ddd e", "Justified");
    EXPECT_EQ(show(entry, 100), "aa@0,0 bb@40,0 cc@80,0 ddd@0,20 e@40,20");
}

TEST_F(ShownEntry, AnOverWidePictureHasALineOfItsOwn) {
    MarkupPage entry("a \\S{;.Ibild.bmp;O}b");
    EXPECT_EQ(show(entry, 15), "a@0,0 b@0,36");
    EXPECT_EQ(canvas.pictures.at(0).rect, (GUIRect{0, 20, 4, 20}));
}

TEST_F(ShownEntry, ATableWithSpansHasExactBoxesAndFrames) {
    MarkupPage entry(
        "x\\tab \\tcn2\\tln3\\tau\\tcd\\tfl1-3\\tcd\\tcd\\tld\\tfu1-2\\tld\\tld"
        "\\tcc wide\\tcc\\ter\\tcc up\\tcc one\\tcc\\ted\\tcc two\\tcc y");

    // Each cell begins with a blank and has 7 pixels of padding: columns of 44 and 54, rows of 34.
    EXPECT_EQ(show(entry, 300),
              "x@0,0 @24,27 wide@34,27 @7,78 up@17,78 @51,61 one@61,61 @51,95 two@61,95 y@0,122");

    std::vector<GUIRect> lines;
    for (const FixedCanvas::Line& line : canvas.lines) {
        lines.push_back({line.from.x, line.to.x, line.from.y, line.to.y});
    }
    EXPECT_THAT(lines, testing::UnorderedElementsAre(GUIRect{0, 0, 39, 4}, GUIRect{1, 1, 39, 4},
                                                     GUIRect{0, 0, 107, 38}, GUIRect{1, 1, 107, 38},
                                                     GUIRect{1, 100, 4, 4}, GUIRect{1, 100, 5, 5}));
}

TEST_F(ShownEntry, HitTestAndCaretAgreeAllTheWayToTheEnd) {
    MarkupPage entry(kEntryWithEveryTag);
    show(entry, 200);
    const std::vector<int> passed = walk(entry, 0, Margin::Right);
    for (const char* word : {"wichtig", "Hof", "weiter", "breit", "hoch", "eins", "zwei", "Ende"}) {
        const int offset = static_cast<int>(kEntryWithEveryTag.find(word)) + 1;
        EXPECT_THAT(passed, testing::Contains(offset)) << word;

        const GUIRect caret = caretAt(entry, offset);
        EXPECT_EQ(entry.page().hitAt(canvas, {{caret.left, (caret.top + caret.bottom) / 2}}),
                  AtomPosition(offset))
            << word;
    }
    EXPECT_TRUE(std::is_sorted(passed.begin(), passed.end()));
}

TEST_F(ShownEntry, TheCaretGoesDownThroughLinesParagraphsAndRows) {
    const std::string markup =
        "aaa bbb ccc\\\\ddd\\tab \\tcn1\\tln2\\tau\\tcd\\tcd\\tld\\tld\\tcc eee\\tcc fff\\tcc ggg";
    MarkupPage entry(markup);
    show(entry, 100);
    std::string letters;
    for (const int offset : walk(entry, 2, Margin::Bottom)) {
        letters += static_cast<WordAtom&>(entry.leafAt(offset)).text()[0];
    }
    EXPECT_EQ(letters, "cdefg");
}

TEST_F(ShownEntry, OverlappingMarkersStyleExactlyTheirRanges) {
    // Every capital is shown.
    const std::string markup = "HAUS&LT;TOR @4FETT@0 \\s{LINK ZIEL} \\u{UNTEN}\\\\ENDE";
    const auto at = [&](const char* text) { return static_cast<int>(markup.find(text)); };
    const std::pair<int, int> ranges[] = {
        {at("US"), at("TT")}, {at("@4"), at("NK")}, {at("INK"), at("NDE")}, {at("OR"), at("R ")}};

    std::string records;
    for (int number = 0; number < std::ssize(ranges); ++number) {
        records += marker(number, ranges[number].first, ranges[number].second);
    }
    MarkupPage plain(markup);
    MarkupPage marked(markup, {.records = records});
    for (int offset = 0; offset < std::ssize(markup); ++offset) {
        if (!std::isupper(markup[offset])) continue;
        for (int number = 0; number < std::ssize(ranges); ++number) {
            const auto [from, to] = ranges[number];
            EXPECT_EQ(isMarked(marked, offset, number), from <= offset && offset < to)
                << offset << ' ' << number;
        }
    }

    show(plain, 150);
    const auto expected = drawnCharacters();
    show(marked, 150);
    EXPECT_EQ(drawnCharacters(), expected);

    marked.generator.removeAnchorStyles(&marked.page());
    plain.generator.removeAnchorStyles(&plain.page());
    show(marked, 150);
    EXPECT_EQ(drawnCharacters(), expected);
    EXPECT_EQ(marked.page().getTextData(), plain.page().getTextData());
    EXPECT_EQ(marked.layOut(canvas, 1000), plain.layOut(canvas, 1000));
    for (int offset = 0; offset < std::ssize(markup); ++offset) {
        if (!std::isupper(markup[offset])) continue;
        EXPECT_EQ(marked.stylesAt(offset), plain.stylesAt(offset)) << offset;
    }
}

TEST_F(ShownEntry, APointMarksOneCharacterAndASeenMarkerNone) {
    MarkupPage entry("abcde", {.records = marker(0, 2, 2) + "State=seen\n" + marker(1, 0, 5)});
    EXPECT_EQ(entry.stylesAt(1) + '|' + entry.stylesAt(2) + '|' + entry.stylesAt(3), "|Anchor56|");
}

TEST_F(ShownEntry, AMarkerAtAnyOffsetMovesNoCharacter) {
    MarkupPage entry(kEntryWithEveryTag);
    show(entry, 300);
    const auto expected = drawnCharacters();
    const int size = static_cast<int>(kEntryWithEveryTag.size());
    for (int offset = -1; offset <= size; ++offset) {
        entry.references.constructList(marker(0, offset, offset + 3) + marker(1, offset, offset),
                                       "");
        entry.parse(kEntryWithEveryTag);
        show(entry, 300);
        ASSERT_EQ(drawnCharacters(), expected) << offset;
    }
}

TEST_F(ShownEntry, RecordsPlacePicturesAndTheBackground) {
    MarkupPage entry(
        "abcd",
        {.records =
             "LinkType=inline\nPosition=2\nDest=pin\n\nLinkType=background\nObjectID=0x2a\n\n"});
    EXPECT_EQ(entry.outline(), "('ab'#'cd')");
    EXPECT_EQ(entry.images.requests.at(0).name, "0x0000002a");
    EXPECT_EQ(entry.images.requests.at(1).name, "pin");
    EXPECT_NE(entry.generator.canvasGenerator().getBackgroundImage(), nullptr);

    // Wherever a picture lands, the entry can be shown.
    for (int offset = 0; offset <= std::ssize(kEntryWithEveryTag); ++offset) {
        entry.references.constructList(
            "LinkType=inline\nPosition=" + std::to_string(offset) + "\n\n", "");
        entry.parse(kEntryWithEveryTag);
        EXPECT_THAT(show(entry, 300), testing::HasSubstr("E")) << offset;
    }
}

}  // namespace
