/*
 * Checks how user objects are stored, found, renamed, copied, moved and erased, and what is left
 * after a change that fails. A user book keeps its records in .pco, its texts in .utf, its title
 * keys in .ki and the words of its texts in .fi, while anchors such as bookmarks and remarks lie
 * in the kelvo files. These files have to agree, so many tests restart the engine and then compare
 * texts, children and hits, or read the index records directly. Full disks and locked files are
 * imitated to show that a refused change leaves all of them as they were. The last test examines
 * the choice and weighting of words without any storage.
 */
#include <linux/fs.h>
#include <sys/ioctl.h>

#include <filesystem>
#include <map>
#include <optional>

#include "base/encoding/utfutils.h"
#include "base/files/filedescriptor.h"
#include "base/files/fileutils.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "protocol/userdata/fulltextkeys.h"
#include "protocol/userdata/objectkeys.h"
#include "protocol/userdata/storedobject.h"
#include "storage/index/keyedfile.h"
#include "support/booktext.h"
#include "support/faultydisk.h"
#include "userdatatest.h"

// For the messages of a failed comparison.
void PrintTo(const FulltextKey& key, std::ostream* out) {
    *out << key.word << ':' << key.type << '/' << key.weight;
}

namespace {

using namespace testing;
using enum CollectionType;

/// While it lives, nobody can write the file, not even the superuser, who can still read it.
class Unwritable {
public:
    explicit Unwritable(std::string path) : path_(std::move(path)) {
        std::filesystem::permissions(path_, std::filesystem::perms::owner_read);
        // The superuser can open the file in spite of its mode, so the immutable flag is tried
        // next. Where that cannot be set either, the object exists but converts to false, and the
        // caller has to ask.
        if (isWritable()) setImmutable(true);
    }
    // A copy would lift the lock as soon as one of the two was destroyed.
    Unwritable(const Unwritable&) = delete;
    Unwritable& operator=(const Unwritable&) = delete;
    ~Unwritable() {
        // The flag has to go first, as the mode of an immutable file cannot be changed.
        setImmutable(false);
        std::filesystem::permissions(
            path_, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    // Tries to open the file each time and does not rely on what the constructor attempted.
    explicit operator bool() const { return !isWritable(); }

private:
    bool isWritable() const {
        return FileDescriptor::open(path_, FileDescriptor::Mode::ReadWrite).isOpen();
    }

    void setImmutable(bool immutable) const {
        // Opened for reading only, which still works while the file is locked. Failures are passed
        // over here, because isWritable shows whether the lock took hold.
        const FileDescriptor file = FileDescriptor::open(path_);
        int flags = 0;
        if (!file || ioctl(file.get(), FS_IOC_GETFLAGS, &flags) != 0) return;
        // The other flags of the file are read and written back unchanged.
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ioctl(file.get(), FS_IOC_SETFLAGS, &flags);
    }

    std::string path_;
};

class UserObjects : public UserDataTest {
protected:
    void SetUp() override {
        UserDataTest::SetUp();
        // Each test starts with an empty user book userbk0 and with the id of an article to which
        // anchors can be attached.
        book = addUserBook(0);
        haus = entryId("WB", "Haus");
    }

    static std::string file(const std::string& name) {
        return C_LexDescription::getExistingFileName(name);
    }

    /// "KEY:type" for each key that begins with `prefix`, or by default for the title keys.
    static Texts keysOf(const std::string& id, const std::string& indexName = "userbk0.ki",
                        const std::string& prefix = {}) {
        Texts keys;
        keyed_file index;
        EXPECT_EQ(index.openForRead(file(indexName)), 0);
        // Runs through the whole index in the order of its keys until no record is left, so the
        // result is sorted and a test can compare it with a fixed list.
        for (index.reset(); index.actState == keyed_file::kPositioned;
             index.get(true, SEARCH_NEXT)) {
            // Keys that begin with a percent sign hold relations and are not titles, so they come
            // only when a prefix asks for them. An empty id stands for all objects.
            const bool wanted =
                prefix.empty() ? index.key()[0] != '%' : index.key().starts_with(prefix);
            if (wanted && (id.empty() || index.actKeyData->value == ObjectID(id))) {
                // The type sits in the upper half of the lowest byte of the flags: 0x30 is shown
                // as 48.
                keys.push_back(std::string(index.key()) + ':' +
                               std::to_string(index.actKeyData->flags & 0xF0));
            }
        }
        return keys;
    }

    /// "WORD:type/weight" for each record of the entry, or of all, in the full-text index.
    static Texts wordsOf(const std::string& id) {
        Texts words;
        keyed_file index;
        EXPECT_EQ(index.openForRead(file("userbk0.fi")), 0);
        for (index.reset(); index.actState == keyed_file::kPositioned;
             index.get(true, SEARCH_NEXT)) {
            const S_key_data& record = *index.actKeyData;
            if (id.empty() || record.value == ObjectID(id)) {
                // A body word that occurs once is shown as KERN:0/1. When all entries are asked
                // for, the entry's number is added, or equal words of two entries could not be
                // told apart.
                words.push_back(std::string(index.key()) + ':' +
                                std::to_string(record.flags & 0xF0) + '/' +
                                std::to_string(record.info) +
                                (id.empty() ? '@' + std::to_string(record.value) : ""));
            }
        }
        return words;
    }

    static std::string textOf(const std::string& id) { return at(id)->getDataBuffer(); }
    static std::string destinationOf(const std::string& id) { return at(id)->attribute("Dest="); }

    std::string book;
    std::string haus;
};

TEST_F(UserObjects, AreStoredAsTheFormatSays) {
    const std::string entry = addEntry(book, "Roter Apfel", "rund");
    EXPECT_EQ(entry, "0x00000003@userbk0");
    EXPECT_EQ(support::readFile(file("userbk0.pco")),
              "\n\nObjectID=0x00000003\nType=Document\nDocumentType=text\nTitle=Roter Apfel\n"
              "KELVOType=USERBOOK\nTimeCreated=05/11/23 14:07:09\nMimeType=text/utf\n"
              "Path=LD0x3b9aca03 0x00000014\n\n");
    EXPECT_EQ(support::readFile(file("userbk0.utf")), "\n\n@1Roter Apfel@0rund\n");
    // 0x14 is 20, the bytes of the text: 2 for @1, 11 for the title, 2 for @0, 4 for the body and
    // 1 for the line break. The two line breaks before it in the file do not count.
    EXPECT_EQ(protocol().getDataSize(at(entry)), 0x14);
    EXPECT_THAT(keysOf({}, "userbk0.ki", "%"),
                ElementsAre("%RC0X00000001:0", "%RO0X3B9ACA03:0", "%RP0X00000003:0"));

    const std::string bookmark = addAnchor(BOOKMARK, entry, "Mein Zeichen");
    EXPECT_THAT(keysOf(bookmark, "kelvo.ki", "%A"), ElementsAre("%AS0X00000003@USERBK0:32"));
    // Each word of the title has a key of type 32, and the whole title, written together, one of
    // type 48.
    EXPECT_THAT(keysOf(bookmark, "kelvo.ki"),
                ElementsAre("MEIN:32", "MEINZEICHEN:48", "ZEICHEN:32"));
    // A folder has no text at all, which -1 tells apart from a text of length 0.
    EXPECT_EQ(protocol().getDataSize(at(addFolder(book, "Obst"))), -1);
}

TEST_F(UserObjects, LongTitlesSurviveARestartARenameAndANewText) {
    // 300 characters, more than the 199 that a key holds, so the title has to come from the record
    // and not from its key.
    const std::string oldTitle = "Alt " + std::string(296, 'x');
    const std::string newTitle = "Neu " + std::string(296, 'y');
    const std::string remark = addRemark(haus, oldTitle, "erster Gedanke");
    const std::string entry = addEntry(book, oldTitle, "Kirsche bleibt");

    restart();
    EXPECT_THAT(anchorsOf(haus), ElementsAre(remark));
    EXPECT_EQ(textOf(destinationOf(remark)), entryText("", "erster Gedanke"));
    EXPECT_THAT(search("userbk0", "Kirsche", true), ElementsAre(entry));
    // Far longer than the text it replaces and ending in 20000 spaces, none of which may be lost
    // on the way to the file and back.
    const std::string longText = entryText(newTitle, "Pflaume bleibt" + std::string(20000, ' '));
    EXPECT_TRUE(rename(remark, newTitle) && rename(entry, newTitle));
    // The text of a remark belongs to the anchor's destination, so that object is written and not
    // the remark itself.
    EXPECT_TRUE(at(destinationOf(remark))->putData(entryText("", "zweiter Gedanke")));
    EXPECT_TRUE(at(entry)->putData(longText));

    restart();
    EXPECT_EQ(at(remark)->Title(), newTitle);
    EXPECT_EQ(textOf(destinationOf(remark)), entryText("", "zweiter Gedanke"));
    EXPECT_THAT(childrenOf(catalogue(REMARK)), ElementsAre(remark));
    EXPECT_EQ(at(entry)->Title(), newTitle);
    EXPECT_EQ(textOf(entry), longText);
    // Only the old title contained an x, so a key with an X would be one that the renaming forgot.
    EXPECT_THAT(keysOf(entry), Each(Not(HasSubstr("X"))));
    EXPECT_THAT(search("userbk0", "Neu"), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "Alt"), IsEmpty());
    for (const char* word : {"Pflaume", "bleibt"})
        EXPECT_THAT(search("userbk0", word, true), ElementsAre(entry)) << word;
    for (const char* word : {"Kirsche", "Alt"})
        EXPECT_THAT(search("userbk0", word, true), IsEmpty()) << word;
    // The replaced text has to vanish from the file itself and not only from the index.
    EXPECT_THAT(support::readFile(file("userbk0.utf")), Not(HasSubstr("Kirsche")));
}

TEST_F(UserObjects, EachWordOfATextHasOneRecordOfItsLastTypeAndWeight) {
    // The other entry comes first, so that the entry's records are not the first values of their
    // keys, which the index would update in place. Those of Zebra are.
    const std::string other = addEntry(book, "Kern", "Apfel Birne");
    const Texts ofOther = wordsOf(other);
    const std::string entry = addEntry(book, "Apfel", "Apfel Kern Stiel");
    // Apfel stands in the title and in the body but has one record, with the type and weight of
    // the title. A body word has type 0 and its number of occurrences as weight.
    const Texts first{"APFEL:16/20", "KERN:0/1", "STIEL:0/1"};
    EXPECT_THAT(wordsOf(entry), ElementsAreArray(first));

    // 600 letters make three pieces of 200. The two long words below thus give the same piece six
    // times, hence the weight 6, and the last letter of each is left as a word of its own.
    const std::string longWord(600, 'q');
    const struct {
        std::string title, body;
        Texts words;
    } saves[] = {
        {"Apfel", "Apfel Kern Stiel", first},
        {"Apfel Birne", "Kern Kern Apfel", {"APFEL:32/20", "BIRNE:32/20", "KERN:0/2"}},
        {"Apfel", "Apfel Kern Stiel", first},
        {"Zebra", "Zebra", {"ZEBRA:16/20"}},
        // A book's reader takes a long word in pieces, as it does in the text check.
        {"Zebra",
         longWord + "a " + longWord + "b",
         {"A:0/1", "B:0/1", std::string(200, 'Q') + ":0/6", "ZEBRA:16/20"}},
        {"Zebra", "", {"ZEBRA:16/20"}},
    };
    // The saves follow one another on the same entry, so each one also checks that the words of
    // the text before are gone. A title of two words gives type 32 instead of 16.
    for (const auto& [title, body, words] : saves) {
        ASSERT_TRUE(at(entry)->putData(entryText(title, body)));
        EXPECT_THAT(wordsOf(entry), ElementsAreArray(words)) << title << ": " << body.substr(0, 20);
        // The other entry shares the keys APFEL and KERN, so a removal that went by the key alone
        // would show here.
        EXPECT_EQ(wordsOf(other), ofOther);
    }
}

TEST_F(UserObjects, AreFoundByTheirWordsAsTheBooksHoldThem) {
    using support::bookText;
    // A book takes "l’Etna" apart at the typographic apostrophe.
    const std::string entry =
        addEntry(book, bookText(u"GROẞE d’Artagnan"), bookText(u"l’Etna Haus–Tür"));
    for (const std::u16string_view query :
         {u"Große", u"Tür", u"Haus", u"l’Etna", u"l'Etna", u"Etna", u"\"l’Etna Haus\"", u"Artagnan",
          u"d'Artagnan"})
        EXPECT_THAT(search("userbk0", bookText(query), true), ElementsAre(entry))
            << bookText(query);
    // Both halves of the parted words are indexed by themselves: those of the title with type 32
    // and weight 20, those of the body with type 0 and weight 1.
    EXPECT_THAT(wordsOf(entry), IsSupersetOf({"ARTAGNAN:32/20", "D:32/20", "ETNA:0/1", "L:0/1"}));

    // So does the title of a bookmark.
    const std::string bookmark = addAnchor(BOOKMARK, entry, bookText(u"l’Etna bei Nacht"));
    // A title has keys for the parts L and ETNA and also for LETNA, the two written together.
    EXPECT_THAT(keysOf(bookmark, "kelvo.ki"), ElementsAre("BEI:32", "ETNA:32", "L:32", "LETNA:32",
                                                          "LETNABEINACHT:48", "NACHT:32"));
}

TEST_F(UserObjects, APhraseStepsOverASignThatStandsAloneAsInABook) {
    using support::bookText;
    // A sign between two words is no word: the words stand side by side, and a title of one word
    // and a sign is a title of one word.
    const std::string entry =
        addEntry(book, bookText(u"Königin (♀)"), bookText(u"Ost - West [ʃə], Nord (♂). Süd"));
    for (const std::u16string_view query : {u"\"Ost West\"", u"\"West Nord\"", u"\"Nord Süd\""})
        EXPECT_THAT(search("userbk0", bookText(query), true), ElementsAre(entry))
            << bookText(query);
    // The words do stand near each other, but in the other order, which a phrase does not accept.
    EXPECT_THAT(search("userbk0", "\"Nord West\"", true), IsEmpty());
    // Type 16 belongs to a title of a single word; had the sign counted, it would be 32.
    EXPECT_THAT(wordsOf(entry), Contains("KONIGIN:16/20"));
}

TEST_F(UserObjects, APhraseIsCheckedInTheWordsThatTheEntryIsIndexedBy) {
    // A format's name is no word and its argument stands apart, a superscript's too, which a
    // book's reader would step over: the words that a phrase must stand as are those indexed.
    const std::string entry = addEntry(book, "Flur", "Haus\\sFett{rot}Tor Raum\\sup{2} frei");
    for (const char* phrase : {"\"Haus rot\"", "\"rot Tor\"", "\"Raum 2 frei\""})
        EXPECT_THAT(search("userbk0", phrase, true), ElementsAre(entry)) << phrase;
    for (const char* phrase : {"\"Haus Tor\"", "\"Raum frei\"", "\"Fett rot\""})
        EXPECT_THAT(search("userbk0", phrase, true), IsEmpty()) << phrase;
}

TEST_F(UserObjects, AWordWithAnApostropheOfEitherKindIsFoundAsInABook) {
    using support::bookText;
    // An own entry answers a word with the typographic apostrophe as a book does: as its parts;
    // and one with the plain apostrophe as the one word that a book keeps, while its parts still
    // find it as they did before.
    const std::pair<const char16_t*, const char*> texts[] = {
        {u"Flann O’Brien", "A"},
        {u"Eugene O'Neill", "B"},
        {u"l’homme qui rit", "C"},
        {u"Brien O", "D"},
        {u"les hommes", "E"},
        {u"O", "F"},
        {u"qu'il pleuve, l'Etna! (don't) Wirt's", "G"}};
    // Maps the id of each entry to its letter, so the expected hits below can be written as a
    // short string.
    std::map<std::string, std::string> names;
    for (const auto& [text, name] : texts)
        names[addEntry(book, name, bookText(text))] = name;
    const auto found = [&](const std::u16string_view query) {
        std::string hits;
        for (const std::string& id : search("userbk0", bookText(query), true))
            hits += names[id];
        // The letters are sorted because the order of the hits is not what is tested here.
        std::ranges::sort(hits);
        return hits;
    };
    // O'Brien finds A, whose typographic apostrophe leaves O and Brien side by side, but not D,
    // where they stand the other way round. ONeill finds B through the joined word that the plain
    // apostrophe adds. With Flann excluded, nothing is left of the single hit A.
    const std::pair<const char16_t*, const char*> cases[] = {
        {u"O'Brien", "A"},
        {u"O’Brien", "A"},
        {u"O'Neill", "B"},
        {u"O’Neill", "B"},
        {u"ONeill", "B"},
        {u"O'Nei*", "B"},
        {u"Neill", "B"},
        {u"O", "ABDF"},
        {u"Flann O'Brien", "A"},
        {u"O'Brien | O'Neill", "AB"},
        {u"O'Brien | Eugene", "AB"},
        {u"\"Eugene O'Neill\"", "B"},
        {u"\"Eugene O’Neill\"", "B"},
        {u"O'Neill#Eugene", "B"},
        {u"qu'il", "G"},
        {u"qu’il", "G"},
        {u"\"qu'il pleuve\"", "G"},
        {u"l'Etna", "G"},
        {u"Etna", "G"},
        {u"don", "G"},
        {u"don't", "G"},
        {u"Wirt's", "G"},
        {u"l'hom*", "C"},
        {u"l’h?mme", "C"},
        {u"Brien", "AD"},
        {u"O'Brien !Flann", ""},
        {u"'Brien", "AD"},
        {u"\"Flann O'Brien\"", "A"},
        {u"\"Flann O’Brien\"", "A"},
        {u"O'Brien#Flann", "A"},
        {u"\"l'homme qui\"", "C"},
        {u"homme", "C"},
    };
    for (const auto& [query, hits] : cases)
        EXPECT_EQ(found(query), hits) << bookText(query);
}

TEST_F(UserObjects, AnEntryStoredWithItsWordsPartedAtThePlainApostropheGetsTheWholeOnesWhenSaved) {
    const std::string text = entryText("Eugene O'Neill", "qu'il pleuve");
    const std::string entry = addEntry(book, "Eugene O'Neill", "qu'il pleuve");
    // A plain apostrophe gives both the parts and the joined word: O, NEILL and ONEILL from the
    // title, QU, IL and QUIL from the body.
    const Texts whole = wordsOf(entry);
    EXPECT_THAT(whole, ElementsAre("EUGENE:32/20", "IL:0/1", "NEILL:32/20", "O:32/20",
                                   "ONEILL:32/20", "PLEUVE:0/1", "QU:0/1", "QUIL:0/1"));
    EXPECT_THAT(search("userbk0", "O'Neill"), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", support::bookText(u"O’Neill")), ElementsAre(entry));

    // As earlier releases stored it.
    const S_key_data object = StoredObject::find(entry)->key();
    {
        // Reaches into the index directly and takes out just the joined words. The block closes
        // the index again before the restart.
        UserBookIndex index(*LocalDatabaseProt::LocalDB, static_cast<int>(object.info),
                            kFulltextIndex, FILE_READWRITE);
        ASSERT_TRUE(index.remove("ONEILL", object.value) && index.remove("QUIL", object.value));
    }
    restart();
    // Its old words find it; the whole ones only once it is saved, as its text has them whole.
    EXPECT_THAT(search("userbk0", "Neill", true), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "O'Neill", true), IsEmpty());
    EXPECT_THAT(search("userbk0", "qu'il", true), IsEmpty());

    // The text is the same as the stored one, and still its words have to be indexed again. An
    // unchanged text is therefore no reason to skip that step.
    ASSERT_TRUE(at(entry)->putData(text));
    EXPECT_EQ(wordsOf(entry), whole);
    for (const char* query : {"O'Neill", "qu'il", "\"Eugene O'Neill\"", "Neill"})
        EXPECT_THAT(search("userbk0", query, true), ElementsAre(entry)) << query;
}

TEST_F(UserObjects, ATextWhoseWordsDoNotFitLeavesTheIndexAsItWas) {
    // Makes the full-text index larger than the text file, so that only the index is full.
    std::string many, fresh;
    // 1500 different words fill the index, and the 300 fresh ones are sure to need more room than
    // it has.
    for (int number = 0; number < 1500; ++number)
        many += "w" + std::to_string(number) + ' ';
    for (int number = 0; number < 300; ++number)
        fresh += "neu" + std::to_string(number) + ' ';
    ASSERT_FALSE(addEntry(book, "Gross", many).empty());
    const std::string entry = addEntry(book, "Alt", "Kirsche Kirsche Stiel");
    const Texts before = wordsOf({});
    {
        // The limit is the present size of the index, so the index cannot grow at all. The check
        // below makes sure that the text file, even with the new words, stays under it; otherwise
        // the text would fail first and the test would prove nothing.
        const support::FileSizeLimit limit(fileSize(file("userbk0.fi")));
        ASSERT_LT(fileSize(file("userbk0.utf")) + std::ssize(fresh), fileSize(file("userbk0.fi")));
        EXPECT_FALSE(at(entry)->putData(entryText("Alt", "Kirsche " + fresh)));
    }
    restart();
    // All records of the book are compared, so a few new words left over from the failed attempt
    // would show as well.
    EXPECT_EQ(wordsOf({}), before);
    EXPECT_EQ(textOf(entry), entryText("Alt", "Kirsche Kirsche Stiel"));
    EXPECT_THAT(search("userbk0", "Stiel", true), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "neu0", true), IsEmpty());

