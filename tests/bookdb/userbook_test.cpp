
/*
 * Tests user-made books and the personal database by writing through the database's own calls,
 * then comparing both the raw bytes on disk and what searches find. Records mostly go in through
 * add(), which runs init_write, write_data, write_key and end_write in that order and returns the
 * hit whose value is the record's position. Positions count from 1 and a fresh record file holds
 * two line feeds, so its first record has value 3; many expected numbers follow from that. Where a
 * test changes files by hand, load() usually brings the change into the database before the next
 * search. The later tests cut, fill or lose files and pin down where the next record goes and what
 * the user is told.
 */
#include <sys/stat.h>

#include <filesystem>

#include "base/files/filedescriptor.h"
#include "base/strings/printf.h"
#include "bookdb/searchtest.h"
#include "bookdb/userbook/objecttext.h"
#include "bookdb/userbook/userbookfiles.h"
#include "bookdb/userbook/userbookindex.h"
#include "config/network/identificationserver.h"
#include "storage/files/datafilenames.h"
#include "support/configuration.h"
#include "support/filesizelimit.h"
#include "support/recordedprompts.h"

using namespace std::string_literals;

namespace {

using support::readFile;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// The number under which userbk0 is loaded. Book 1 made the same way becomes 11, while the
// network's books 1 and 2 become 21 and 22.
constexpr int kBook = 10;
// The personal database, whose files are named kelvo.*; its records are written by the same calls
// as those of a user book.
constexpr int kPersonal = bookid::kStationDatabase;

using support::FileSizeLimit;

// Gives each test a personal database and one empty user book, userbk0, both already loaded.
class UserBook : public SearchTest {
protected:
    // The first load() provides the database that creates the book. The second is needed because a
    // created book can be searched and written only once the database has been loaded again.
    void SetUp() override {
        support::useDataDirectory();
        load();
        ASSERT_TRUE(database_->createUserBook("Mein Buch", "Ich", 0, false));
        load();
    }

    // Names a file in the current user's own folder, whether or not it exists yet. Files of a
    // network installation lie under the shared folder instead, so tests use this path to show
    // that nothing was written here.
    static std::string path(std::string_view name) {
        return GetFullWriteFileName(name, {}, "data");
    }

    // Writes one whole record or text and returns its position. It is meant for writes that must
    // succeed, as it dereferences the handle and the hit without stopping first; tests of refused
    // writes call init_write themselves. A negative type also goes to the record file and comes
    // back as flags, so -48 is found again as 48.
    S_result add(std::string_view bytes, std::initializer_list<std::string_view> keys,
                 int book = kBook, int type = kRecordFile) {
        HitPtr hit;
        auto handle = database_->init_write(book, type, &hit);
        EXPECT_TRUE(handle && database_->write_data(*handle, bytes));
        for (const std::string_view key : keys)
            EXPECT_TRUE(database_->write_key(*handle, key));
        // end_write takes the handle over, so the result has to come from hit, which init_write
        // filled in.
        EXPECT_TRUE(database_->end_write(std::move(handle)));
        return *hit;
    }

