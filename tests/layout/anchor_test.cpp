/*
 * Tests how links and notes, given as text records, are placed into a parsed document and kept as
 * anchors. The break tests merge records with the events of a scripted parser and write the result
 * as one string, in which each break stands where it took effect. The remaining tests work on the
 * records and anchors directly: how a record becomes an anchor, how a list orders and finds
 * anchors, and how a generator closes what was started.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/anchors/anchorgenerator.h"
#include "layout/anchors/anchortypemap.h"
#include "layout/anchors/breakposition.h"
#include "markup/events/contentsevent.h"
#include "markup/events/documentparser.h"

namespace {

using testing::ElementsAre;

/// Text at 3 and 13, and a tag that reaches from 15 to 20, where the last text is.
struct ScriptedParser : DocumentParser {
    // Nearly every character spells its own offset, counting on with letters after 9: "a" is at 10
    // and "e" at 14. A trace therefore shows directly where a break fell.
    ScriptedParser() {
        addEvent(std::make_unique<ContentsEvent>(3, "3456789abc"));
        addEvent(std::make_unique<ContentsEvent>(13, "de"));
        addEvent(std::make_unique<TagEvent>(15, "T"));
        addEvent(std::make_unique<ContentsEvent>(20, "z"));
    }

    // Offsets here are plain numbers, so the distance is a difference. The normalizing methods
    // below are stubs that these tests do not depend on.
    int convertToRelOffset(int from, int to) override { return to - from; }
    std::string normalizeDBPosition(std::string_view) override { return {}; }
    std::string normalizePosition(std::string_view) override { return {}; }
    std::string normalizeDBRequest(std::string_view) override { return {}; }
};

/// A break shows as "(" for a start, ")" for an end, "#" for an inline object or "_" for the
/// background, followed by its record's "Id=".
std::string describe(const EventBase& event) {
    if (event.getType() == EventType::Contents)
        return static_cast<const ContentsEvent&>(event).text();
    if (event.getType() == EventType::Break) {
        const auto& found = static_cast<const BreakEvent&>(event);
        // The kind serves as an index into the four signs, so their order must follow that of the
        // enumerators.
        return "()#_"[static_cast<int>(found.kind())] +
               found.reference().record().field("Id=").substr();
    }
    std::string tag = "<T";
    for (const TagAttr& attr : static_cast<const TagEvent&>(event).attrs()) {
        tag += ' ' + attr.name + '=' + attr.value;
    }
    return tag + '>';
}

std::string merged(std::string_view records, int base = 0) {
    ExternalReferenceList references;
    references.constructList(records, "");
    BreakPositionList positions;
    positions.rebuild(references, base);

    ScriptedParser parser;
    std::string trace;
    // The list hands out its breaks and the parser's events in one sequence, and a null event ends
    // it.
    while (const EventPtr event = positions.getNextEvent(parser)) {
        trace += describe(*event);
    }
    return trace;
}

TEST(AnchorRecords, EndWithAnEmptyLineAndGetAReferrer) {
    ExternalReferenceList list;
    list.constructList("Old=1\n\n", "");
    list.constructList("A=1\nB=2\n\nC=3\n\nUnfinished=1\n", "here");
    // The second call replaces the first list, so "Old" is gone, and "Unfinished" is dropped for
    // want of an empty line after it.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.findReference("A=1\nB=2\nReferrer=here"), &*list.begin());
    // The stored record has a referrer line by now, so its original text alone no longer finds it.
    EXPECT_EQ(list.findReference("C=3\n"), nullptr);
}

TEST(BreakPositions, EnterTheParseAtTheirOffsets) {
    // Ends are exclusive: "7 0xa" encloses 7, 8 and 9. Without an end the range reaches to the end
    // of the document, without a position it covers everything. A tag cannot be split, so an end
    // at 17 moves behind it to 20, as do both ends of "18 20". Equal ranges nest, with the first
    // record outside. An inline object follows a start at the same offset. Attributes take their
    // value from Dest, or else from Hint. The offset 0xffffffff acts as one before the text.
    const char* const cases[][2] = {
        {"Position=7 0xa\n\n", "3456(789)abcde<T>z"},
        {"Position=3 13\n\n", "(3456789abc)de<T>z"},
        {"Position=15 17\n\n", "3456789abcde(<T>)z"},
        {"Hint=whole\n\n", "(3456789abcde<T>z)"},
        {"Position=5\n\n", "34(56789abcde<T>z)"},
        {"Id=A\nPosition=5 9\n\nId=B\nPosition=5 9\n\n", "34(A(B5678)B)A9abcde<T>z"},
        {"LinkType=Inline\nPosition=5\n\nPosition=5 6\n\n", "34(#5)6789abcde<T>z"},
        {"LinkType=Background\nPosition=99\n\n", "3456789abcde<T>z_"},
        {"LinkType=intag\nPosition=16\nTagAttr=B\nTagAttr=A\nHint=h\nDest=x\n\n"
         "LinkType=intag\nPosition=17\nTagAttr=C\nHint=h\n\nPosition=18 20\n\n",
         "3456789abcde<T A=x B=x C=h>()z"},
        // Positions before the first event must not hold up the others.
        {"Id=A\nPosition=0xffffffff 2\n\nId=B\nPosition=4 5\n\n", "(A)A3(B4)B56789abcde<T>z"},
    };
    for (const auto& [records, trace] : cases) {
        EXPECT_EQ(merged(records), trace) << records;
    }
    // The base is added to the offsets: 1 and 2 become 6 and 7.
    EXPECT_EQ(merged("Position=1 2\n\n", 5), "345(6)789abcde<T>z");
}

TEST(AtomAnchor, IsMadeFromARecord) {
    AnchorTypeMap types;
    types.addAnchorType("Bookmark", 2);
    // Gives start, end and type, or an empty vector if no anchor is made.
    const auto convert = [&](std::string_view text, const AnchorTypeMap* map) {
        const auto anchor = AtomAnchor::convertFromRef(ExternalReference(text), map);
        if (!anchor) return std::vector<int>();
        return std::vector{anchor->range().start.offset(), anchor->range().end.offset(),
                           anchor->type()};
    };

    // Type names match in any case, and the end may be hexadecimal.
    EXPECT_THAT(convert("Position=5 0x9\nLinkType=bookMARK\n", &types), ElementsAre(5, 9, 2));
    // A letter before the number is skipped, and the state "seen" adds 32 to the type: 2 + 32 =
    // 34. Without a map the type counts as 0, which leaves 32.
    EXPECT_THAT(convert("Position=N5 9\nLinkType=bookmark\nState=seen", &types),
                ElementsAre(5, 9, 34));
    EXPECT_THAT(convert("Position=5 9\nLinkType=bookmark\nState=seen", nullptr),
                ElementsAre(5, 9, 32));
    // An unknown type gives 0, and "Seen" with a capital does not count as the state. A record
    // without a position covers the widest range, but one with a start and no end, as below, makes
    // no anchor.
    EXPECT_THAT(convert("LinkType=other\nState=Seen", &types), ElementsAre(0, 0x7FFFFFF, 0));
    EXPECT_THAT(convert("Position=5\n", &types), ElementsAre());
}

TEST(AtomAnchorList, FindsAnchorsByRangePositionAndText) {
    AtomAnchorList list;
    EXPECT_EQ(list.findAnchor(AtomRange{1, 2}, true), nullptr);

    const ExternalReference plain("Hint=plain");
    const ExternalReference special("Hint=special");
    // These pointers are compared after further additions and a removal, so the list must not move
    // its anchors.
    const AtomAnchor* last = list.add({{40, 50}, special, 0});
    const AtomAnchor* wide = list.add({{10, 30}, plain, 0});
    const AtomAnchor* older = list.add({{10, 20}, plain, 0});
    const AtomAnchor* first = list.add({{10, 20}, plain, 0});

    // The order goes by the end of the range, and of equal ranges the one added last comes first:
    // first, older, wide, last. So 22 to 25 lies between older, ending at 20, and wide, ending at
    // 30. The search wraps around at both ends, and a reversed range such as 20 to 10 is put right
    // first.
    const std::tuple<AtomRange, const AtomAnchor*, const AtomAnchor*> steps[] = {
        {{20, 10}, last, wide}, {{40, 50}, wide, first}, {{22, 25}, older, wide},
        {{1, 2}, last, first},  {{60, 60}, last, first},
    };
    for (const auto& [range, previous, next] : steps) {
        EXPECT_EQ(list.findAnchor(range, false), previous) << range.start.offset();
        EXPECT_EQ(list.findAnchor(range, true), next) << range.start.offset();
    }

    // An anchor includes its end, so 20 still belongs to the range 10 to 20, while 21 is left to
    // the wider one.
    EXPECT_EQ(list.findAnchor(AtomPosition(20)), first);
    EXPECT_EQ(list.findAnchor(AtomPosition(21)), wide);
    EXPECT_EQ(list.findAnchor(AtomPosition(31)), nullptr);
    EXPECT_EQ(list.findAnchor("pecia"), last);
    EXPECT_EQ(list.findAnchor(""), nullptr);
    // Touching is enough: one anchor ends at 30 and the other starts at 40.
    EXPECT_THAT(list.recordsIn(30, 40), ElementsAre("Hint=plain", "Hint=special"));

    list.remove(*older);
    EXPECT_EQ(&*list.begin(), first);
    EXPECT_EQ(list.count(), 3);
}

TEST(AnchorGenerator, ClosesOverlappingAnchorsAndFragments) {
    AtomAnchorList anchors;
    ExternalReferenceList references;
    AnchorGenerator generator(anchors, references);
    const ExternalReference* outer = &references.add(ExternalReference("outer"));
    const ExternalReference* inner = generator.addExternalReference("inner");

    EXPECT_EQ(generator.startAnchor(1, nullptr), nullptr);
    generator.startAnchor(8, outer);
    generator.startAnchor(5, inner);
    // Closes the anchor started last, not the one that lies furthest back in the text.
    EXPECT_EQ(&generator.endLastAnchor(12)->reference(), inner);
    generator.endAnchor(20, outer);
    // The anchor is already closed, so there is nothing left to end.
    EXPECT_EQ(generator.endAnchor(30, outer), nullptr);
    EXPECT_EQ(anchors.begin()->range(), (AtomRange{5, 12}));
    EXPECT_EQ(std::next(anchors.begin())->range(), (AtomRange{8, 20}));

    generator.startFragment(3, "TOP");
    EXPECT_EQ(generator.endFragment(4, "other"), nullptr);
    // Fragment names match in any case; another name ends nothing and leaves the fragment open.
    generator.endFragment(6, "Top");
    EXPECT_EQ(*generator.findFragment("top"), (AtomRange{3, 6}));

    generator.reset();
    EXPECT_EQ(anchors.count(), 0);
    EXPECT_EQ(generator.findFragment("top"), nullptr);
    // A reset takes back the reference that was added through the generator, but keeps the one the
    // caller had put into the list.
    EXPECT_EQ(generator.findExternalReference("inner"), nullptr);
    EXPECT_EQ(generator.findExternalReference("outer"), outer);
}

}  // namespace