    // The same text goes in once there is room, so the failed attempt has left nothing behind that
    // blocks it.
    ASSERT_TRUE(at(entry)->putData(entryText("Alt", "Kirsche " + fresh)));
    EXPECT_THAT(search("userbk0", "neu299", true), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "Stiel", true), IsEmpty());
}

TEST_F(UserObjects, ANewTextNeedsItsWordsOnlyInAnIndexThatTheSearchReads) {
    const std::string other = addUserBook(1);
    const struct {
        const char* trouble;
        std::string book, entry;
        bool saved;
    } cases[] = {
        {"gone", "userbk1", addEntry(other, "Alt", "Kirsche"), true},
        {"unwritable", "userbk0", addEntry(book, "Alt", "Kirsche"), false},
    };
    for (const auto& [trouble, name, entry, saved] : cases) {
        const std::string index = file(name + ".fi");
        // Holds the lock only in the case that needs it and lifts it at the end of the round.
        std::optional<Unwritable> unwritable;
        if (saved) {
            // A missing index does not stop the saving, since no search can then read outdated
            // words from it. An index that is there but cannot be written would keep the old
            // words, so the new text is refused.
            std::filesystem::remove(index);
        } else if (!unwritable.emplace(index)) {
            GTEST_SKIP() << "the index cannot be made unwritable here";
        }
        EXPECT_EQ(at(entry)->putData(entryText("Alt", "Pflaume")), saved) << trouble;
        EXPECT_EQ(textOf(entry), entryText("Alt", saved ? "Pflaume" : "Kirsche")) << trouble;
        // Without an index the book is searched without it.
        EXPECT_EQ(search(name, "Kirsche", true), saved ? Texts{} : Texts{entry}) << trouble;
    }
}

