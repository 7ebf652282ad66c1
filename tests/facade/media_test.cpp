/*
 * Checks how media objects name their file and size, how tours and their stations find each other,
 * and which entry a text belongs to. Entries go into an in-memory database through add(), with
 * links such as \S{;.MD:lex_2;} in their text, and mapper_ holds the table from SGML ids to entry
 * points. A tour may be added before its stations, as long as they are there when the function
 * under test follows the links.
 */
#include "facade/objects/media.h"

#include <gmock/gmock.h>

#include "bookdb/meta/entrypointmapper.h"
#include "bookmaker/tablewriters.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/collections/collection.h"
#include "support/memoryprot.h"
#include "support/sandbox.h"
#include "support/testfactory.h"

namespace {

using testing::ElementsAre;

/// Entries 1 to 4 have the SGML ids "lex_1" to "lex_4".
class Media : public testing::Test, support::TestFactory {
protected:
    // Puts the given attribute lines behind the first line of the stored record and makes the
    // object afterwards, so that it is built from the completed record. The number doubles as the
    // title and as the offset from kBase, which ties entry 2 to the id "lex_2".
    ObjectPtr add(int number, const std::string& lines, const std::string& text) {
        const std::string id = database_->addEntry(kBase + number, std::to_string(number), text);
        std::string& record = database_->at(id).record;
        record.insert(record.find('\n') + 1, lines + '\n');
        return makeObjectById(id);
    }

private:
    /// Eight digits, so that the short form of an id is the stored one.
    static constexpr std::uint32_t kBase = 0x10000000;

    // Runs while the fixture is still being constructed, to initialise mapper_, and therefore uses
    // no members. The table has no "lex_9", which the tests use as a link that leads nowhere.
    static std::string writeIds() {
        const std::string path = support::sandboxPath("ids");
        support::writeFile(path, bookmaker::encodeEntryPointTable({{kBase + 1, "lex_1"},
                                                                   {kBase + 2, "lex_2"},
                                                                   {kBase + 3, "lex_3"},
                                                                   {kBase + 4, "lex_4"}}));
        return path;
    }

    std::string dbnameFromSGMLId(const char*, const char*) const override { return "BOOK"; }

    support::MemoryDatabase database_;
    EntryPointMapper mapper_{writeIds()};
};

TEST_F(Media, NameTheirFileAndSize) {
    std::string more;
    const ObjectPtr sound =
        add(1, "SubType=Sound", "@Cold.bmp\n@C%File=A.ADP;3\n@Cnew.bmp\n@C%Size=4 5");
    // The %File line wins over the plain names before and after it, and what follows its semicolon
    // comes back separately.
    EXPECT_EQ(objectMediafilename(sound, more), "A.ADP");
    EXPECT_EQ(more, "3");
    EXPECT_TRUE(isWavSound(sound));
    EXPECT_FALSE(isQuellentextWithSound(sound));

    const ObjectPtr picture = add(2, "SubType=Image", "@1a@0@Ca.bmp\n@C%Size=7\n");
    EXPECT_EQ(objectMediafilename(picture, more), "a.bmp");
    // The plain comment after the picture's name leaves the entry without a file name.
    EXPECT_EQ(objectMediafilename(add(3, "SubType=Image", "@Ca.bmp\n@Cremark\n"), more), "");
    EXPECT_EQ(objectMediafilename(add(4, "SubType=TimeEntry", "@Ca.bmp\n"), more), "");

    int width = 0, height = 0;
    EXPECT_TRUE(objectMediaSizeInfo(sound, width, height) && width == 4 && height == 5);
    // One number is not a size: the call fails but still writes both values, and the height of 5
    // left by the sound becomes 0.
    EXPECT_TRUE(!objectMediaSizeInfo(picture, width, height) && width == 7 && height == 0);
}

TEST_F(Media, AStationKnowsItsPlaceInItsTour) {
    const std::string links = "\\S{;.MD:lex_2;}\\S{;.MD:lex_9;}\\S{;.MD:lex_3;}\\S{;.MD:lex_2;}";
    const ObjectPtr tour = add(1, "SubType=Tour", links);
    const ObjectPtr twice = add(2, "SubType=TourStation", "\\S{;.QB:lex_1;}");
    const ObjectPtr lost = add(3, "SubType=TourStation", "\\S{;.QB:lex_9;}");

    ObjectPtr found;
    ObjectList stations;
    int index = -1;
    // Of the four links, "lex_9" is skipped and three stations remain. The station that occurs
    // twice gets its last place, index 2 counted from 0.
    EXPECT_EQ(getTourInfo(twice, found, stations, index), 3);
    EXPECT_EQ(std::pair(found, index), std::pair(tour, 2));
    EXPECT_THAT(std::vector(stations.begin(), stations.end()), ElementsAre(twice, lost, twice));
    // The same handle is input and output here, so the object must not be lost when the output is
    // written.
    EXPECT_EQ(getTourInfo(found, found, stations, index), 3);
    // The tour does list this station, but the station's own link back goes to "lex_9", and that
    // link is the one that counts.
    EXPECT_EQ(getTourInfo(lost, found, stations, index), 0);

    EXPECT_TRUE(getFirstTourStation(tour, found) && found == twice);
    EXPECT_FALSE(getFirstTourStation(add(4, "SubType=Tour", "@C%Type=Bildessay\n" + links), found));
}

TEST_F(Media, ATextGoesWithAnEntryThatItIsAssignedTo) {
    const ObjectPtr first = add(1, "Quelle=", "a"), second = add(2, "Quelle=", "b");
    const ObjectPtr text = add(3, "MimeType=MediaText", "\\S{;:lex_1;a}\\S{;:lex_2;b}");
    const ObjectPtr tour = add(4, "SubType=Tour", "\\S{;.MD:lex_3;}");

    ObjectPtr document, media;
    EXPECT_EQ(getFirstAssignedDocument(text, second, document, media), second);
    // The way leads over two links, from the tour to the text and from there to the first entry
    // that the text names.
    EXPECT_EQ(getFirstAssignedDocument(tour, tour, document, media), first);
    EXPECT_EQ(std::pair(document, media), std::pair(first, text));
    EXPECT_EQ(getFirstAssignedDocument(second, first, document, media), second);
    // An entry that is no media text is its own document, and the text left in the handle by the
    // call before is cleared.
    EXPECT_FALSE(media);
    EXPECT_EQ(getObjFromNumericSGMLId(2, "BOOK"), second);
}

TEST_F(Media, ACircleOfToursOrOfParentsEnds) {
    const ObjectPtr first = add(1, "SubType=Tour", "\\S{;.MD:lex_2;}");
    const ObjectPtr second = add(2, "SubType=Tour", "\\S{;.MD:lex_1;}");
    ObjectPtr document, media;
    // Each tour has the other as its station, so following the links without noticing the
    // repetition would never end.
    EXPECT_FALSE(getFirstAssignedDocument(first, second, document, media));

    struct OwnParent : Collection {
        using Collection::Collection;
        // Going up from here reaches the same collection again, so waiting for a missing parent
        // would loop forever.
        ObjectPtr getFirstParent() override { return this; }
    };
    EXPECT_FALSE(isChildOfCollection(new OwnParent("ObjectID=0x5@BOOK\n"), first));
}

}  // namespace
