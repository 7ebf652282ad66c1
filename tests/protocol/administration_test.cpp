/*
 * Checks how the protocol adds, removes and describes books, and what becomes of the annotations
 * that hang on them. Each test lays out its library first and then calls start(), since the books
 * are read at that point. Changes made to files later take a restart to show. The last test needs
 * no library and checks how an id is split off a title.
 */
#include "userdatatest.h"

namespace {

using namespace testing;
using enum CollectionType;

/// Each test sets up its own books.
class Administration : public UserDataTest {
    // Left empty to keep the base class from setting up books before a test has chosen its own.
    void SetUp() override {}
};

// The name AB is the beginning of ABC, so an id ending in "@ab" is also the beginning of one
// ending in "@abc". A removal that compared beginnings would take the annotations of the other
// book along.
TEST_F(Administration, RemovingABookErasesItsAnnotationsAndNoOthers) {
    const auto books = support::useBooks({"name: AB\nid: 30\ntitle: a\n\n== Eins\ntext\n",
                                          "name: ABC\nid: 31\ntitle: b\n\n== Eins\ntext\n"});
    start();
    const std::string going = hexId(books[0].entries[0].entryPoint) + "@ab";
    const std::string staying = hexId(books[1].entries[0].entryPoint) + "@abc";
    // Either end in the removed book is enough: the second is a link into it from the book that
    // stays.
    const Texts lost = {addRemark(going, "auf", "Text"), addAnchor(LINK, staying, "nach", going),
                        addAnchor(LINK, going, "innerhalb", going)};
    const Texts kept = {addRemark(staying, "bleibt", "Text"),
                        addAnchor(LINK, staying, "", staying)};

    protocol().startInstall();
    // An unknown number and the station's own database are refused, and neither refusal may hinder
    // the removal that follows.
    EXPECT_FALSE(protocol().removeBook(99));
    EXPECT_FALSE(protocol().removeBook(bookid::kStationDatabase));
    EXPECT_TRUE(protocol().removeBook(30));
    protocol().endInstall();

    restart();
    EXPECT_EQ(protocol().getLexId("AB"), -1);
    // Compares the whole list, so the link from here into the removed book must be gone as well.
    EXPECT_EQ(anchorsOf(staying), kept);
    for (const std::string& id : lost)
        EXPECT_TRUE(at(id)->isDeletedObject()) << id;
}

TEST_F(Administration, ABookThatStaysKeepsItsAnnotations) {
    const std::string list = support::useSampleLibrary() + "/data/all_ld.ml";
    start();
    const std::string haus = entryId("WB", "Haus");
    const std::string bookmark = addAnchor(BOOKMARK, haus, "");
    {
        // With a limit of 0 bytes nothing can be written to a file, so the list cannot be changed
        // and both calls have to report failure.
        const support::FileSizeLimit limit(0);
        EXPECT_FALSE(protocol().removeBook(30));
        EXPECT_FALSE(protocol().addBook(77, "neu.ld"));
    }
    // Now book 30 is still loaded but has no line to remove, which counts as a failure too. The
    // bookmark must outlast both failed removals.
    support::writeFile(list, "31 lex.ld\n");
    EXPECT_FALSE(protocol().removeBook(30));
    EXPECT_THAT(anchorsOf(haus), ElementsAre(bookmark));

    EXPECT_TRUE(protocol().addBook(77, "neu.ld"));
    // The leading line break belongs to the line of book 31, so the new book has a line of its own
    // after it.
    EXPECT_THAT(support::readFile(list), EndsWith("\n77 neu.ld\n"));
}

TEST_F(Administration, ListsUserBooksAndDescribesEveryBook) {
    const std::string folder = support::useSampleLibrary();
    // Written before the start, so that the logo can be found with the book; its four bytes are
    // the size checked below.
    support::writeFile(folder + "/bookicons/wb.bmp", "logo");
    start();
    EXPECT_FALSE(protocol().userBooksInstalled());
    const std::string root = addUserBook(3);
    EXPECT_EQ(root, "0x00000001@userbk3");
    EXPECT_TRUE(protocol().userBooksInstalled() && protocol().isUserBookInstalled(3));
    EXPECT_THAT(idsOf(protocol().getUserBooks()), ElementsAre(root));
    // Any id in the book leads to its root: the object number 0x55 plays no part, nor does the
    // case of the name.
    EXPECT_EQ(protocol().getUserBookRoot("0x55@USERBK3")->IDString(), root);
    EXPECT_EQ(protocol().existingBookFilename("userbk3", "ki"),
              support::homePath(".tolvane/data/userbk3.ki"));

    const auto& books = protocol().getBookObjects();
    EXPECT_THAT(books, ElementsAre(Key("LEX"), Key("USERBK3"), Key("WB"), Key("WBFREMD")));
    const BookObject& dictionary = books.at("WB");
    EXPECT_EQ(dictionary.getBookID(), 30);
    EXPECT_THAT(dictionary.getBookTitle(), StartsWith(" Kleines deutsches"));
    EXPECT_EQ(dictionary.getPublisherUrl(), "https://example.org/woerterbuch");
    EXPECT_EQ(dictionary.getBookLogo().getDataSize(), 4u);

    const ObjectPtr haus = at(entryId("WB", "Haus"));
    EXPECT_THAT(protocol().getCopyright(haus), HasSubstr("Tolvane-Autoren"));
    EXPECT_EQ(protocol().getBookspecificUpdateURL(haus), "https://example.org/woerterbuch/aktuell");
    EXPECT_NE(protocol().abbreviationTooltip(haus), nullptr);
    EXPECT_EQ(protocol().getThemeTitle(at(entryId("LEX", "Alpen")), 2), "Biologie");

    // One field is there beforehand, yet the result has just two, so the call replaces what the
    // vector held.
    std::vector<SearchField> fields(1), values;
    database().SetSearchDomainToOneLexicon("WBFREMD");
    protocol().getAllFieldsForActiveDatabases(fields, values);
    EXPECT_THAT(fields, UnorderedElementsAre(Field(&SearchField::name, "HERKUNFT"),
                                             Field(&SearchField::name, "ZEIT")));
}

TEST_F(Administration, OnlyADocumentHasTheRightsNoticeOfItsBook) {
    support::useSampleLibrary();
    start();
    const std::string haus = entryId("WB", "Haus");
    const std::string bookmark = addAnchor(BOOKMARK, haus, "Zeichen");
    const std::string station = support::homePath(".tolvane/data/kelvo.ld");
    std::string description = support::readFile(station);
    // The position found is that of the line break before the C; two further on is right after the
    // C, so the line reads "CNur hier".
    description.insert(description.find("\nC\n") + 2, "Nur hier");
    support::writeFile(station, description);
    restart();

    // Makes sure that the station's database has a notice at all; otherwise the empty one of the
    // bookmark would prove nothing. A folder of the same database does return it.
    ASSERT_EQ(database().getCopyright("P"), "Nur hier");
    EXPECT_EQ(protocol().getCopyright(at(bookmark)), "");
    EXPECT_EQ(protocol().getCopyright(at(addFolder(catalogue(BOOKMARK), "Ordner"))), "Nur hier");
    EXPECT_THAT(protocol().getCopyright(at(haus)), HasSubstr("Tolvane-Autoren"));
}

TEST(NestId, MovesFromTheTitleIntoTheRecord) {
    // What follows the closing brace moves into the record without the blanks around it. In the
    // first case one of the two blanks after the brace stays with the title. A blank alone gives
    // no line, and a title without \F is left as it is.
    const std::string cases[][3] = {
        {"Paris \\F{UE_}  P12 ", "Paris \\F{UE_} ", "NestId=P12\n"},
        {"Paris\\F{UE_}P12", "Paris\\F{UE_}", "NestId=P12\n"},
        {"Paris \\F{UE_} ", "Paris \\F{UE_} ", ""},
        {"Paris", "Paris", ""},
    };
    for (const auto& [given, rest, line] : cases) {
        // Both are changed in place, so each case needs a fresh copy of the title and an empty
        // record.
        std::string title = given, record;
        LocalDatabaseProt::extractNestId(title, record);
        EXPECT_EQ(title, rest);
        EXPECT_EQ(record, line) << given;
    }
}

}  // namespace