TEST_F(UserObjects, HaveExactlyTheKeysOfTheirPresentTitle) {
    // Has the same title as the entry at first and shares its key, so taking a key from one must
    // not take it from the other.
    const std::string neighbour = addEntry(book, "Apple");
    const std::string entry = addEntry(book, "Apple");
    // Each title replaces the one before. In a user book the words have type 0 and the whole title
    // type 48; a title of one word has just the latter. A sign such as & adds nothing, an empty
    // title has no keys, and 300 letters are cut to 199.
    const std::pair<std::string, Texts> steps[] = {
        {"Green apple", {"APPLE:0", "GREEN:0", "GREENAPPLE:48"}},
        {"Red apple", {"APPLE:0", "RED:0", "REDAPPLE:48"}},
        {"apple", {"APPLE:48"}},
        {"Apple", {"APPLE:48"}},
        {"Apple &", {"APPLE:48"}},
        {support::bookText(u"да"), {"\xC4\xC0:48"}},
        // As a search spells them, and as typed, the form of titles stored before.
        {support::bookText(u"STRAẞE Haus–Tür"),
         {"HAUS:0", "HAUSTUR:0", "STRAE:0", "STRAEHAUSTUR:0", "STRASSE:0", "STRASSEHAUSTUR:48",
          "TUR:0"}},
        {support::bookText(u"«Haus»Tür"), {"HAUS:0", "HAUSTUR:48", "TUR:0"}},
        // Also the one word that a book keeps.
        {"Eugene O'Neill", {"EUGENE:0", "EUGENEONEILL:48", "NEILL:0", "O:0", "ONEILL:0"}},
        {"", {}},
        {std::string(300, 'z'), {std::string(199, 'Z') + ":48"}},
    };
    for (const auto& [title, keys] : steps) {
        EXPECT_TRUE(rename(entry, title));
        EXPECT_EQ(keysOf(entry), keys) << title;
    }
    EXPECT_TRUE(at(entry)->erase());
    EXPECT_THAT(keysOf(entry), IsEmpty());
    EXPECT_THAT(keysOf(neighbour), ElementsAre("APPLE:48"));

    const std::string folder = addFolder(book, "Obst");
    // Titles of folders are not indexed, neither when the folder is made nor when it is renamed.
    EXPECT_TRUE(rename(folder, "Kernobst"));
    EXPECT_THAT(keysOf(folder), IsEmpty());
}

