/*
 * Asks for records by id and by hit and compares them with the exact lines expected. Ids are first
 * brought into one form, then resolved, and the record read gets its database name added to the
 * references it holds. Entries of a book have no stored record: theirs is composed from the title
 * in the table of contents and the numbers behind it. For those tests a hierarchy file is written
 * while the database is closed, so each case has to write, start and only then ask.
 */
#include "base/records/objconst.h"
#include "bookmaker/hierarchywriter.h"
#include "support/enginetest.h"
#include "support/sandbox.h"

using bookmaker::ContentsNode;
using testing::ElementsAre;

namespace {

using Protocol = LocalDatabaseProt;
using Ids = support::EngineTest;

TEST_F(Ids, LeadToTheirRecordsInEveryForm) {
    const std::string house = entryId("WB", "Haus");
    // Blanks and the case of letters don't matter, and found ids come back in their stored form.
    // Most addresses with a prefix lead to the root, but a name behind % selects that collection.
    // An empty expectation means that no record is found, for then the record has no ObjectID
    // field.
    const std::pair<std::string, std::string> cases[] = {
        {"HgLocal://x", "0x00000000@P"},
        {"x:y", "0x00000000@P"},
        {"x:home", "0x00000000@P"},
        {"0X00000000", "0x00000000@P"},
        {"0x00000000@wb", "0x00000000@P"},
        {"x:a%bookmark", "0xffffffbe@P"},
        {"bookmark @ p", "0xffffffbe@P"},
        {"BOOKMARK @P", "0xffffffbe@P"},
        {RString(house).toupper() + " ", house},
        {RString(house).tolower(), house},
        {"x:a;b", ""},
        {"x:a%home", ""},
        {"My Folder @ P", ""},
        {"0x00000004", ""},
        {"0x00000004@.QUERY", ""},
        {"0x7fffffff@P", ""},
        {"", ""},
    };
    for (const auto& [id, expected] : cases) {
        EXPECT_EQ(Object(protocol().getObjectInfo(id)).field(rsObjectIDEq), expected) << id;
    }
    // Not finding an object is no error for the user, so none of the cases above may open a box.
    // Only the unknown name behind % below is reported.
    EXPECT_TRUE(prompts.boxes.empty());

    EXPECT_EQ(protocol().getObjectInfo("x:a%elsewhere"), "");
    EXPECT_THAT(prompts.texts(), ElementsAre("Interner Datenbankfehler: 10003"));
}

TEST_F(Ids, AreServedOnlyInTheFormsOfThisDatabase) {
    // Only the form of the id decides, not whether the object exists: "My Folder @ P" is served
    // here although no record is found for it in the test above. A blank inside a name is accepted
    // only with the " @ P" form behind it, not without a database or with a bare "@P".
    const std::pair<const char*, bool> cases[] = {
        {"hyperroot", true},    {"0X00000000", true},    {"0x1a@WB", true},  {"0X1A@wb", true},
        {"BOOKMARK @ P", true}, {"My Folder @ P", true}, {"Ordner", true},   {" Ordner", true},
        {"0x1a", true},         {"My Folder", false},    {"0x1a @WB", true}, {"two words@P", false},
    };
    for (const auto& [id, served] : cases)
        EXPECT_EQ(protocol().useConnection(id), served) << id;
}

TEST(IdTexts, LoseAndGainTheirDatabase) {
    EXPECT_EQ(Protocol::stripDBName("ObjectID=0x0000001a@P", false), "ObjectID=0x0000001a");
    // Only the last @ with its surrounding blanks is removed, so a name that itself contains @
    // survives.
    EXPECT_EQ(Protocol::stripDBName("Name=a@b @ P", false), "Name=a@b");
    // With true, the database name behind a reference such as Dest is kept.
    EXPECT_EQ(Protocol::stripDBName("Dest=0x1@P", true), "Dest=0x1@P");
    EXPECT_EQ(Protocol::encodeGlobalOID("my name @ p"), "MY\1NAME\1@\1P");

    // Contains one line for each rule of globalizeObject. The blanks behind the id must go before
    // @P is added, Dummy is dropped, and the empty line ends the record, so "Title=next" is not
    // part of it.
    const std::string stored =
        "ObjectID=0x0000001a  \nParent=BOOKMARK\nDummy=a b\nName=two words\nDest=0x2@WB\nSrc=0X3\n"
        "Hint=0x4\n\nTitle=next";
    for (const auto& [text, leading, trimmed] :
         {std::tuple{"   ", true, ""}, {" a ", true, "a"}, {" a ", false, " a"}, {"", true, ""}}) {
        EXPECT_EQ(Protocol::trimLine(text, leading, true), trimmed) << '"' << text << '"';
    }

    std::string record = stored;
    Protocol::globalizeObject(record, "P", false);
    // Numbers get "@P" and names get " @ P". Dest already has a database and keeps it, and Hint is
    // left alone although its value looks like an id.
    EXPECT_EQ(record,
              "ObjectID=0x0000001a@P\nParent=BOOKMARK @ P\nName=two words\nDest=0x2@WB\n"
              "Src=0X3@P\nHint=0x4\n");
    record = stored;
    // With true, the Parent line is left out altogether.
    Protocol::globalizeObject(record, "P", true);
    EXPECT_EQ(Object(record).field("Parent="), "");
}

/// The book "T", whose table of contents has one entry, at 0x64, with any title.
class EntryRecords : public support::EngineTest {
protected:
    // Only sets up the book and doesn't start the database; recordOf does that after it has
    // written the hierarchy.
    void SetUp() override { support::useBooks({"name: T\nid: 40\ntitle: T\n\n== A\n\nText\n"}); }

