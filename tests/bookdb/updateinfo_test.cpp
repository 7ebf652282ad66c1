/*
 * Checks how the description of a book's update is parsed and queried. Each test writes a small
 * text as the book's update file, loads it and asks for nodes, entry points, flags, dates or ids.
 * The edition object decides how the same text reads, so its flags are set before the load. The
 * ids and links are reached through static functions and outlive the loaded object, which is why
 * one test reloads books and clears them at its end.
 */
#include "bookdb/update/updateinfo.h"

#include <gmock/gmock.h>

#include <random>

#include "base/strings/printf.h"
#include "objects/core/objectfactory.h"
#include "support/configuration.h"
#include "support/memoryprot.h"
#include "support/testfactory.h"

namespace {

using Position = C_KelvoBaseHierarchy::FindPosition;

class UpdateDescription : public testing::Test {
protected:
    // Replaces the book's earlier description on disk. The file name is in lower case while the
    // book is asked for by the name as given, so "ABC" has to find "abc_upd.upd".
    std::unique_ptr<UpdateInfo> load(std::string_view text, const std::string& book = "ABC") {
        support::writeFile(root_ + "/data/" + ascii::lowered(book) + "_upd.upd", text);
        return UpdateInfo::loadUpdateInfo(book, false);
    }

    support::TestFactory edition_;
    std::string root_ = support::useDataDirectory();
};

TEST_F(UpdateDescription, MapsAndClassifiesEntries) {
    // Must come before the first load(): with no file written yet, the result is null.
    EXPECT_FALSE(UpdateInfo::loadUpdateInfo("ABC", false));
    // Mixes valid lines with ones to be passed over: a move without a target, an ENTRY-CHG with
    // two numbers instead of three, and titles without proper brackets. Line ends may be of either
    // kind, and numbers may be hexadecimal: 0x48 is 72.
    const auto update = load(
        "$ a comment\r\nVIRT-CHG:70 0x48\r\nPHYS-CHG:1000 2000\nPHYS-CHG:40 1000\nPHYS-CHG:9\n"
        "ENTRY-CHG:<<Short>> 5 6\nNEW:No title 7 8\nNEW:>>Open<< 7 8\nDELETED:99\n"
        "ENTRY-CHG:<<Changed>> 41 2000 45\nNEW:<<New>> 50 2100\nNEW:<<Alias $$$$ 1>> 60 2100\n");

    // Entries 50 and 60 share the text at 2100, and the line that comes first answers for it: the
    // title is "New", and the way back from 2100 leads to 50.
    EXPECT_EQ(update->getTitle(update->findNode(2100)), "New");
    EXPECT_EQ(update->getInternalFlags(update->findNode(50)), kNodeText);
    EXPECT_EQ(update->getInternalFlags(update->findNode(60)), UpdateInfo::kMarkedTitleFlags);
    EXPECT_EQ(update->getEntrpt(update->findNode(41)), 2000u);
    EXPECT_FALSE(update->findNode(5) || update->findNode(7) || update->getTitle({}));

    EXPECT_EQ(update->getPhysicalEntrpt(60), 2100u);
    EXPECT_EQ(update->getVirtualEntrpt(2100), 50u);
    EXPECT_EQ(update->getNewPhysicalEntrpt(40), 1000u);
    // Follows the moves backwards, 2000 from 1000 from 40, although the file lists the later move
    // first. The former places come out latest first.
    EXPECT_EQ(update->getSmallestPhysicalEntrpt(2000), 40u);
    EXPECT_THAT(update->getFormerPhysicalEntrpts(2000), testing::ElementsAre(1000u, 40u));
    EXPECT_THAT(update->getFormerPhysicalEntrpts(2100), testing::IsEmpty());
    EXPECT_EQ(update->getUpdatedVirtualEntrpt(70), 72u);
    EXPECT_EQ(update->getOriginalVirtualEntrpt(72), 70u);
    EXPECT_EQ(update->getUtfSize(), 100u);
    EXPECT_EQ(update->getLastPhysicalEntrpt(), 2100u);

    EXPECT_TRUE(update->isNewEntry(50) && update->isChangedEntry(2000));
    EXPECT_FALSE(update->isNewEntry(41) || update->isUpdatedEntry(2050));
    // 40 and 1000 are places that the text has moved away from, and 45 is the last number of the
    // ENTRY-CHG line.
    for (const unsigned hidden : {40, 45, 1000})
        EXPECT_EQ(update->getUpdatedInternalFlags(hidden), kNodeDeleted);
    // Hidden is not the same as deleted: 45 is flagged as hidden above and yet not reported as
    // deleted. The incomplete move of 9 and the DELETED line for 99 have no effect on the flags
    // here.
    EXPECT_FALSE(update->isEntryPointDeleted(45) || update->getUpdatedInternalFlags(9) ||
                 update->getUpdatedInternalFlags(99));
}

TEST_F(UpdateDescription, ReadsDifferentlyInTheTwoVariants) {
    const char* text =
        "VIRT-CHG:70 72\nPHYS-CHG:40 2000\nPHYS-CHG:2000 2200\nDELETED:99\nNEW:<<Empty>> 7 0\n"
        "NEW:<<A $$$$>> 8 2100\nNEW:<<B>> 9 2100 F{_UE}\nENTRY-CHG:<<C>> 41 2200 45\n";
    for (const bool incremental : {false, true}) {
        SCOPED_TRACE(incremental);
        // Set before load(), since the variant governs how the text is read.
        edition_.incrementalUpdate = incremental;
        const auto update = load(text);
        const auto isMarked = [&](unsigned entry) {
            return update->getInternalFlags(update->findNode(entry)) ==
                   UpdateInfo::kMarkedTitleFlags;
        };
        EXPECT_EQ(update->getInternalFlags(update->findNode(7)), UpdateInfo::kWithoutTextFlags);
        // The mark comes from "$$$$" in the title in one variant and from the trailing F{_UE} in
        // the other, so each variant marks just one of the two entries.
        EXPECT_EQ(isMarked(8), !incremental);
        EXPECT_EQ(isMarked(9), incremental);
        EXPECT_EQ(update->isUpdateEntryPoint(1), !incremental);
        EXPECT_EQ(update->isUpdatedEntry(2050), incremental);
        EXPECT_EQ(update->getUpdatedVirtualEntrpt(70), incremental ? 70u : 72u);
        // Only the non-incremental variant follows the moves 40 to 2000 to 2200 back; the
        // incremental one answers with the number it was asked for and lists no former places.
        EXPECT_EQ(update->getSmallestPhysicalEntrpt(2200), incremental ? 2200u : 40u);
        const std::vector<std::uint32_t> formers =
            incremental ? std::vector<std::uint32_t>{} : std::vector<std::uint32_t>{2000, 40};
        EXPECT_EQ(update->getFormerPhysicalEntrpts(2200), formers);
        // DELETED lines hide entries only in the incremental variant, while replaced numbers such
        // as 45 and 40 are hidden only in the other.
        EXPECT_EQ(update->getUpdatedInternalFlags(99) != 0, incremental);
        EXPECT_EQ(update->getUpdatedInternalFlags(45) != 0, !incremental);
        EXPECT_EQ(update->getUpdatedInternalFlags(40) != 0, !incremental);
        EXPECT_TRUE(update->isEntryPointDeleted(40));
    }
}

// Compares the look-ups with a plain scan over the same lines, which serves as the definition of
// the right answer, including which of several matching lines wins.
TEST_F(UpdateDescription, FindsTheNodesThatAScanInFileOrderFinds) {
    struct Line {
        unsigned listed;
        unsigned origin;  // 0 for a new entry.
    };
    constexpr unsigned kTexts = 1000;
    // The fixed seed gives the same lines on each run, so a failure can be repeated.
    std::mt19937 random(5);
    std::vector<Line> lines;
    std::string text;
    for (unsigned i = 0; i < 37; ++i) {
        const unsigned listed = 1 + i * 2 + random() % 20;
        const unsigned origin = random() % 2 ? 1 + random() % 90 : 0;
        lines.push_back({listed, origin});
        if (origin) text += formatted("PHYS-CHG:%u %u\n", origin, kTexts + i);
        text += formatted("%s:<<T>> %u %u 0\n", origin ? "ENTRY-CHG" : "NEW", listed, kTexts + i);
    }
    const auto update = load(text);

    // Forwards the first matching line wins, backwards the last. Each line has its own text number
    // from 1000 up, which identifies it, and 0 is left to mean no match, as getEntrpt() gives for
    // a missing node.
    const auto scan = [&](bool backward, auto matches) {
        unsigned found = 0;
        for (unsigned i = 0; i < lines.size(); ++i) {
            if (matches(lines[i]) && (backward || !found)) found = kTexts + i;
        }
        return found;
    };
    for (unsigned entry = 0; entry < 100; ++entry) {
        SCOPED_TRACE(entry);
        // The test of `origin` keeps entry 0 from matching the new entries, whose origin is 0.
        const auto at = [=](Line l) {
            return l.listed == entry || (l.origin && l.origin == entry);
        };
        // Both numbers have to lie beyond the entry. A line listed at 10 with origin 30 is neither
        // after nor before 20.
        const auto after = [=](Line l) {
            return l.listed > entry && (!l.origin || l.origin > entry);
        };
        const auto before = [=](Line l) { return l.listed < entry && l.origin < entry; };
        const auto found = [&](Position position) {
            return update->getEntrpt(update->findDocumentNode(entry, position));
        };
        EXPECT_EQ(found(Position::kExact), scan(false, at));
        EXPECT_EQ(found(Position::kNext), scan(false, after));
        EXPECT_EQ(found(Position::kPrevious), scan(true, before));
        EXPECT_EQ(found(Position::kExactOrPrevious),
                  scan(true, [=](Line l) { return at(l) || before(l); }));
        // Unlike the positions above, getNext() and getPrev() go by the listed number alone: the
        // line listed at 10 with origin 30 does count as previous to 20. The limits 0 and 200
        // enclose every listed number.
        EXPECT_EQ(update->getEntrpt(update->getNext(entry, 0, 200)),
                  scan(false, [=](Line l) { return l.listed > entry; }));
        EXPECT_EQ(update->getEntrpt(update->getPrev(entry, 0, 200)),
                  scan(true, [=](Line l) { return l.listed < entry; }));
        // Limits that end at the entry itself leave no room for a neighbour on that side.
        EXPECT_FALSE(update->getNext(entry, 0, entry) || update->getPrev(entry, entry, 200));
    }
}

TEST_F(UpdateDescription, HasTheLatestWholeDate) {
    // The newest date wins wherever it stands, and text after it is ignored. Info lines without a
    // whole date give zeros. Without an info line the parts are -1, and likewise when nothing
    // follows the only one.
    const std::pair<const char*, const char*> cases[] = {
        {"$INFO:2004-11-30\n$INFO:2005-02-01 more\n$INFO:2005-01-31\nx", "2005-2-1"},
        {"$INFO:soon\n$INFO:2005-02\nx", "0-0-0"},
        {"x", "-1--1--1"},
        {"$INFO:2005-02-01\n", "-1--1--1"},
    };
    for (const auto& [text, expected] : cases) {
        const auto date = load(text)->getLastUpdateDate();
        EXPECT_EQ(formatted("%d-%d-%d", date.year, date.month, date.day), expected);
    }
    // Counting 65 months back from February 2005 leads to September 1999.
    EXPECT_EQ(load(cases[0].first)->getUpdateMonthsCnt(), 65);
}

TEST_F(UpdateDescription, HasSubjectsOnlyInTheMultimediaEdition) {
    // The numbers after the text's entry point are the subject, the person flag and the media
    // flag. The third line lacks both flags.
    const char* text = "NEW:<<A>> 5 6 12 1 0\nNEW:<<B>> 7 6 13 0 1\nNEW:<<C>> 8 9 12\n";
    EXPECT_FALSE(load(text)->additionalInfosPresent(5));

    edition_.multimediaFeatures = true;
    const auto update = load(text);
    // Two lines share the text at 6, with subjects 12 and 13, and the first one answers for it.
    EXPECT_EQ(update->getTheme(6), 12);
    EXPECT_TRUE(update->getIsPerson(5) && update->getHasMedia(7) && !update->getHasMedia(6));
    EXPECT_TRUE(update->findNode(8) && update->getIsSachartikel(8));
    // With its flags missing, the line still makes an entry, but its 12 is not taken as the
    // subject and 99 is given instead.
    EXPECT_EQ(update->getTheme(8), 99);
}

TEST_F(UpdateDescription, KeepsItsIdsThroughAReload) {
    edition_.incrementalUpdate = true;
    const auto other = load("SGML-ID:other_1 700\n", "OTHER");
    // The second round meets ids kept from the first. Entry 500 counts as deleted because abc_1 is
    // given again at 520 further down; reading the 500 line anew must not make the remembered 520
    // look deleted.
    for (int round = 0; round < 2; ++round) {
        const auto update = load(
            "SGML-ID:abc_1 500\nSGML-ID: abc_2 510\nSGML-ID:abc_1 520\nSGML-ID:abc_3\n"
            "WEBLINKS:abc_1: w1  w:2 \nVISUALNETS:abc_1:v\n");
        EXPECT_TRUE(update->isEntryPointDeleted(500));
        EXPECT_FALSE(update->isEntryPointDeleted(510) || update->isEntryPointDeleted(520));
    }
    // The description loaded in the loop is gone by now, so the answer comes from the shared ids.
    // Those of the other book have survived both loads of this one.
    EXPECT_EQ(UpdateInfo::entryPointForSgmlId("abc_1"), 520u);
    EXPECT_EQ(UpdateInfo::sgmlIdForEntryPoint(700), "other_1");
    EXPECT_FALSE(UpdateInfo::entryPointForSgmlId("abc_3"));

    const support::MemoryDatabase database;
    // 0x208 is 520, the entry point that abc_1 ended up with.
    database->add("0x00000208@BOOK", "Type=Document\nDocumentType=text\nSgmlId=abc_1\n");
    const ObjectPtr entry = makeObjectById("0x00000208@BOOK");
    std::vector<std::string> ids;
    EXPECT_TRUE(UpdateInfo::getWebLinks(entry, ids));
    // The failing calls must also leave `ids` as it was, for the links are compared only
    // afterwards. They are split at blanks, and a colon within one, as in "w:2", belongs to it.
    EXPECT_FALSE(UpdateInfo::getVisualNet(entry, ids) || UpdateInfo::getWebLinks({}, ids));
    EXPECT_THAT(ids, testing::ElementsAre("w1", "w:2"));

    // Loading a text without ids drops those that the book had, so nothing is carried over into
    // other tests.
    load("x");
    load("x", "OTHER");
    EXPECT_FALSE(UpdateInfo::sgmlIdForEntryPoint(520));
}

}  // namespace