TEST_F(UserObjects, TitlesStoredBeforeTheirWordsWereRespeltGetTheKeysOfTheirNewTitle) {
    struct Case {
        std::u16string_view title;
        Texts storedBefore;
        std::u16string_view newTitle;
    };
    const Case cases[] = {
        // A key as typed that stays would keep the headword's type, and one as a search spells
        // it, taken for stored, would be missing.
        {u"STRAẞE", {"STRAE:48"}, u"STRAẞE Nord"},
        {u"STRAẞE Süd", {"STRAE:0", "STRAESUD:48", "SUD:0"}, u"STRAẞE Nord"},
        {u"STRAẞE", {"STRAE:48"}, u"STRASSE"},
        {u"Eugene O'Neill", {"EUGENE:0", "EUGENEONEILL:48", "NEILL:0", "O:0"}, u"Eugene O’Neill"},
    };
    HighLevelDataBase& database = *LocalDatabaseProt::LocalDB;
    for (const auto& [title, storedBefore, newTitle] : cases) {
        // An entry stored directly under the new title serves as the model: after the renaming,
        // the other must have the same keys.
        const std::string fresh = addEntry(book, support::bookText(newTitle));
        const auto storedEarlier = [&] {
            const std::string entry = addEntry(book, support::bookText(title));
            const S_key_data key = StoredObject::find(entry)->key();
            // Takes away the keys written just now and puts the listed ones in their place. The
            // text behind the last colon is the type, the rest the key.
            for (const std::string& each : keysOf(entry))
                database.RemoveKey(key, each.substr(0, each.rfind(':')));
            for (const std::string& each : storedBefore) {
                // Only the type changes in the copy; the rest of the record goes on pointing to
                // this entry.
                S_key_data target = key;
                target.flags =
                    static_cast<std::uint32_t>(std::stoul(each.substr(each.rfind(':') + 1)));
                EXPECT_TRUE(database.write_key(target, each.substr(0, each.rfind(':'))));
            }
            // Makes sure that the entry really has the older keys before the test builds on them.
            EXPECT_EQ(keysOf(entry), storedBefore);
            return entry;
        };
        const std::string entry = storedEarlier();
        EXPECT_TRUE(rename(entry, support::bookText(newTitle)));
        EXPECT_EQ(keysOf(entry), keysOf(fresh)) << support::bookText(newTitle);
        EXPECT_TRUE(at(entry)->erase());
        EXPECT_THAT(keysOf(entry), IsEmpty());

        // Erased as it was stored, it leaves none of its keys behind either.
        const std::string unchanged = storedEarlier();
        EXPECT_TRUE(at(unchanged)->erase());
        EXPECT_THAT(keysOf(unchanged), IsEmpty()) << support::bookText(title);
    }
}

