/*
 * Drives a Generator by hand, with offsets chosen by the tests instead of a parser. The fixture
 * starts a generation and leaves a paragraph open at 0, so atoms created by a test land inside it.
 * Results are read from three places: the outline of the atom tree, the requests that reached the
 * fake image source, and the external records noted by RecordingGenerator. The last tests go one
 * level up and let events or an EventMapper call the generator.
 */
#include "markup/generator/generator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/format/paragraphinstr.h"
#include "layout/table/tableinfo.h"
#include "markup/actions/anchorevents.h"
#include "markup/actions/textevents.h"
#include "markup/events/contentsevent.h"
#include "support/markuppage.h"
#include "view/images/imgloadercallbacks.h"

namespace {

struct RecordingGenerator : Generator {
    using Generator::Generator;

    // Copies the text before passing it on, because the view need not outlive the call.
    ExternalReference* addExternalReference(std::string_view record) override {
        records.emplace_back(record);
        return Generator::addExternalReference(record);
    }

    std::vector<std::string> records;
};

class Generation : public testing::Test {
protected:
    // The paragraph is kept as a pointer so that tests can still ask for its instructions, styles
    // and end offset after it was closed.
    Generation() {
        utfStyleInit(sheet.styles());
        generator.start(0, &base, &callbacks, 100);
        paragraph = static_cast<ContainerAtom*>(generator.createParagraphAtom(0));
    }

    void text(int offset, std::string_view text) {
        generator.expandAtom(offset, DataFormat::Text, text);
    }

    // The end offset is the start plus the length in bytes: word(4, "e") opens at 4 and closes at
    // 5.
    void word(int offset, std::string_view characters) {
        generator.createWordAtom(offset);
        text(offset, characters);
        generator.closeAtom(offset + characters.size());
    }

    // Closes the picture where it began, so it takes up no offsets and the surrounding atom is the
    // innermost one again.
    void picture(int offset, std::string_view name = "p") {
        generator.createPictureAtom(offset, name, "", false, 0, 0);
        generator.closeAtom(offset);
    }

    // As the expected strings show, parentheses stand for a paragraph, braces for a table,
    // brackets for a cell, quotes for a word and # for a picture.
    std::string outline() { return support::outlineOf(*generator.rootAtom()); }

    struct Callbacks : ImgLoaderCallbacks {
        bool preview() override { return wantsPreview; }
        bool wantsPreview = false;
    } callbacks;