    Entries simpleSearch(std::string_view query) {
        std::unique_ptr<C_result_list> list;
        database_->simpleSearch(list, query);
        return entriesOf(list.get());
    }
};

TEST_F(UserBook, IsCreatedWithItsDescriptionAndListLine) {
    // The two D lines split one range of positions between the files: records take 1 to 1000000000
    // and texts 1000000001 to 2000000000. A position alone therefore tells which file it belongs
    // to.
    EXPECT_EQ(readFile(path("userbk0.ld")),
              "Kuserbk0\nCIch\nP\nL1\nBMein Buch\nV0\nSdeu\nT0\nIuserbk0.ki 1 0\n"
              "Duserbk0.pco 1 1000000000 32 1\nDuserbk0.utf   1000000001 2000000000 16 1\nE\n");
    EXPECT_THAT(readFile(HighLevelDataBase::getExistingFileName("all_ld.ml")),
                testing::HasSubstr("10 userbk0.LD\n"));
    EXPECT_EQ(database_->getBookTitle("userbk0"), "Mein Buch");
    EXPECT_EQ(HighLevelDataBase::getUserBookLexId(-1), 8);

    // Creating book 0 a second time must fail and leave the record written in between untouched.
    add("kept\n\n", {});
    EXPECT_FALSE(database_->createUserBook("Again", "", 0, false));
    EXPECT_EQ(readFile(path("userbk0.pco")), "\n\nkept\n\n");
}

TEST_F(UserBook, OfTheNetworkAdministratorIsReadByTheClients) {
    const std::string shared = support::sandboxPath("app");
    support::writeFile(shared + "/KELVO.LC", std::string(40, '\0'));
    identifyServer.reset();
    C_IdentificationServer::setIdentifyPath(shared);
    load();
    // However strict the administrator's mask.
    const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
    // The result is kept and checked only after the mask is restored, because a failing ASSERT
    // returns at once and would leave the strict mask in force for the tests that follow.
    const bool created = database_->createUserBook("Firma", "", 1, false);
    ::umask(mask);
    ASSERT_TRUE(created);

    // Beside the shared list, for every user to read, and not in the administrator's folder.
    for (const char* extension : {".ld", ".ki", ".fi", ".pco", ".utf"}) {
        struct stat status {};
        const std::string name = std::string("nuserbk1") + extension;
        ASSERT_EQ(stat((shared + "/data/" + name).c_str(), &status), 0) << name;
        // 0044 is the read bit for the group and for others, just the bits that the mask above
        // takes from newly created files.
        EXPECT_EQ(status.st_mode & 0044, 0044u) << name;
        EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
    }

    // A copy that an earlier version left in the administrator's folder hides none of them.
    std::string earlier = readFile(shared + "/data/nuserbk1.ld");
    // The B line holds the title. Changing it in the copy makes the later title check tell which
    // of the two files was read.
    earlier.replace(earlier.find("BFirma"), 6, "BAlt");
    support::writeFile(path("nuserbk1.ld"), earlier);
    load();
    EXPECT_EQ(database_->getBookTitle("nuserbk1"), "Firma");
    add("Title=Zebrafink\n\n", {"ZEBRAFINK"}, 21);

    // From here on the test acts as a client with a folder of its own, whose list merely refers to
    // the shared list of books.
    support::useDataDirectory(support::sandboxPath("client"));
    support::writeFile(support::sandboxPath("client/data/all_ld.ml"),
                       "0 " + shared + "/data/net_ld.ml\n");
    load();
    EXPECT_TRUE(identifyServer.isNetworkClient());
    EXPECT_EQ(database_->getBookTitle("nuserbk1"), "Firma");
    // The record was written after the stale copy had been put in place, so finding it from the
    // client proves that the write went to the shared files too.
    EXPECT_THAT(search("Zebrafink"), ElementsAre(Entry(21, 3)));
}

// An earlier version wrote the network's dictionaries into the administrator's own folder. The
// copy there is passed over, which the administrator hears once, whatever the look-ups.
TEST_F(UserBook, OfTheNetworkAdministratorTellsOnceOfACopyPassedOverInTheOwnFolder) {
    const std::string shared = support::sandboxPath("app");
    support::writeFile(shared + "/KELVO.LC", std::string(40, '\0'));
    identifyServer.reset();
    C_IdentificationServer::setIdentifyPath(shared);
    load();
    ASSERT_TRUE(database_->createUserBook("Firma", "", 2, false));
    support::RecordedPrompts prompts;
    load();
    // Without a copy in the own folder there is nothing to tell, so the box expected below can
    // only come from the files written next.
    ASSERT_THAT(prompts.boxes, IsEmpty()) << "without a copy";

    std::string earlier = readFile(shared + "/data/nuserbk2.ld");
    earlier.replace(earlier.find("BFirma"), 6, "BAlt");
    support::writeFile(path("nuserbk2.ld"), earlier);
    // This copy already holds a record of 11 bytes. Had add() written here, the new record would
    // get value 14 instead of the 3 expected below.
    support::writeFile(path("nuserbk2.pco"), "\n\nTitle=Alt\n\n");
    load();
    add("Title=Zebrafink\n\n", {"ZEBRAFINK"}, 22);
    EXPECT_THAT(search("Zebrafink"), ElementsAre(Entry(22, 3)));
    // Looks the files up again, one of them twice, to show that neither another extension nor a
    // repeated look-up brings a second box.
    for (const char* extension : {".ld", ".pco", ".ld"})
        HighLevelDataBase::getExistingFileName("nuserbk2", extension);

    EXPECT_EQ(database_->getBookTitle("nuserbk2"), "Firma");
    ASSERT_THAT(prompts.shownTexts(), SizeIs(1));
    EXPECT_EQ(prompts.boxes[0].shown(),
              "Die Datei " + path("nuserbk2.ld") +
                  " in Ihrem eigenen Verzeichnis ist eine ältere Kopie eines "
                  "Benutzerwörterbuchs der Netzwerkinstallation und wird nicht verwendet. Gelesen "
                  "und geschrieben wird die Datei der Netzwerkinstallation, " +
                  shared + "/data/nuserbk2.ld.");
    EXPECT_EQ(prompts.boxes[0].icon, support::RecordedPrompts::Icon::Information);
}

TEST_F(UserBook, IsWrittenSearchedAndEdited) {
    const S_result apple = add("Title=Apfel\n\n", {"APFEL", "OBST"});
    const S_result pear = add("Title=Birne\n\n", {"BIRNE", "OBST"}, kBook, -48);
    EXPECT_EQ(apple, S_result(0, kBook, 3));
    // The first record starts at 3 and "Title=Apfel" with its blank line takes 13 bytes, so the
    // second starts at 16.
    EXPECT_EQ(pear, S_result(0, kBook, 16));

    auto text = database_->init_write(kBook, kTextFile);
    S_result textHit(text->key);
    // Texts are numbered from 1000000001 and their file also begins with two line feeds, which
    // makes the first text 1000000003.
    EXPECT_EQ(textHit.entryPoint(), 1000000003u);
    // Successive calls on one handle append, so the two pieces are read back below as a single
    // text.
    ASSERT_TRUE(database_->write_data(*text, "@1Apfel@0 ") && database_->write_data(*text, "rund"));
    // A key is written for whatever position the handle holds at that moment. Pointing the handle
    // at the record makes a word of the text lead to the entry and not to the bare text.
    text->key = apple;
    ASSERT_TRUE(database_->write_key(*text, "RUND", kFulltextIndex));
    EXPECT_FALSE(database_->write_key(*text, "RUND", kAlternateKeyIndex));
    // The handle was opened for the text file but its key now names a record, and overwriting must
    // not cross from one file to the other.
    EXPECT_FALSE(database_->overwrite_data(*text, "in the other file"));

    auto record = database_->init_write(kBook, kRecordFile);
    // Positions start at 1, so 0 lies in no file and the overwrite has to be refused.
    record->key.value = 0;
    EXPECT_FALSE(database_->overwrite_data(*record, "in no file"));
    record->key.value = apple.value;
    // The new bytes are exactly as many as the old ones. Overwriting moves nothing, so the second
    // record keeps its position 16.
    ASSERT_TRUE(database_->overwrite_data(*record, "Title=APFEL"));

    load();
    EXPECT_EQ(readFile(path("userbk0.pco")), "\n\nTitle=APFEL\n\nTitle=Birne\n\n");
    EXPECT_STREQ(database_->getEntryData(&textHit), "@1Apfel@0 rund");
    EXPECT_THAT(search("Obst"), ElementsAre(Entry(kBook, 3), Entry(kBook, 16)));
    EXPECT_THAT(search("rund", kFullText), ElementsAre(Entry(kBook, 3)));
    // The word stands only in the full-text index, which simpleSearch does not consult.
    EXPECT_THAT(simpleSearch("rund"), IsEmpty());
    EXPECT_TRUE(listFor("Obst")->postProcessingNecessary());

    S_result found(0, kBook, 0);
    ASSERT_TRUE(database_->find_key(found, "BIRNE"));
    EXPECT_EQ(found, pear);
    EXPECT_EQ(found.flags, 48u);
    // find_key wants the whole key; the beginning of an existing key is no match.
    EXPECT_FALSE(database_->find_key(found, "BIRN"));
    // Replaces everything the key led to with the one hit given, so the first record is no longer
    // found under it.
    ASSERT_TRUE(database_->overwrite_key(pear, "OBST"));
    EXPECT_THAT(search("Obst"), ElementsAre(Entry(kBook, 16)));
}

TEST_F(UserBook, HasPhrasesCheckedInTheCurrentTextOfEachEntry) {
    // Stores a text and then a record whose Path line gives the text's position and its length in
    // bytes, both in hexadecimal. The returned hit is the record's, since that is what searches
    // list.
    const auto addVersion = [this](const std::string& text) {
        const S_result place = add(text, {}, kBook, kTextFile);
        return add(formatted("Title=T\nPath=LD0x%08x 0x%08zx\n\n", place.value, text.size()), {});
    };
    const S_result edited = addVersion("@1A@0 rote Rose");
    const S_result plain = addVersion("@1B@0 die rote Rose");
    // The key names position 3, which is the first record, and makes this third record its newer
    // version. Phrases for the first entry must then be checked in "Rose rote" and no longer in
    // "rote Rose".
    ASSERT_TRUE(database_->write_key(addVersion("@1A@0 Rose rote"), "%O0X00000003"));
    // Both words lead to both entries, so the index alone cannot tell the two phrases apart; only
    // the check of the texts can.
    for (const S_result& object : {edited, plain}) {
        const auto handle = database_->init_write(kBook, kTextFile);
        handle->key = object;
        for (const char* word : {"ROTE", "ROSE"})
            ASSERT_TRUE(database_->write_key(*handle, word, kFulltextIndex));
    }
    EXPECT_THAT(search("\"rote Rose\"", kFullText), ElementsAre(Entry(kBook, plain.value)));
    EXPECT_THAT(search("\"Rose rote\"", kFullText), ElementsAre(Entry(kBook, edited.value)));
}

TEST_F(UserBook, HasPhrasesCheckedInTheTitleAndTheTextOfEachObject) {
    const auto addObject = [this](const std::string& title, const std::string& text) {
        // The long Note puts the Path line more than 9000 bytes into the record. The text is found
        // only if the record is read that far.
        std::string record = "Title=" + title + "\nNote=" + std::string(9000, '-') + '\n';
        if (!text.empty()) {
            record += formatted("Path=LD0x%08x 0x%08zx\n", add(text, {}, kBook, kTextFile).value,
                                text.size());
        }
        return Entry(kBook, add(record + '\n', {"ROTE", "ROSE"}).value);
    };
    // This object has both words as keys but in the wrong order and no text, so it must be missing
    // from the result.
    addObject("Rose rote", "");
    const Entry withoutText = addObject("rote Rose", "");
    const Entry inTitle = addObject("rote Rose", "eine Blume");
    const Entry inText = addObject("Rose rote", "die rote Rose");
    EXPECT_THAT(search("\"rote Rose\""), ElementsAre(withoutText, inTitle, inText));
}

TEST_F(UserBook, KeepsItsEntriesWhenItIsCreatedAgainAfterLosingItsDescription) {
    const S_result entry = add("Title=Apfel\n\n", {"APFEL"});
    const std::string list = HighLevelDataBase::getExistingFileName("all_ld.ml");
    const std::string lines = readFile(list);
    // Leaves only the K line, without title, index or data files, so the next load() does not take
    // the book in. The records and keys themselves stay on disk.
    support::writeFile(path("userbk0.ld"), "Kuserbk0\n");
    load();
    ASSERT_FALSE(database_->findBook(kBook));

    ASSERT_TRUE(database_->createUserBook("Neu", "", 0, false));
    load();
    EXPECT_THAT(search("Apfel"), ElementsAre(Entry(kBook, entry.value)));
    EXPECT_EQ(readFile(path("userbk0.pco")), "\n\nTitle=Apfel\n\n");
    // The list still has the book's line from the first creation, and creating it again must not
    // add a second one.
    EXPECT_EQ(readFile(list), lines);
}

TEST_F(UserBook, LosesExactlyTheKeysThatAreRemoved) {
    // A key of 150 characters and one of bytes above 0x7F have to be matched on removal just as
    // they were stored.
    const std::string longKey(150, 'K');
    const std::string cyrillic = "\xC4\xCE\xCC";
    const S_result first = add("first entry\n\n", {"A", "B", "%AS0X1@WB", longKey, cyrillic});
    const S_result second = add("second entry\n\n", {"A", "B", "C"});
    const S_result third = add("third entry\n\n", {"A", "B"});

    // Two of the keys are given in lower case although they were written in capitals, so removal
    // ignores case. The second call must fail because the first has already taken the key away.
    for (const std::string& key : {longKey, cyrillic, std::string("%AS0x1@wb"), std::string("a")}) {
        EXPECT_TRUE(database_->RemoveKey(first, key)) << key;
        EXPECT_FALSE(database_->RemoveKey(first, key)) << key;
    }
    EXPECT_FALSE(database_->RemoveKey(third, "C"));
    // The 14 bytes are "second entry" and its blank line. Unlike removeData, this call also takes
    // the record out of every key that led to it, which empties C.
    ASSERT_TRUE(database_->remove(second, 14));

    load();
    EXPECT_THAT(search("A"), ElementsAre(Entry(kBook, third.value)));
    EXPECT_THAT(search("B"), ElementsAre(Entry(kBook, first.value), Entry(kBook, third.value)));
    EXPECT_THAT(search("C"), IsEmpty());
    // The removed text is overwritten in place by the mark @D@0 and seven carriage returns, with
    // its last letter left standing. The file keeps its length, so the position of the third
    // record stays valid.
    EXPECT_EQ(readFile(path("userbk0.pco")),
              "\n\nfirst entry\n\n@D@0\r\r\r\r\r\r\ry\n\nthird entry\n\n");
}

TEST_F(UserBook, BlanksNoByteOutsideARemovedRecord) {
    // None of these records ends with a blank line, so one is put before each following record:
    // they start at 3, 7 and 19.
    const S_result tiny = add("ab", {});
    const S_result tenBytes = add("0123456789", {});
    const S_result last = add("uvwxyz", {});
    EXPECT_TRUE(database_->removeData(tenBytes, 10));
    // A size far beyond the file's end is cut down to the six bytes that are there, and the file
    // must not grow.
    EXPECT_TRUE(database_->removeData(last, 1'000'000));
    // With room for two bytes only "@D" is written; the full mark of four would run into the blank
    // line and the next record.
    EXPECT_TRUE(database_->removeData(tiny, 2));
    // Position 500 lies behind the end of the file and 0 lies in no file, so neither call may
    // change anything.
    EXPECT_FALSE(database_->removeData(S_result(0, kBook, 500), 10));
    EXPECT_FALSE(database_->removeData(S_result(0, kBook, 0), 10));
    EXPECT_EQ(readFile(path("userbk0.pco")), "\n\n@D\n\n@D@0\r\r\r\r\r9\n\n@D@0\r\r");
}

TEST_F(UserBook, ANewRecordStaysApartFromARecordFileCutShort) {
    // Emptied, cut inside a line, and cut after a line of the last record.
    for (const std::string_view damaged : {"", "\n\nTitle=Cut", "\n\nTitle=Cut\n"}) {
        support::writeFile(path("kelvo.pco"), damaged);
        load();
        const S_result added = add("Title=Neu\n\n", {}, kPersonal);
        EXPECT_GT(added.value, 1u) << damaged;  // 1 stands for the book itself.
        EXPECT_EQ(userbook::readRecord(*database_, added), "Title=Neu\n") << damaged;
        if (!damaged.empty()) {
            // The missing line feeds are added before the new record, one or two depending on the
            // cut. Without them the cut record and the new one would be read as one.
            EXPECT_EQ(userbook::readRecord(*database_, S_result(0, kPersonal, 3)), "Title=Cut\n")
                << damaged;
        }
    }
}

// A crash may leave zeros at the file's end, and damage anything at all.
TEST_F(UserBook, ARecordIsReadNoFurtherThanAZeroOrAMegabyte) {
    constexpr std::int64_t kQuarterGigabyte = 256 << 20;
    const std::string file = path("kelvo.pco");
    const std::string longTitle = "Title=" + std::string(100'000, 'x') + '\n';
    const struct {
        const char* what;
        std::string bytes;
        std::int64_t zerosTo;
        std::string record;
    } cases[] = {
        {"zeros behind a line", "\n\nTitle=Cut\n", kQuarterGigabyte, "Title=Cut\n"},
        {"zeros in its place", "\n\n", kQuarterGigabyte, ""},
        {"a zero inside a line", "\n\nTitle=Cut\0Parent=x\n\n"s, 0, "Title=Cut"},
        {"two megabytes of letters", "\n\n" + std::string(2 << 20, 'x'), 0, ""},
        {"a long title", "\n\n" + longTitle + "\n", 0, longTitle},
    };
    for (const auto& [what, bytes, zerosTo, record] : cases) {
        support::writeFile(file, bytes);
        // Growing the file fills it with zeros, which normally takes up no disk space.
        if (zerosTo > 0) std::filesystem::resize_file(file, zerosTo);
        load();
        EXPECT_EQ(userbook::readRecord(*database_, S_result(0, kPersonal, 3)), record) << what;
    }
}

TEST_F(UserBook, ANewRecordTakesNoIdThatTheKeysOfALostOneLeadTo) {
    // Cut where a record begins, and inside one.
    for (const int book : {kPersonal, kBook}) {
        for (const std::size_t cutInto : {0, 5}) {
            const std::string what = std::to_string(book) + " cut " + std::to_string(cutInto);
            for (const char* base : {"kelvo", "userbk0"}) {
                // Both databases start empty in every round, records and keys alike, so that Abend
                // finds only the notes of this round.
                support::writeFile(path(base + std::string(".pco")), "\n\n");
                ASSERT_TRUE(userbook::InitKI(path(base + std::string(".ki"))));
            }
            load();
            const std::string file = path(book == kBook ? "userbk0.pco" : "kelvo.pco");
            std::vector<S_result> notes;
            for (const char* title : {"Title=Abend 1\n\n", "Title=Abend 2\n\n",
                                      "Title=Abend lost\n\n", "Title=Abend last lost\n\n"})
                notes.push_back(add(title, {"ABEND"}, book));
            // The four notes start at 3, 18, 33 and 51. The file is cut to 32 bytes, just before
            // the third, or to 37, which leaves "Title" of it. The keys of the two lost notes
            // remain in the index.
            const std::string cut = readFile(file).substr(0, notes[2].value - 1 + cutInto);
            support::writeFile(file, cut);
            load();

            const S_result added = add("Title=Ohr\n\n", {"OHR"}, book);
            const S_result next = add("Title=Ohr 2\n\n", {"OHR"}, book);
            // Were the new record simply put at the end of the cut file, old keys could lead to it
            // and Abend would show it. It has to start behind the highest position that any key
            // names.
            EXPECT_GT(added.value, notes.back().value) << what;
            EXPECT_THAT(search("Abend"),
                        ElementsAre(Entry(book, notes[0].value), Entry(book, notes[1].value),
                                    Entry(book, notes[2].value), Entry(book, notes[3].value)))
                << what;
            EXPECT_THAT(search("Ohr"),
                        ElementsAre(Entry(book, added.value), Entry(book, next.value)))
                << what;
            EXPECT_EQ(userbook::readRecord(*database_, notes[1]), "Title=Abend 2\n") << what;
            // Here that is 51 + 2 = 53. The two line feeds before the new record then lie exactly
            // where the last lost key leads, so reading there gives an empty record.
            EXPECT_EQ(userbook::readRecord(*database_, added), "Title=Ohr\n") << what;
            // What the keys of the lost ones lead to ends before the new record.
            EXPECT_EQ(added.value, notes.back().value + 2) << what;
            EXPECT_THAT(userbook::readRecord(*database_, notes[2]),
                        testing::Not(testing::HasSubstr("Ohr")))
                << what;
            EXPECT_THAT(userbook::readRecord(*database_, notes[3]), IsEmpty()) << what;

            // The room up to the new record is one deleted record; the next one follows at once.
            const std::string bytes = readFile(file);
            // A cut inside a record is first closed with two line feeds, so the deleted record
            // begins at offset 39 instead of 32.
            const std::size_t room = cut.size() + (cutInto ? 2 : 0);
            const std::size_t start = added.value - 1;
            ASSERT_GT(start, room + 5) << what;
            EXPECT_EQ(bytes.substr(0, cut.size()), cut) << what;
            // The filler is the mark, carriage returns and a blank line. For the cut at 32 the new
            // record starts at offset 52, and 4 + 14 + 2 bytes fill the 20 between.
            EXPECT_EQ(bytes.substr(room), "@D@0" + std::string(start - room - 6, '\r') +
                                              "\n\nTitle=Ohr\n\nTitle=Ohr 2\n\n")
                << what;
        }
    }
}

TEST_F(UserBook, MakesTheRoomForLostRecordsOnlyWhenAWriteCanFinishIt) {
    std::vector<S_result> notes;
    for (const char* title : {"Title=Kept\n\n", "Title=Lost one\n\n", "Title=Lost two\n\n"})
        notes.push_back(add(title, {"NOTE"}, kPersonal));
    const std::string file = path("kelvo.pco");
    const std::string cut = readFile(file).substr(0, notes[1].value - 1);
    support::writeFile(file, cut);
    load();
    {
        // The cut file has 14 bytes and the limit lets it grow to 24, but the room needed reaches
        // to 32. init_write must then fail without a hit and leave no half-made filler behind.
        const FileSizeLimit fullDisk(cut.size() + 10);
        HitPtr hit;
        EXPECT_FALSE(database_->init_write(kPersonal, kRecordFile, &hit) || hit);
    }
    EXPECT_EQ(readFile(file), cut);
    EXPECT_THAT(search("Note"), SizeIs(3));

    // With the limit gone the same room is made after all: the last lost note was at 31, so the
    // new record gets 33.
    const S_result added = add("Title=Neu\n\n", {}, kPersonal);
    EXPECT_EQ(added.value, notes[2].value + 2);
    EXPECT_EQ(readFile(file), cut + "@D@0" + std::string(added.value - 1 - cut.size() - 6, '\r') +
                                  "\n\nTitle=Neu\n\n");
}

TEST_F(UserBook, MakesNoRoomForKeysOfFilesThatWereReplaced) {
    for (const char* title : {"Title=Eins\n\n", "Title=Zwei\n\n"})
        add(title, {"EINS"}, kPersonal);
    load();
    // The keys read and written so far lead up to position 27.
    add("Title=Drei\n\n", {"EINS"}, kPersonal);
    // The records and keys of an empty database take the place of those that were read.
    support::writeFile(path("kelvo.pco"), "\n\n");
    // The files change under the open database, with no load() before the next write. A highest
    // position remembered from the old keys would push the new record behind 27 instead of to 3.
    ASSERT_TRUE(userbook::InitKI(path("kelvo.ki")));
    EXPECT_EQ(add("Title=Neu\n\n", {}, kPersonal).value, 3u);
    EXPECT_EQ(readFile(path("kelvo.pco")), "\n\nTitle=Neu\n\n");
}

TEST_F(UserBook, AKeyLeadingFarBehindTheEndMakesNoRoom) {
    const S_result first = add("Title=Eins\n\n", {"EINS"}, kPersonal);
    {
        // What a damaged key index may hold: a key far behind anything a cut could have lost.
        UserBookIndex index(*database_, kPersonal, kKeyIndex, FILE_READWRITE);
        S_key_data damaged = first;
        // About 100 megabytes behind the first record. Making room up to there would bloat the
        // file for one damaged key, so such a key is ignored and the record goes to the end, at
        // 15.
        damaged.value = first.value + (std::uint32_t{100} << 20);
        ASSERT_TRUE(index.put("FERN", damaged, false));
    }
    load();
    const std::string before = readFile(path("kelvo.pco"));
    EXPECT_EQ(add("Title=Zwei\n\n", {"ZWEI"}, kPersonal).value, before.size() + 1);
    EXPECT_EQ(readFile(path("kelvo.pco")), before + "Title=Zwei\n\n");
}

TEST_F(UserBook, AnUndamagedRecordFileGetsItsRecordsOneBehindTheOther) {
    std::string expected = "\n\n";
    for (const char* record : {"Title=Eins\n\n", "Title=Zwei\n\n", "Title=Drei\n\n"}) {
        EXPECT_EQ(add(record, {"EINS", "%RC0X00000003"}, kPersonal),
                  S_result(0, kPersonal, expected.size() + 1));
        expected += record;
        load();
    }
    EXPECT_EQ(readFile(path("kelvo.pco")), expected);
}

TEST_F(UserBook, ReportsWhatItCannotWrite) {
    // A user book has no binary file, 5 is no type it can write, and book 11 does not exist.
    EXPECT_FALSE(database_->init_write(kBook, kBinaryFile));
    EXPECT_FALSE(database_->init_write(kBook, 5));
    EXPECT_FALSE(database_->init_write(11, kRecordFile));

    const S_result record = add(std::string(100, 'x'), {});
    auto handle = database_->init_write(kBook, kRecordFile);
    std::vector<bool> results;
    {
        // The record of 100 bytes already reaches beyond the limit of 50. Each call has to report
        // its failure, and the results are checked only once the limit is lifted.
        const FileSizeLimit fullDisk(50);
        results.push_back(database_->write_data(*handle, "more"));
        results.push_back(database_->write_key(*handle, "KEY"));
        results.push_back(database_->overwrite_key(record, "KEY"));
        handle->key = record;
        results.push_back(database_->overwrite_data(*handle, std::string(100, 'y')));
        results.push_back(database_->removeData(record, 100));
        results.push_back(database_->remove(record, 100));
        results.push_back(database_->createLDFile("userbk0", "userbk0", "Other", ""));
    }
    EXPECT_THAT(results, testing::Each(false));
    // A description that cannot be written in full must leave the old one in place.
    EXPECT_THAT(readFile(path("userbk0.ld")), testing::HasSubstr("Mein Buch"));

    // A folder under the name of the text file keeps that file from being created, and the book
    // must then not count as created.
    support::makeFolder(path("userbk1.utf"));
    EXPECT_FALSE(database_->createUserBook("Blocked", "", 1, false));

    // Sparse, so it takes no room; it ends as a record does, so nothing goes before the next.
    std::filesystem::resize_file(path("userbk0.pco"), 999'999'997);
    ASSERT_TRUE(FileDescriptor::open(path("userbk0.pco"), FileDescriptor::Mode::ReadWrite)
                    .writeAt(999'999'997, "\n\n"));
    handle = database_->init_write(kBook, kRecordFile);
    EXPECT_FALSE(database_->write_data(*handle, "ab"));
    EXPECT_TRUE(database_->write_data(*handle, "a"));
    HitPtr hit;
    // Now the range is full, and no new record may be begun.
    EXPECT_FALSE(database_->init_write(kBook, kRecordFile, &hit) || hit);
}

TEST_F(UserBook, IsRemovedAloneEvenWithAHostileTitle) {
    const S_result note = add("note\n\n", {"NOTE"}, kPersonal);
    support::writeFile(path("letter.txt"), "keep");
    // Line breaks in the title or the creator would start new lines in the description, naming
    // letter.txt and the personal key index as files of this book. They have to become spaces, or
    // removing the book would delete those files too.
    ASSERT_TRUE(database_->createUserBook("T\nDletter.txt 1 2", "C\rIkelvo.ki 1", 1, false));
    // The name becomes part of a file name and must not lead out of the data folder.
    EXPECT_FALSE(database_->createLDFile("../outside", "X", "T", "C"));
    load();
    EXPECT_EQ(database_->getBookTitle("userbk1"), "T Dletter.txt 1 2");

    EXPECT_FALSE(database_->RemoveLexicon("userbk2"));
    ASSERT_TRUE(database_->RemoveLexicon("userbk1"));
    for (const char* extension : {".ld", ".ki", ".fi", ".utf", ".pco"}) {
        EXPECT_FALSE(support::exists(path(std::string("userbk1") + extension))) << extension;
        EXPECT_TRUE(support::exists(path(std::string("userbk0") + extension))) << extension;
    }
    EXPECT_TRUE(support::exists(path("letter.txt")));
    load();
    EXPECT_FALSE(database_->findBook(11));
    EXPECT_THAT(search("note"), ElementsAre(Entry(kPersonal, note.value)));
}

TEST_F(UserBook, PersonalRecordsSurviveTheLossOfTheirDescription) {
    const S_result note = add("note\n\n", {"NOTE"}, kPersonal);
    // The missing description and text file are made anew by load(), which must not touch the
    // records or their keys.
    std::filesystem::remove(path("kelvo.ld"));
    std::filesystem::remove(path("kelvo.utf"));
    load();
    EXPECT_THAT(search("note"), ElementsAre(Entry(kPersonal, note.value)));
    EXPECT_EQ(readFile(path("kelvo.pco")), "\n\nnote\n\n");
    EXPECT_EQ(readFile(path("kelvo.utf")), "\n\n");
}

TEST_F(UserBook, PersonalDatabaseTakesNotesAgainAfterLosingAnIndex) {
    support::RecordedPrompts prompts;
    load();
    EXPECT_THAT(prompts.boxes, IsEmpty()) << "a new database has lost nothing";
    add("Title=Alt\n\n", {"ALT"}, kPersonal);
    int round = 0;
    // An index may be missing or be there with no content, and load() has to make both usable
    // again. Notes pile up over the four rounds, so each round uses a key of its own.
    for (const char* extension : {".ki", ".fi"}) {
        for (const bool emptied : {false, true}) {
            const std::string file = path(std::string("kelvo") + extension);
            const std::string what = file + (emptied ? " emptied" : " removed");
            const std::string before = readFile(path("kelvo.pco"));
            if (emptied) {
                support::writeFile(file, "");
            } else {
                std::filesystem::remove(file);
            }
            prompts.boxes.clear();
            load();
            // Only the keys lead to the notes: the user hears that they are no longer shown.
            if (std::string_view(extension) == ".ki") {
                // The box is expected from load() itself, before anything is looked up or written.
                ASSERT_THAT(prompts.shownTexts(), ElementsAre(testing::HasSubstr("(kelvo.ki)")))
                    << what;
                EXPECT_THAT(prompts.boxes[0].shown(),
                            testing::HasSubstr("Datei/Persönliche Daten wiederherstellen"))
                    << what;
            } else {
                EXPECT_THAT(prompts.boxes, IsEmpty()) << what;
            }

            const std::string key = "NEU" + std::to_string(++round);
            auto handle = database_->init_write(kPersonal, kRecordFile);
            ASSERT_TRUE(handle) << what;
            // Copied before end_write takes the handle away.
            const S_result added(handle->key);
            ASSERT_TRUE(database_->write_data(*handle, "Title=Neu\n\n") &&
                        database_->write_key(*handle, key) &&
                        database_->end_write(std::move(handle)))
                << what;
            EXPECT_THAT(search(key), ElementsAre(Entry(kPersonal, added.value))) << what;
            EXPECT_TRUE(readFile(path("kelvo.pco")).starts_with(before)) << what;
        }
    }
}

TEST_F(UserBook, PersonalDatabaseTellsOfLostKeysOnlyBesideANoteLeft) {
    support::RecordedPrompts prompts;
    const S_result note = add("Title=Alt\n\n", {"ALT"}, kPersonal);
    const S_result tiny = add("ab", {}, kPersonal);
    // The sizes cover each record in full: 11 bytes for the title with its blank line, 2 for "ab".
    // What stays in the file is deleted records only.
    ASSERT_TRUE(database_->remove(note, 11) && database_->removeData(tiny, 2));
    const std::string deleted = readFile(path("kelvo.pco"));
    // A fresh file, one after a write begun alone, every note deleted; a note left behind deleted
    // ones, and one in a file that lost its start.
    const std::pair<std::string, bool> cases[] = {
        {"\n\n", false},
        {"\n\n\n\n", false},
        {deleted, false},
        {deleted + "N=1\n\n", true},
        {"Title=Cut\n\n@D@0\r\r", true},
    };
    for (const auto& [records, told] : cases) {
        // The records are replaced while the key index is missing, so whether the box appears
        // depends on the bytes of the record file alone.
        support::writeFile(path("kelvo.pco"), records);
        std::filesystem::remove(path("kelvo.ki"));
        prompts.boxes.clear();
        load();
        EXPECT_THAT(prompts.boxes, SizeIs(told ? 1 : 0)) << testing::PrintToString(records);
    }
}

TEST_F(UserBook, OfTheObjectLayoutCanBeLoaded) {
    ASSERT_TRUE(database_->Create("Name", "Rights", "Home", "objs"));
    // Loaded as 11, since 10 is taken by the book from SetUp.
    ASSERT_TRUE(database_->LoadLex("objs.ld", 11, true));
    // 134217729 is 2 to the power of 27, plus 1. A key can lead to such a position though nothing
    // was written there, and the layout counts it as object data.
    const S_result hit(16, 11, 134217729);
    EXPECT_TRUE(database_->write_key(hit, "OBJECT"));
    EXPECT_THAT(search("object"), ElementsAre(Entry(11, hit.value)));
    EXPECT_EQ(database_->getDataType(11, hit.value), kObjectData);
}

TEST_F(UserBook, AddsItsRelationsToThoseOfThePersonalDatabase) {
    const S_result personal = add("a\n\n", {"%RC0X00000003"}, kPersonal);
    const S_result own = add("b\n\n", {"%RC0X00000003"});

    std::unique_ptr<C_result_list> list;
    // Searching the personal database alone finds one relation, although the user book has the
    // same key.
    database_->SetSearchDomainToOneLexicon("P");
    database_->simpleSearch(list, "%RC0X00000003");
    EXPECT_EQ(HighLevelDataBase::get_res_cnt(list.get()), 1);
    database_->DeactivateDefaultDBs();
    database_->SetSearchDomainToOneLexicon("userbk0");
    // Relations of the personal database are still included after the default databases are
    // switched off and the search is limited to the user book.
    database_->simpleSearch(list, "%RC0X00000003");
    EXPECT_THAT(entriesOf(list.get()),
                ElementsAre(Entry(kPersonal, personal.value), Entry(kBook, own.value)));
}

TEST_F(UserBook, EntriesAreListedByTheirBookmarksAndRemarks) {
    constexpr int kBookmark = -32, kMarker = -64, kRemark = -80;
    // Each key names an object and, behind the @, its book; the type tells bookmark, marker and
    // remark apart. Object 5 of P has three anchors but may be listed once. The marker counts for
    // neither option, and the last three anchors lead to no entry: a book that is not loaded, no
    // number, and another kind of key.
    const std::pair<const char*, int> anchors[] = {
        {"%AS0X00000005@P", kBookmark},     {"%AS0X00000005@P", kRemark},
        {"%AS0X00000005@P", kBookmark},     {"%AS0X00000005@USERBK0", kMarker},
        {"%AS0X00000009@USERBK0", kRemark}, {"%AS0X00000009@GONE", kBookmark},
        {"%ASNOTHING@USERBK0", kBookmark},  {"%AD0X00000011@USERBK0", kBookmark},
    };
    for (const auto& [key, type] : anchors)
        add("anchor\n\n", {key}, kPersonal, type);

    EXPECT_THAT(search(""), IsEmpty());
    options_.setHasBookmark(true);
    EXPECT_THAT(search(""), ElementsAre(Entry(kPersonal, 5)));
    options_.setHasAnnotation(true);
    // The two options add up: object 9 has only a remark and joins the bookmarked one.
    EXPECT_THAT(search(""), ElementsAre(Entry(kPersonal, 5), Entry(kBook, 9)));
}

}  // namespace