TEST_F(UserObjects, AChangeTouchesOnlyTheNamedLine) {
    const std::string link =
        store("Type=Anchor\nDestTitle=Title\nTitle=a\nKELVOType=LINK\nSrc=" + haus +
                  "\nDest=" + haus + "\nParent=0xffffff7e@p\nHint=x\n",
              haus);
    const std::string baum = entryId("WB", "Baum");
    // The record has the word Title in three places. Only the line that begins with it may change,
    // neither DestTitle nor its value.
    EXPECT_TRUE(rename(link, "b"));
    // An empty new line removes the old one, a name that is not there yet is appended, and an
    // empty name is refused.
    EXPECT_TRUE(protocol().modifyObjAttribute(at(link), "Hint=x", ""));
    EXPECT_TRUE(protocol().modifyObjAttribute(at(link), "Author", "Author=ich"));
    EXPECT_TRUE(protocol().modifyObjAttribute(at(link), "Dest", "Dest=" + baum));
    EXPECT_FALSE(protocol().modifyObjAttribute(at(link), "", ""));

    EXPECT_THAT(
        support::readFile(file("kelvo.pco")),
        EndsWith(
            "\n\nObjectID=0x00000003\nType=Anchor\nDestTitle=Title\nTitle=b\nKELVOType=LINK\nSrc=" +
            haus + "\nDest=" + baum + "\nParent=0xffffff7e@p\nAuthor=ich\n\n"));
    // A link is also listed with its destination, so the change of the Dest line has to move that
    // listing from Haus to Baum.
    EXPECT_THAT(idsOf(at(baum)->references()), ElementsAre(link));
    EXPECT_THAT(idsOf(at(haus)->references()), IsEmpty());
}

TEST_F(UserObjects, NoLineOfTheCallerCutsARecordOrTakesAnothersText) {
    const std::string first = addEntry(book, "Erster");
    const std::string record = at(first)->Info();
    // The record still carries the id of the first entry and the place of its text. The copy needs
    // its own of both, or its new text would land in the first entry. The blank line in the middle
    // would end the record if it were stored as it is.
    const std::string copy = store(record + "\n  \nHint=x\n", book, "@1@0neu\n");
    // A line break in the title could end the line or the whole record in the same way.
    EXPECT_TRUE(rename(copy, "Zwei\r\n\r\nZeilen"));

    // The restart has the records read from the file again, where a cut one would show.
    restart();
    EXPECT_EQ(textOf(first), entryText("Erster", "Text"));
    EXPECT_EQ(textOf(copy), "@1@0neu\n");
    EXPECT_EQ(at(copy)->attribute("Hint="), "x");
}

TEST_F(UserObjects, AnEmptyTextLeavesTheNextOneAlone) {
    const std::string first = addEntry(book, "Erster");
    // The entry now has a text of length 0. When it gets a longer one later, that must not be
    // written over the text stored after it.
    EXPECT_TRUE(at(first)->putData(""));
    const std::string second = addEntry(book, "Zweiter");
    EXPECT_TRUE(at(first)->putData("@1@0wieder da\n"));
    EXPECT_EQ(textOf(first), "@1@0wieder da\n");
    EXPECT_EQ(textOf(second), entryText("Zweiter", "Text"));
}