    // Can be called repeatedly: it stops the database, replaces the table of contents and starts
    // again, so that the new title is read. The hit names entry 0x64 of book 40, the number given
    // in SetUp.
    Object recordOf(const std::string& title, int hitType = kTextData, bool keepPlain = false) {
        stop();
        const auto section = bookmaker::groupedSection("S", {ContentsNode::document(title, 0x64)});
        EXPECT_TRUE(bookmaker::writeHierarchy(support::sandboxPath("app/data/t.hic"),
                                              ContentsNode::collection("T", {section})));
        start();
        HitPtr hit = HitPtr::make({hitType, 40, 0x64});
        return protocol().GetObject(hit, true, keepPlain);
    }

    // Holds the lines common to these records. The id and the data position are separate, since a
    // link can keep its own id while its text comes from elsewhere.
    static std::string entryLines(std::string_view id, std::string_view head, std::string_view kind,
                                  std::string_view data) {
        return "ObjectID=" + std::string(id) + "@T\n" + std::string(head) + "\nType=Document\n" +
               std::string(kind) + "\nPath=LD" + std::string(data) +
               " 0xffffffff\nKelvoBaseType=UTF-text\nKELVOType=BOOK\n";
    }
};

TEST_F(EntryRecords, FollowTheNumbersBehindTheTitle) {
    constexpr char kOwn[] = "0x00000064";
    // This is 4711, the number used in the titles below, written in hexadecimal.
    constexpr char kTarget[] = "0x00001267";
    constexpr char kText[] = "DocumentType=text\nMimeType=text/utf";
    constexpr char kMusic[] =
        "DocumentType=text\nDestInfo2=Musik\nMimeType=MediaText\nSubType=Sound";
    // The second number behind $$$$ is the entry whose text is used, and 0 means the entry's own.
    // With hit type 16 the target also supplies the id, whereas type 20 keeps the own id and takes
    // only the data position from it. If one number can't be read, as with x, all are ignored and
    // a plain text record results. A P12 before the $$$$ becomes the NestId.
    const struct {
        std::string title;
        int hitType;
        std::string record;
    } cases[] = {
        {"A", 16, entryLines(kOwn, "Title=A", kText, kOwn)},
        {"A", 112, entryLines(kOwn, "Title=A", "DocumentType=MetaFile", kOwn)},
        {"A $$$$ 109 0 16", 16,
         entryLines(kOwn, "Title=A", "DocumentType=text\nQuelle=Fachartikel\nMimeType=text/utf",
                    kOwn)},
        {"A $$$$ -1 4711 1004 3", 16, entryLines(kTarget, "Title=A", kMusic, kTarget)},
        {"A $$$$ -1 4711 1004 3", 20, entryLines(kOwn, "Title=A", kMusic, kTarget)},
        {"A $$$$ -1 4711 x 3", 16, entryLines(kOwn, "Title=A", kText, kOwn)},
        {"A$$$$ -1 0 1003 77", 16,
         entryLines(kOwn, "Title=A", "DocumentType=text\nMimeType=MediaText\nSubType=Movie", kOwn)},
        {"A $$$$ -1 0 16 32", 16,
         entryLines(kOwn, "Title=A", "DocumentType=text\nMimeType=Tesmar3", kOwn)},
        {"A\\F{UE_} P12 $$$$", 16, entryLines(kOwn, "NestId=P12\nTitle=A\\F{UE_}", kText, kOwn)},
    };
    for (const auto& [title, hitType, record] : cases) {
        EXPECT_EQ(recordOf(title, hitType), record) << title;
    }
}

// Here the entry itself moves into SubDoc and the target 4711 into Src, while the anchor has no id
// of its own (-1). Asking with keepPlain must still give the record of the entry, or its id would
// lead to something else.
TEST_F(EntryRecords, AMediaLinkIsAnAnchorUnlessAskedForById) {
    const std::string title = "A $$$$ -1 4711 32 -1000";
    EXPECT_EQ(recordOf(title),
              "ObjectID=-1\nTitle=A\nDestTitle=A\nType=Anchor\nLinkType=KelvoAnchor\n"
              "SubType=MediaLink\nTAnchor=Src\nSubDoc=MediaImage:0x00000064@T\nSrc=0x00001267@T\n"
              "KELVOType=BOOK\n");
    EXPECT_EQ(recordOf(title, kTextData, true).field(rsObjectIDEq), "0x00000064@T");
}

TEST_F(EntryRecords, OfTheMultimediaEditionReferToTheirMedium) {
    struct MultimediaEdition : support::TestFactory {
        bool supportQR7MXDatabaseFeatures() const override { return true; }
        unsigned updateDataStartEntrypoint() const override { return updateStart; }
        unsigned updateStart = 0;
    };
    constexpr char kOwn[] = "0x00000064";
    const std::string medium = "DocumentType=text\nMimeType=MediaText\nSubType=";
    // The own entry is at 100. With an update start of 1000 it lies below, and Src and the data
    // both point to 4711; with a start of 1 it lies above, and both stay with the entry itself.
    // The map keeps 4711 in Src but gets a data position of its own.
    const struct {
        std::string title;
        unsigned updateStart;
        std::string record;
    } cases[] = {
        {"A$$$$ 109 4711 1005 2", 1000,
         entryLines(kOwn, "Title=A", medium + "ThemeMap\nSrc=0x00001267@T", "0x00001267")},
        {"A$$$$ 0 4711 1005 2", 1,
         entryLines(kOwn, "Title=A", medium + "ThemeMap\nSrc=0x00000064@T", kOwn)},
        {"A$$$$ 0 4711 16 0 11.5 48.1", 1000,
         entryLines(kOwn, "Title=A",
                    "DocumentType=text\nDestTitle=A\nMimeType=MediaText\nSubType=Map\n"
                    "Src=0x00001267@T",
                    hexId(690000000))},
    };
    for (const auto& [title, updateStart, record] : cases) {
        recordOf(title);
        // Created after recordOf has restarted the database, so only the lookup that follows runs
        // under this edition. It is destroyed before the next case starts.
        MultimediaEdition multimedia;
        multimedia.updateStart = updateStart;
        EXPECT_EQ(protocol().getObjectInfo("0x64@T"), record) << title;
    }
}

TEST_F(EntryRecords, OfTheTesmar3BookCarryTheirCrossReference) {
    // The title ends before "@0c"; the number behind @C becomes Src and the data position, and the
    // rest goes to Pos with its leading blank.
    const auto section =
        bookmaker::groupedSection("S", {ContentsNode::document("A@2b@0c@C0x20 5 6", 0x64)});
    // Written here and not by recordOf, because the Tesmar3 mark has to be set in the hierarchy.
    // No stop() is needed, as nothing runs yet.
    ASSERT_TRUE(bookmaker::writeHierarchy(support::sandboxPath("app/data/t.hic"),
                                          ContentsNode::collection("T", {section}),
                                          {.isTesmar3 = true}));
    start();
    EXPECT_EQ(protocol().getObjectInfo("0x64@T"),
              entryLines("0x00000064", "Title=A@2b",
                         "DocumentType=text\nMimeType=text/utf\nSrc=0x00000020@T\nPos= 5 6",
                         "0x00000020"));
}

}  // namespace