    StyleSheet sheet;
    AtomStyle base{"BasisStyle", StyleAttrs(StyleAttrs::StyleType::Complete)};
    FormatLineList formatLines;
    support::FakeImageSource images;
    ExternalReferenceList references;
    AtomAnchorList anchors;
    // Declared behind the lists and the image source it is built with, so these exist before it
    // and are destroyed after it.
    RecordingGenerator generator{anchors, references, formatLines, images, true};
    ContainerAtom* paragraph = nullptr;
};

TEST_F(Generation, AWordGoesOnBehindThePicturesInsideIt) {
    generator.createWordAtom(0);
    text(0, "ab");
    picture(2);
    picture(2);
    text(2, "cd");
    picture(4);
    // Closing the word yields no atom, closing the paragraph yields the root, and a further close
    // finds nothing left to close. That is also why stop answers -1 below.
    EXPECT_EQ(generator.closeAtom(4), nullptr);
    word(4, "e");
    EXPECT_EQ(generator.closeAtom(5), generator.rootAtom());
    EXPECT_EQ(generator.closeAtom(5), nullptr);

    EXPECT_EQ(outline(), "('ab'##'cd'#'e')");
    EXPECT_EQ(generator.stop(5), -1);
}

TEST_F(Generation, StoppingInsideAContainerNamesTheFirstAtomThatStayedOpen) {
    generator.createParagraphAtom(3);
    generator.createWordAtom(4);
    picture(4);
    generator.closeAtom(5);
    // The answer is 3, where the inner paragraph began: the root at 0 is not named, and the word
    // from 4 was closed already.
    EXPECT_EQ(generator.stop(6), 3);
    EXPECT_EQ(outline(), "((''#' '))");
    EXPECT_EQ(paragraph->getEndOffset(), 6);

    // After stop, creating atoms or instructions is refused until another start. The single image
    // request stems from the picture at 4, so the late one was turned down before it asked for its
    // image.
    EXPECT_EQ(generator.createWordAtom(7), nullptr);
    EXPECT_EQ(generator.createPictureAtom(7, "late", "", false, 0, 0), nullptr);
    EXPECT_EQ(generator.insertBreakLine(7), nullptr);
    EXPECT_FALSE(generator.updateAtomStyle(7));
    EXPECT_EQ(images.requests.size(), 1u);
}

TEST_F(Generation, ABlankIsAppendedOnceAndNotBehindAnInstruction) {
    word(0, "a");
    generator.appendSpaceByWord(1);
    generator.appendSpaceByWord(2);
    word(2, "b");
    generator.insertBreakLine(3);
    generator.appendSpaceByWord(3);
    // The second blank behind a is dropped, and the break line keeps the third from being added to
    // b.
    EXPECT_EQ(outline(), "('a ''b')");
}

TEST_F(Generation, InstructionsGoToTheInnermostAtomThatTakesThem) {
    generator.createTableAtom(0, TableInfo());
    // An open table takes no word directly; a cell has to be opened first.
    EXPECT_EQ(generator.createWordAtom(0), nullptr);
    EXPECT_TRUE(generator.insertTableRow(0));
    generator.createTableItemAtom(0, TableItemInfo());
    generator.createWordAtom(1);

    const TabUseInstr* tab = generator.insertTabUse(1, "t", HAlignType::Right);
    // Word, cell and table are all open inside the paragraph, yet the tab use is passed outwards
    // to it.
    EXPECT_EQ(paragraph->instructions().getInstr(1), tab);
}

TEST_F(Generation, ASubGroupIsOfferedByNameAndKeepsInstructionsFromOuterAtoms) {
    generator.createTableAtom(0, TableInfo());
    generator.createTableItemAtom(0, TableItemInfo());
    generator.createSubGroup(0, kListItemAtom, "Counter");
    generator.createWordAtom(0);
    text(0, "1.");
    EXPECT_EQ(generator.insertBreakLine(1), nullptr);
    // One close is enough to leave the group: the next word goes into the cell, and a break line
    // is accepted again.
    generator.closeAtom(2);

    // A cell has no use for a named atom, but takes the next one as usual.
    word(2, "a");
    EXPECT_NE(generator.insertBreakLine(3), nullptr);
    EXPECT_EQ(outline(), "({['a']})");
}

TEST_F(Generation, ASharedTreeSurvivesTheNextGenerationButItsRequestsDoNot) {
    const StyleTree* bold = generator.activateStyle(sheet.getStyle("B"));
    word(0, "old");
    picture(3);
    generator.stop(4);
    // The tree has to be shared before the next generation starts, because this shared pointer is
    // what keeps it alive.
    const std::shared_ptr<AtomBase> old = generator.shareRootAtom();

    generator.startWithoutDelete(0, &base, 10);
    // The same pointer comes back, so style trees are carried over into the next generation.
    EXPECT_EQ(generator.activateStyle(sheet.getStyle("B")), bold);
    generator.setBackgroundImage("paper", "");
    EXPECT_EQ(support::outlineOf(*old), "('old'#' ')");
    EXPECT_NE(generator.canvasGenerator().getBackgroundImage(), nullptr);

    // This temporary generator dies at the end of the statement, and its request is cancelled with
    // it. By order of creation, request 0 belongs to the old generation, 1 to the running one,
    // which still uses the callbacks given to start, and 2 to the temporary.
    Generator(anchors, references, formatLines, images, true).setBackgroundImage("another's", "");
    EXPECT_TRUE(images.requests[0].cancelled);
    EXPECT_FALSE(images.requests[1].cancelled);
    EXPECT_EQ(images.requests[1].callbacks, &callbacks);
    EXPECT_TRUE(images.requests[2].cancelled);
}

TEST_F(Generation, PreviewsAreAskedForUnderAShorterName) {
    callbacks.wantsPreview = true;
    // The first name loses its leading a and the stretch from .bmp to 1234, but keeps the x behind
    // the digits. Without an id, a name stays as it is.
    const char* cases[][2] = {{"abc/0x1.bmp;id=1234x", "bc/0x1x"}, {"a;id=1", ""}, {"ab", "ab"}};
    for (const auto& [name, preview] : cases) {
        picture(0, name);
        EXPECT_EQ(images.requests.back().name, preview);
    }
}

TEST_F(Generation, AnchorsAndPicturesWriteTheirRecords) {
    AddAnchorEvent(16, 31, false).execute(generator, sheet);
    AddAnchorEvent(1, 2, true).execute(generator, sheet);
    // The constructor takes the sound before the parameters, while describe prints them the other
    // way round.
    EXPECT_TRUE(CreatePictureEvent(3, 9, "a.bmp", "", "T").execute(generator, sheet));
    CreatePictureEvent(10, 19, "b.bmp", "b.wav", "O").execute(generator, sheet);

    // Positions are written as eight hex digits, so 16 and 31 become 0x00000010 and 0x0000001f.
    // The first picture has no sound and thus adds no record; the third record comes from b.wav.
    const std::string link = "ObjectID=-1\nType=Anchor\nLinkType=KelvoAnchor\n";
    EXPECT_THAT(
        generator.records,
        testing::ElementsAre(link + "Position=0x00000010 0x0000001f\n",
                             link + "IsOnlyInfoAnchor=1\nPosition=0x00000001 0x00000002\n",
                             link + "SubType=LinkedSound\nDestTitle=Aussprache\nHint=b.wav\n"));
    EXPECT_EQ(images.requests[0].parameters,
              "ObjectID=-1\nType=Image\nSubType=Inline\nHint=a.bmp\nParams=T\n");
    EXPECT_EQ(paragraph->getActiveStyle(3)->style()->name(), "Middle");
}

TEST_F(Generation, APictureCannotSmuggleLinesIntoItsRecords) {
    // Records consist of lines of the form key=value, so a line feed inside a value would begin a
    // line of its own. The event refuses it in each of its three texts before anything is
    // requested or recorded.
    const char* evil = "O\nDest=/etc/passwd";
    EXPECT_FALSE(CreatePictureEvent(0, 1, evil, "", "").execute(generator, sheet));
    EXPECT_FALSE(CreatePictureEvent(0, 1, "p", evil, "").execute(generator, sheet));
    EXPECT_FALSE(CreatePictureEvent(0, 1, "p", "", evil).execute(generator, sheet));
    EXPECT_TRUE(images.requests.empty());
    EXPECT_TRUE(generator.records.empty());
}

TEST_F(Generation, AnIgnoringMapperDropsTextButExecutesActions) {
    UTFParser parser;
    EventMapper mapper(sheet);
    const auto map = [&](EventBase&& event) { return mapper.mapEvent(event, generator, {parser}); };
    EXPECT_FALSE(mapper.activateStyle(generator, "Sheet"));

    mapper.setIgnoreActions(true);
    EXPECT_TRUE(map(StartWordEvent(0)));
    // Dropped text still answers true, and the word opened meanwhile is real: the text at 6 goes
    // into it.
    EXPECT_TRUE(map(ContentsEvent(0, "hidden")));
    mapper.setIgnoreActions(false);
    // The explicit length carries the zero character into the event; the outline shows that the
    // text ends in front of it.
    EXPECT_TRUE(map(ContentsEvent(6, std::string_view("a\0b", 3))));
    EXPECT_EQ(outline(), "('a')");
}

}  // namespace