TEST_F(UserObjects, CopyMoveAndUnlinkHoldAfterARestart) {
    // The second folder is in the same database, then in another.
    for (const std::string& otherBook : {book, addUserBook(1)}) {
        const std::string a = addFolder(book, "A"), b = addFolder(otherBook, "B");
        const std::string c = addFolder(otherBook, "C"), entry = addEntry(a, "Wort");
        // The second copy into the same folder succeeds but adds nothing: the folder lists the
        // entry once.
        EXPECT_TRUE(at(entry)->copyTo(at(b)) && at(entry)->copyTo(at(b)));
        EXPECT_TRUE(at(entry)->moveTo(at(a), at(c)));

        restart();
        EXPECT_THAT(childrenOf(a), IsEmpty());
        EXPECT_THAT(childrenOf(b), ElementsAre(entry));
        // The move has replaced the place in the first folder, and the copy remains, so the entry
        // has two parents.
        EXPECT_THAT(idsOf(at(entry)->myParents()), ElementsAre(b, c));
        EXPECT_TRUE(at(entry)->unlinkFrom(at(b)));

        // None of these may cost the entry its last place.
        EXPECT_TRUE(at(entry)->moveTo(at(c), at(c)));
        EXPECT_FALSE(at(entry)->unlinkFrom(at(b)));
        EXPECT_FALSE(at(entry)->moveTo(at(a), at(b)));
        EXPECT_FALSE(at(entry)->moveTo(at(c), at(catalogue(BOOKMARK))));
        EXPECT_TRUE(at(a)->erase());
        EXPECT_FALSE(at(entry)->moveTo(at(c), at(a)));
        EXPECT_FALSE(at(c)->moveTo(at(otherBook), at(addFolder(c, "Innen"))));

        restart();
        EXPECT_THAT(childrenOf(b), IsEmpty());
        EXPECT_THAT(childrenOf(otherBook), Contains(c));
        EXPECT_THAT(childrenOf(c), Contains(entry));
        // This was the last place of the entry, so taking it away deletes the entry itself.
        EXPECT_TRUE(at(entry)->unlinkFrom(at(c)));

        restart();
        EXPECT_THAT(childrenOf(c), Not(Contains(entry)));
        EXPECT_TRUE(at(entry)->isDeletedObject());
    }
}

TEST_F(UserObjects, ErasingTakesAnnotationsAndTheirTextsAlongForGood) {
    const std::string entry = addEntry(book, "Geheim", "Versteck");
    const std::string remark = addRemark(entry, "Notiz", "vertraulich");
    // Unlike the remark, the link starts at another article and only leads to the entry. It goes
    // too, as it would lead nowhere, while the bookmark in the same article stays.
    const std::string link = addAnchor(LINK, haus, "Verweis", entry);
    const std::string bookmark = addAnchor(BOOKMARK, haus, "bleibt");
    const std::string text = destinationOf(remark);
    EXPECT_TRUE(rename(entry, "Geheimnis"));
    {
        // Handles obtained before the erasing have to notice it, and a second erasing is no error.
        const ObjectPtr held = at(entry), heldRemark = at(remark);
        EXPECT_TRUE(held->erase() && held->erase());
        EXPECT_TRUE(held->isDeletedObject() && heldRemark->isDeletedObject());
    }

    restart();
    EXPECT_FALSE(rename(entry, "Wiedergänger"));
    EXPECT_FALSE(at(entry)->putData("@1@0neu\n"));
    for (const std::string& id : {entry, remark, link, text})
        EXPECT_TRUE(at(id)->isDeletedObject()) << id;
    EXPECT_THAT(anchorsOf(haus), ElementsAre(bookmark));
    EXPECT_THAT(childrenOf(book), IsEmpty());
    EXPECT_THAT(childrenOf(catalogue(REMARK)), IsEmpty());
    EXPECT_THAT(search("userbk0", "Versteck", true), IsEmpty());
    // The text of the remark must be gone from the file itself, not just out of reach.
    EXPECT_THAT(support::readFile(file("kelvo.utf")), Not(HasSubstr("vertraulich")));
}

TEST_F(UserObjects, WhatIsNotStoredCannotBeChanged) {
    // The whole index of the book is compared at the end, because an answer of false alone would
    // not show that nothing was written.
    const std::string index = support::readFile(file("wb.ki"));
    for (const std::string& id : {haus, book, catalogue(BOOKMARK)}) {
        EXPECT_FALSE(protocol().erase(at(id))) << id;
        EXPECT_FALSE(rename(id, "anders")) << id;
        EXPECT_FALSE(at(id)->putData("@1@0anders\n")) << id;
    }
    EXPECT_EQ(support::readFile(file("wb.ki")), index);
    // An entry does not fit into the catalogue of bookmarks, and a bookmark needs an article at
    // which it stands.
    EXPECT_EQ(addEntry(catalogue(BOOKMARK), "Fremd"), "");
    EXPECT_EQ(store("Type=Anchor\nKELVOType=BOOKMARK\n", {}), "");
}

TEST_F(UserObjects, AFullDiskIsReportedAndLeavesTheOldData) {
    const std::string entry = addEntry(book, "Alt", "Kirsche");
    const std::string padding(50000, 'x');
    const auto bytes = [] {
        return support::readFile(file("userbk0.pco")) + support::readFile(file("userbk0.utf"));
    };
    const std::string before = bytes();
    {
        // The padding of 50000 characters exceeds this limit, whether it arrives as a text, a
        // title or a new entry.
        const support::FileSizeLimit limit(20000);
        EXPECT_FALSE(at(entry)->putData(entryText("Alt", padding)));
        EXPECT_FALSE(rename(entry, "Neu " + padding));
        EXPECT_EQ(addEntry(book, padding), "");
    }
    // A writer that stops halfway.
    auto descriptor = protocol().open(at(entry), OpenMode::WRITE_DATA, hexId(100));
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(protocol().putData(*descriptor, "@1@0halb"), 8);
    // The words are handed over before the closing fails, so they must not reach the index either.
    // The searches at the end check that.
    protocol().indexFulltext(*descriptor, at(entry), "@1@0halb");
    EXPECT_FALSE(protocol().close(std::move(descriptor)));

    restart();
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(textOf(entry), entryText("Alt", "Kirsche"));
    EXPECT_THAT(childrenOf(book), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "Alt"), ElementsAre(entry));
    EXPECT_THAT(search("userbk0", "Kirsche", true), ElementsAre(entry));
}

TEST_F(UserObjects, ANewEntryWhoseTextDoesNotFitIsNotStoredAndCanBeTriedAgain) {
    const std::string text = entryText("Lang", std::string(50000, 'x'));
    std::string id;
    {
        // The same object is inserted twice. The failed attempt must not leave it looking as if it
        // were stored, or the second would not go through.
        const ObjectPtr draft = makeObject(
            "Type=Document\nDocumentType=text\nTitle=Lang\nKELVOType=USERBOOK\n", &protocol());
        {
            const support::FileSizeLimit limit(20000);
            EXPECT_FALSE(draft->insert(at(book), {}, text));
        }
        // The record is small enough to have been written before the text failed, so it has to be
        // taken back together with its keys.
        EXPECT_THAT(childrenOf(book), IsEmpty());
        EXPECT_THAT(search("userbk0", "Lang"), IsEmpty());
        ASSERT_TRUE(draft->insert(at(book), {}, text));
        id = draft->IDString();
    }

    restart();
    EXPECT_THAT(childrenOf(book), ElementsAre(id));
    EXPECT_FALSE(at(id)->isDeletedObject());
    EXPECT_EQ(textOf(id), text);
}

// A full disk has no room to add, but room to take away. Each new entry meets it at each write in
// turn, until one gets through: the entries that it refused are listed nowhere, however full the
// key index's blocks are that their undoing would have to grow.
TEST_F(UserObjects, ANewEntryThatTheDiskHasNoRoomForLeavesNothingBehind) {
    using support::FaultyDisk;
    std::map<std::string, std::string> stored{{addEntry(book, "Alt"), entryText("Alt", "Text")}};
    // Each round starts with a fuller index than the one before, so the failures meet its blocks
    // in different states.
    for (int round = 0; round < 6; ++round) {
        // There is no upper bound: the loop ends when the fault lies behind the last write that a
        // new entry needs, and the entry is stored.
        for (long write = 1;; ++write) {
            const std::string title = "Neu" + std::to_string(round) + '_' + std::to_string(write);
            FaultyDisk::aim(FaultyDisk::Fault::kNoRoom, write);
            const std::string id = addEntry(book, title, "Wort " + title);
            // Disarmed at once, so that the checks and the next round do not meet the fault.
            FaultyDisk::disarm();
            if (!id.empty()) {
                stored[id] = entryText(title, "Wort " + title);
                break;
            }
            // The refused entry must not be listed, even before a restart.
            EXPECT_THAT(childrenOf(book), SizeIs(stored.size())) << title;
        }
        restart();
        std::map<std::string, std::string> listed;
        for (const std::string& id : childrenOf(book))
            listed[id] = textOf(id);
        EXPECT_EQ(listed, stored) << "round " << round;
    }
}

TEST_F(UserObjects, CopyingAcrossDatabasesIntoAParentItHasWritesNoSecondRelation) {
    const std::string folder = addFolder(addUserBook(1), "B"), entry = addEntry(book, "Wort");
    // Counts the records that list children of this folder in the default database, where
    // relations between two databases are kept. The list of children alone might not show a
    // doubled record.
    const auto relations = [&] {
        const int personal = C_LexDescription::defaultDatabaseId();
        return UserBookIndex(*LocalDatabaseProt::LocalDB, personal, kKeyIndex, FILE_READ)
            .findAll(objectkeys::global(objectkeys::kChildren, folder))
            .size();
    };
    ASSERT_TRUE(at(entry)->copyTo(at(folder)));
    ASSERT_EQ(relations(), 1u);
    // The entry is in the folder already, so the copy must not add a relation, and the move only
    // has to take away its place in the book.
    EXPECT_TRUE(at(entry)->copyTo(at(folder)) && at(entry)->moveTo(at(book), at(folder)));
    EXPECT_EQ(relations(), 1u);
}

TEST_F(UserObjects, ARemovedBookLeavesNoRelationsToItsSuccessor) {
    const std::string other = addUserBook(1);
    const std::string lent = addEntry(other, "Geliehen"), away = addEntry(book, "Verreist");
    // Sets up relations in both directions: an entry of the second book is listed in the first,
    // and one of the first has its only place in the second.
    ASSERT_TRUE(at(lent)->copyTo(at(book)) && at(away)->moveTo(at(book), at(other)));

    protocol().startInstall();
    EXPECT_TRUE(protocol().removeBook("userbk1"));
    protocol().endInstall();
    // The new book hands out the same id again. A relation left over from the removed book would
    // thus attach itself to the new entry.
    ASSERT_EQ(addEntry(addUserBook(1), "Nachfolger"), lent);

    restart();
    // The entry whose only place was in the removed book is listed in its own book again, and the
    // borrowed one is gone.
    EXPECT_THAT(childrenOf(book), ElementsAre(away));
    EXPECT_THAT(childrenOf(other), ElementsAre(lent));
}

TEST_F(UserObjects, AnIndexThatCannotGrowTakesBackTheWholeChange) {
    // Makes a title of 48 words, a10 to a57 for the letter a. Each word needs a key of its own.
    const auto manyWords = [](char letter) {
        std::string title;
        for (int number = 10; number < 58; ++number)
            title += letter + std::to_string(number) + ' ';
        return title;
    };
    const std::string entry = addEntry(book, manyWords('a'));
    const std::string other = addEntry(book, manyWords('b'));
    const Texts keys = keysOf({});
    {
        // The index may be rewritten but cannot grow, so it takes some of the many new keys at
        // most. The change that began must then be undone in full.
        const support::FileSizeLimit limit(fileSize(file("userbk0.ki")));
        ASSERT_FALSE(rename(entry, manyWords('c')));
        ASSERT_EQ(addEntry(book, manyWords('d')), "");
    }

    restart();
    EXPECT_THAT(at(entry)->Title(), StartsWith("a10"));
    EXPECT_EQ(keysOf({}), keys);
    EXPECT_THAT(childrenOf(book), ElementsAre(entry, other));
}

TEST_F(UserObjects, AnIndexThatCannotBeWrittenFailsEveryChange) {
    const std::string folder = addFolder(book, "Ordner"), entry = addEntry(book, "Wort");
    {
        const support::FileSizeLimit limit(1024);  // The index's header, and room for records.
        // Each of the five kinds of change has to answer false. Whether it also left the files
        // alone shows only after the restart.
        EXPECT_FALSE(at(entry)->erase());
        EXPECT_FALSE(at(entry)->copyTo(at(folder)));
        EXPECT_FALSE(at(entry)->moveTo(at(book), at(folder)));
        EXPECT_FALSE(rename(entry, "Neu"));
        EXPECT_FALSE(at(entry)->putData("@1@0neu\n"));
    }
    restart();
    EXPECT_THAT(childrenOf(book), ElementsAre(folder, entry));
    EXPECT_EQ(at(entry)->Title(), "Wort");
    EXPECT_EQ(textOf(entry), entryText("Wort", "Text"));
}

TEST_F(UserObjects, SayWhetherTheUserMayChangeThemOrAddToThem) {
    // The two rights are independent: a book and the catalogue of bookmarks take new objects but
    // cannot be changed themselves, while the catalogue of user books allows neither.
    const struct {
        std::string id;
        bool modifiable, takesNewObjects;
    } cases[] = {
        {addEntry(book, "Wort"), true, true},
        {addAnchor(MARKER, haus, ""), true, true},
        {book, false, true},
        {catalogue(BOOKMARK), false, true},
        {catalogue(USERBOOK), false, false},
        {haus, false, false},
    };
    for (const auto& [id, modifiable, takesNewObjects] : cases) {
        EXPECT_EQ(protocol().isModifyable(at(id)), modifiable) << id;
        EXPECT_EQ(protocol().isPossibleParentOrSiblingOfNewObject(at(id)), takesNewObjects) << id;
    }

    // The same book under the id of a network user book.
    database().findBook("userbk0")->id = bookid::kFirstNetworkUserBook;
    // The entry that could be changed a moment ago is now locked. Only the id of its book differs,
    // so the right depends on the book and not on the entry.
    EXPECT_FALSE(protocol().isModifyable(at(cases[0].id)));
    EXPECT_FALSE(protocol().isPossibleParentOrSiblingOfNewObject(at(book)));
}

TEST(FulltextKeys, WeighTheWordsOfTitleAndBody) {
    std::string often;
    // One occurrence more than the weight can hold: 256 times the same word gives 255 and does not
    // wrap round to 0.
    for (int count = 0; count < 256; ++count)
        often += "ja ";
    // A body word counts 1 for each occurrence, a title word 20, so Haus twice in a title weighs
    // 40. The type is 16 if the title is a single word and 32 otherwise. In O'Neill the joined
    // word has 16 and its parts 32. Only a mark @1 at the beginning opens a title: the one inside
    // the first body leaves SEE a plain word with weight 3.
    const std::pair<std::string, std::vector<FulltextKey>> cases[] = {
        // The markup goes as a book's reader leaves it out; a superscript keeps its words.
        {"@1Haus@0See, see @1SEE\\sup{Ufer}", {{"SEE", 0, 3}, {"UFER", 0, 1}, {"HAUS", 16, 20}}},
        {"@1@0m\\sub{2}O\\\\x", {{"M", 0, 1}, {"2", 0, 1}, {"O", 0, 1}, {"X", 0, 1}}},
        // Bold, italic, red and underlined letters have no words of their own.
        {"@1@0@7fett@0 @2schief@3 @5rot@6 \\u{unter}strich Ha@7us",
         {{"FETT", 0, 1}, {"SCHIEF", 0, 1}, {"ROT", 0, 1}, {"UNTERSTRICH", 0, 1}, {"HAUS", 0, 1}}},
        {"@1Haus am Haus", {{"HAUS", 32, 40}, {"AM", 32, 20}}},
        // A format's name up to its brace is no word, nor part of the word behind it; without a
        // brace the format runs to the end. A typed backslash begins no format.
        {"@1@0a@b \\s ohne Ende", {{"A", 0, 1}}},
        {"@1@0Haus\\sFett{rot}Tor \\sKursiv {Dach} \\s{Weg}",
         {{"HAUS", 0, 1}, {"ROT", 0, 1}, {"TOR", 0, 1}, {"DACH", 0, 1}, {"WEG", 0, 1}}},
        {"@1@0a@\\sFett b", {{"A", 0, 1}, {"SFETT", 0, 1}, {"B", 0, 1}}},
        // A format inside another's argument is one as well, and the outer one ends at its own
        // brace.
        {"@1@0\\sFett{x \\sKursiv{y} z}w \\sup{a\\sub{b}c}d",
         {{"X", 0, 1},
          {"Y", 0, 1},
          {"Z", 0, 1},
          {"W", 0, 1},
          {"A", 0, 1},
          {"B", 0, 1},
          {"C", 0, 1},
          {"D", 0, 1}}},
        // Signs inside a word do not part it, as in a book; its parts come too.
        {"@1O'Neill@0e.g. 1,5 x_y (don't) l'Etna",
         {{"EG", 0, 1},
          {"E", 0, 1},
          {"G", 0, 1},
          {"15", 0, 1},
          {"1", 0, 1},
          {"5", 0, 1},
          {"XY", 0, 1},
          {"X", 0, 1},
          {"Y", 0, 1},
          {"DONT", 0, 1},
          {"DON", 0, 1},
          {"T", 0, 1},
          {"LETNA", 0, 1},
          {"L", 0, 1},
          {"ETNA", 0, 1},
          {"ONEILL", 16, 20},
          {"O", 32, 20},
          {"NEILL", 32, 20}}},
        {"@1@0" + support::bookText(u"Tür"), {{"TUR", 0, 1}}},
        // The en dash of a Windows keyboard has a code of the books' own.
        {"@1@0" + UtfUtils::ansi2utf("Haus\x96T\xFCr"), {{"HAUS", 0, 1}, {"TUR", 0, 1}}},
        {"@1@0" + support::bookText(u"«Haus»Tür 5°C m² Hạnoi l’Etna"),
         {{"HAUS", 0, 1},
          {"TUR", 0, 1},
          {"5", 0, 1},
          {"C", 0, 1},
          {"M", 0, 1},
          {"HNOI", 0, 1},
          {"L", 0, 1},
          {"ETNA", 0, 1}}},
        {"@1" + support::bookText(u"STRAẞE@0Waſſer 3×4 Haus–Tür"),
         {{"WASSER", 0, 1},
          {"3", 0, 1},
          {"4", 0, 1},
          {"HAUS", 0, 1},
          {"TUR", 0, 1},
          {"STRASSE", 16, 20}}},
        {"@1@0" + often, {{"JA", 0, 255}}},
        {"@", {}},
    };
    // The keys may come in any order, but each must come exactly once and none beyond those
    // listed.
    for (const auto& [text, keys] : cases)
        EXPECT_THAT(fulltextKeysOfEntry(text), UnorderedElementsAreArray(keys)) << text;
}

}  // namespace
