/*
 * Reads entries back from plain and paged book files and follows them through the contents tree,
 * checking texts, titles, data types, neighbours and file handles. Tests on the Entries fixture
 * write a file, describe it with data lines and load the book, so the expected entry points follow
 * from byte offsets: the first byte of a file has the first number of its range. Tests on
 * SampleEntries use the sample library instead and compare it with the entries it was composed
 * from. Both share helpers that turn result lists into vectors, because the database hands out
 * hits one position at a time.
 */
#include <algorithm>
#include <random>

#include "base/util/ascii.h"
#include "bookdb/entries/oldeditions.h"
#include "bookdb/meta/abbreviationtooltip.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/book/recoding.h"
#include "bookmaker/hierarchywriter.h"
#include "bookmaker/pagedfilewriter.h"
#include "installation.h"
#include "search/results/resultlist.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/hierarchy/specialtitles.h"
#include "support/booktext.h"
#include "support/samplelibrary.h"
#include "support/testfactory.h"

using bookmaker::ContentsNode;
using bookmaker::EntryKind;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using EntryPoints = std::vector<std::uint32_t>;
using List = std::unique_ptr<C_result_list>;

class Entries : public Installation {
protected:
    // A null pointer becomes "(none)", which keeps an entry that cannot be read apart from one
    // that is empty.
    std::string textAt(int id, std::uint32_t entryPoint) {
        S_result hit(kTextData, id, entryPoint);
        const char* text = database.getEntryData(&hit);
        return text ? text : "(none)";
    }

    static std::vector<S_result> hitsOf(const List& list) {
        std::vector<S_result> hits;
        // Positions start at 1, so the next one is the number of hits so far plus one. The loop
        // ends at the first position without a hit.
        while (const HitPtr hit = HighLevelDataBase::set_position(list.get(), hits.size() + 1))
            hits.push_back(*hit);
        return hits;
    }

    std::vector<S_result> childrenOf(const S_result& node) {
        List list;
        EXPECT_TRUE(database.getChildren(&node, list));
        return hitsOf(list);
    }

    // Follows getNextEntry or getPrevEntry until it fails. The start is recorded without being
    // checked, even if the step itself would skip such an entry, and the cap of 1000 ends a walk
    // that goes in a circle.
    EntryPoints walk(int id, std::uint32_t start,
                     bool (HighLevelDataBase::*step)(const S_result*, HitPtr&)) {
        EntryPoints passed;
        HitPtr hit = HitPtr::make({kTextData, id, start});
        do {
            passed.push_back(hit->entryPoint());
        } while ((database.*step)(hit.get(), hit) && passed.size() < 1000);
        // The same hit is input and output: the step reads it through the bare pointer and then
        // replaces it.
        return passed;
    }

    void writeContents(const std::string& name, std::vector<ContentsNode> documents) {
        // The contents may be the first thing a test writes, before any other call has made the
        // data folder. A failed assertion here leaves just this helper, not the calling test.
        support::makeFolder(dataPath(""));
        ASSERT_TRUE(bookmaker::writeHierarchy(
            dataPath(name + ".hic"),
            ContentsNode::collection(name, {bookmaker::groupedSection("A-Z", documents)})));
    }
};

class SampleEntries : public Entries {
protected:
    // The database member exists by now but has read nothing. The sample library must be in place
    // before reload, which reads the list of books.
    SampleEntries() {
        support::useSampleLibrary();
        reload();
    }

    /// The entries below a node, in the order of the tree.
    void collect(const S_result& node, EntryPoints& entries) {
        // Anything that is not a collection is a leaf and ends the recursion.
        if (!database.isCollection(&node)) return entries.push_back(node.entryPoint());
        for (const S_result& child : childrenOf(node)) {
            List parents;
            EXPECT_TRUE(database.getParents(&child, parents));
            // Going up must undo going down: a child's list of parents holds exactly the node it
            // was reached from.
            EXPECT_THAT(hitsOf(parents), ElementsAre(node));
            collect(child, entries);
        }
    }
};

TEST_F(SampleEntries, AllReadBackExactlyWithTheirTitlesAndTypes) {
    EXPECT_THAT(prompts.texts(), IsEmpty());
    EXPECT_EQ(database.booksWithoutHierarchy(), 0);

    for (const auto& [source, entries] : support::sampleBooks()) {
        for (const bookmaker::ComposedEntry& entry : entries) {
            SCOPED_TRACE(entry.source.title);
            // The hit carries 0 as its data type, so the type checked below must come from the
            // book and the entry point.
            S_result hit(0, source.id, entry.entryPoint);
            EXPECT_EQ(textAt(source.id, entry.entryPoint), entry.markup);
            // Stored titles may carry special markers and outer blanks, and they are in the book's
            // encoding, so both sides are brought to the same form first.
            EXPECT_EQ(ascii::trimmed(withoutSpecialMarkers(database.getTitle(&hit))),
                      bookmaker::toBookEncoding(entry.source.title));

            const EntryKind kind = entry.source.kind;
            EXPECT_EQ(database.get_data_type(&hit), kind == EntryKind::kPicture ? 1005
                                                    : kind == EntryKind::kAlias ? 32
                                                                                : 16);
            HitPtr found;
            // An offset inside an entry leads to the entry's start: five bytes further on still
            // finds the same hit.
            ASSERT_TRUE(database.getObjectByOffset(source.id, entry.entryPoint + 5, found));
            EXPECT_EQ(*found, hit);
        }
    }
}

TEST_F(SampleEntries, TheTreeAndNextAndPreviousPassEveryEntryInOrder) {
    for (const auto& [source, entries] : support::sampleBooks()) {
        SCOPED_TRACE(source.name);
        // Aliases have their place in the tree, but next and previous pass over them, hence two
        // expected lists.
        EntryPoints all, withoutAliases;
        for (const bookmaker::ComposedEntry& entry : entries) {
            all.push_back(entry.entryPoint);
            if (entry.source.kind != EntryKind::kAlias) withoutAliases.push_back(entry.entryPoint);
        }

        List root;
        ASSERT_TRUE(database.getRoot(source.id, root));
        EntryPoints inTree;
        collect(hitsOf(root).at(0), inTree);
        EXPECT_EQ(inTree, all);

        // As walk records its start unchecked, this comparison needs sample books whose first and
        // last entries are no aliases.
        EXPECT_EQ(walk(source.id, all.front(), &HighLevelDataBase::getNextEntry), withoutAliases);
        std::ranges::reverse(withoutAliases);
        EXPECT_EQ(walk(source.id, all.back(), &HighLevelDataBase::getPrevEntry), withoutAliases);
    }
}

TEST_F(SampleEntries, TheDictionaryExpandsItsAbbreviations) {
    const AbbreviationTooltip* list = database.abbreviationTooltip(30);
    ASSERT_TRUE(list);
    // Markup and brackets around the word are ignored. Without a callback there is no surrounding
    // text, so the word has to match by itself.
    EXPECT_STREQ(list->expandAbbreviation("@8Pl.@9", 0, nullptr, 0, 0), "Plural (Mehrzahl)");
    EXPECT_STREQ(list->expandAbbreviation(support::bookText(u"(österr.)"), 0, nullptr, 0, 0),
                 support::bookText(u"österreichisch").c_str());
}

TEST_F(SampleEntries, NoHandleOutlivesItsFile) {
    const auto& entry = support::sampleEntry("WB", "Aal");
    ASSERT_EQ(textAt(30, entry.entryPoint), entry.markup);
    ASSERT_TRUE(reload());
    // Another file gets the number that the handle had.
    const int handle = database.OpenCompressedFile(database.FindDataFile(1, 31));
    EXPECT_EQ(textAt(30, entry.entryPoint), entry.markup);

    database.initUpdate();
    EXPECT_EQ(textAt(30, entry.entryPoint), entry.markup);

    // This second open of the file returns the number it already has. The handle counts its users,
    // so two closes succeed and the third fails; 0 is never a valid handle.
    EXPECT_EQ(database.OpenCompressedFile(database.FindDataFile(1, 31)), handle);
    EXPECT_EQ(database.CloseCompressedFile(handle), 0);
    EXPECT_EQ(database.CloseCompressedFile(handle), 0);
    EXPECT_EQ(database.CloseCompressedFile(handle), -1);
    EXPECT_EQ(database.CloseCompressedFile(0), -1);
}

TEST_F(Entries, EndAtTheNextMarkerWhereverTheReadsFall) {
    // Neither a trail byte nor the second '@' of a pair begins a marker.
    const std::string tricky = "@@1\xA0@1\xA0\xA0@@@@1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1";
    std::vector<std::string> entries;
    std::string text;
    // The tricky part has 23 bytes, so the entries grow from 1010 to 1054 bytes in steps of one.
    // Their ends thus fall at shifting places relative to reads of a fixed size.
    for (std::size_t padding = 985; padding < 1030; ++padding)
        text += entries.emplace_back("@1" + std::string(padding, 'x') + tricky);
    write("a.txt", text);
    ASSERT_TRUE(bookmaker::writePagedFile(dataPath("a.bof"), text));
    // The same text is loaded twice, from the plain file at 1 and from the paged file at 100001,
    // so both ways of reading must find the same ends.
    load(30, "a", "Da.txt 1 99999\nDa 100001 199999 16 2");

    for (std::uint32_t entryPoint : {1, 100001}) {
        for (const std::string& entry : entries) {
            EXPECT_EQ(textAt(30, entryPoint), entry);
            entryPoint += entry.size();
        }
    }
}

TEST_F(Entries, AreReadInPiecesAndEndAtANulOrWithTheirFile) {
    // The explicit length of 6 keeps the NUL in the string. With 2000 letters behind it the last
    // entry begins at offset 2006, which is entry point 2007.
    write("a.txt", std::string("@1abc\0", 6) + std::string(2000, 'x') + "@1last");
    load(30, "a", "Da.txt 1 5000\nDgone.txt 6000 7000");

    EXPECT_EQ(textAt(30, 1), "@1abc");
    EXPECT_EQ(textAt(30, 2007), "@1last");
    // Entry point 4000 is in the declared range but behind the end of the file, which gives an
    // empty text. Outside the range, in a missing file or in an unknown book there is no text at
    // all.
    EXPECT_EQ(textAt(30, 4000), "");
    for (const auto& [id, entryPoint] : {std::pair(30, 5001), {30, 6000}, {31, 1}})
        EXPECT_EQ(textAt(id, entryPoint), "(none)");

    S_result hit(kTextData, 30, 1);
    char bytes[4] = {};
    // The offset of 2 skips the "@1", so the first read gets "a" and the second goes on from there
    // with "bc". The array starts zeroed, which ends the string.
    EXPECT_EQ(database.readDataBuffer(&hit, bytes, 1, kReadFromOffset, 2), 1);
    EXPECT_EQ(database.readDataBuffer(&hit, bytes + 1, 2, kReadOn), 2);
    EXPECT_STREQ(bytes, "abc");
    EXPECT_EQ(database.readDataBuffer(&hit, bytes, 1, pos_type{2}), -1);

    // The handle that was opened for reading does not serve a writer.
    ASSERT_TRUE(database.OpenDataFile(hit, true, FILE_READWRITE));
    // The writer replaces the first two bytes of the file, and the next read must show them.
    EXPECT_EQ(database.entryReader().WriteFile("@D", 2), 2);
    EXPECT_EQ(textAt(30, 1), "@Dabc");
}

TEST_F(Entries, ADamagedPageCostsOnlyItsOwnEntries) {
    std::string text = "@1first@1";
    std::minstd_rand random;
    // Random letters hardly shrink when packed, so the text stays spread over many pages. The
    // generator has its fixed default seed, which makes every run the same.
    while (text.size() < 100000)
        text += static_cast<char>('a' + random() % 26);
    describe("a");
    ASSERT_TRUE(bookmaker::writePagedFile(dataPath("a.bof"), text));
    std::string pages = support::readFile(dataPath("a.bof"));
    // The middle half of the file is overwritten at unchanged length, so both its ends stay
    // intact. Entry 1 lies before the damage and 50000 within it.
    pages.replace(pages.size() / 4, pages.size() / 2, pages.size() / 2, '\xFF');
    write("a.bof", pages);
    load(30, "a", "Da 1 100000 16 2");

    EXPECT_EQ(textAt(30, 50000), "(none)");
    EXPECT_EQ(textAt(30, 1), "@1first");

    // Each damaged read opens the file afresh, which must not take a new handle each time.
    const int handle = database.FindDataFile(1, 30)->handle;
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(textAt(30, 50000), "(none)");
        EXPECT_EQ(textAt(30, 1), "@1first");
    }
    EXPECT_EQ(database.FindDataFile(1, 30)->handle, handle);
}

TEST_F(Entries, OldEditionsHaveTheirBlocksInAnotherOrder) {
    // Two neighbouring blocks change places: the one from 2986250 moves up by 213, and the one
    // from 2986863 moves down by 613 to the place where the first began.
    EXPECT_EQ(correct2OldTesmar10Entrpts(2986250), 2986463);
    EXPECT_EQ(correct2OldTesmar10Entrpts(2986863), 2986250);
    int wrong = 0;
    // Converting there and back must give the same number. About a million values are tried, so
    // misses are counted and checked once at the end.
    for (int entryPoint = -1; entryPoint < 3050000; entryPoint += 3) {
        wrong += old2CorrectTesmar10Entrpts(correct2OldTesmar10Entrpts(entryPoint)) != entryPoint;
        wrong += old2CorrectTesmar8Entrpts(correct2OldTesmar8Entrpts(entryPoint)) != entryPoint;
    }
    EXPECT_EQ(wrong, 0);

    write("a.txt", "@1moved");
    load(208, "a", "Da.txt 498602 700000");
    // Book 208 has its entry points translated before reading: 548381 is looked up as 498602, the
    // first byte of the file.
    EXPECT_EQ(textAt(208, 548381), "@1moved");
}

TEST_F(Entries, NodesAreFoldedMarkedAndSkippedByTheirType) {
    writeContents(
        "a",
        {ContentsNode::document("a", 10, kSoundData), ContentsNode::document("b", 20),
         ContentsNode::document("c", 30, kObjectData),
         ContentsNode::document("d", 200, kObjectData), ContentsNode::document("e", 0x40000005)});
    // The data line ends at 100, so the document at 200 has no data in this book.
    load(209, "a", "Da 1 100");

    List group;
    const S_result second(kTextData, 209, 20);
    ASSERT_TRUE(database.getParents(&second, group));
    std::vector<std::pair<int, std::uint32_t>> children;
    for (const S_result& child : childrenOf(hitsOf(group).at(0)))
        children.emplace_back(child.dataType(), child.entryPoint());
    // The type depends on the range too: the object at 30 is folded to 116, the one at 200 outside
    // the range to 20. The top bit of 0x40000005 is a mark and no part of the entry point, which
    // leaves 5.
    EXPECT_EQ(children, (decltype(children){{132, 10}, {16, 20}, {116, 30}, {20, 200}, {16, 5}}));

    // Next and previous skip the types 132 and 116 but stop at type 20, so 20 and 200 are
    // neighbours although 30 lies between them.
    EXPECT_THAT(walk(209, 200, &HighLevelDataBase::getPrevEntry), ElementsAre(200, 20));
    HitPtr next;
    ASSERT_TRUE(database.getNextEntry(&second, next));
    EXPECT_EQ(next->entryPoint(), 200u);

    List none;
    // Asking a single entry for its children succeeds without making a list, which is why the list
    // is still null at the end.
    EXPECT_TRUE(database.getChildren(&second, none));
    EXPECT_FALSE(database.getRoot(7, none));
    EXPECT_FALSE(none);
}

// No contents file is written, so the root is made up from the book's title. It counts as a
// collection, but asking for its children fails.
TEST_F(Entries, AUserBookHasOnlyARoot) {
    load(10, "user", "BMein Buch");
    List list;
    ASSERT_TRUE(database.getRoot(10, list));
    const S_result top = hitsOf(list).at(0);
    const S_result entry(kTextData, 10, 3);

    EXPECT_TRUE(database.isCollection(&top));
    EXPECT_EQ(database.getTitle(&top), "Mein Buch");
    EXPECT_FALSE(database.isCollection(&entry));
    EXPECT_EQ(database.getTitle(&entry), "Tolvane Eintrag");
    EXPECT_FALSE(database.getChildren(&top, list));
}

TEST_F(Entries, TheMultimediaEditionReadsUnlistedTitlesFromTheText) {
    support::TestFactory edition;
    edition.multimediaFeatures = true;
    // The contents list nothing but entry 4, so the title of 500 has to be taken from its text.
    writeContents("a", {ContentsNode::document("a", 4)});
    const std::string endless(3998, 'x');
    // A line break in a title becomes a blank, and a doubled "@" does not end it. Media titles get
    // a suffix with the entry point and the type, which is the fifth number behind the range, or
    // 96 from the first where that is all there is. The last case stops after 4000 bytes, 2 for
    // "@1" and 3998 letters, so "more" is lost.
    const struct {
        std::string text;
        const char* types;
        std::string title;
    } cases[] = {
        {"@1Zwei\nZeilen @@0@2Text", "16 1", "Zwei Zeilen @@0"},
        {"@1Bild@0", "96 1", "Bild $$$$ -1 500 96"},
        {"@1Amsel@0@C%File=a.wav\n@C%Type=Vogelstimme\n", "96 1 0 0 1004",
         "Amsel $$$$ -1 500 1004 1"},
        {"@1Lied@0@Ca.wav\n", "96 1 0 0 1004", "Lied $$$$ -1 500 1004 3"},
        {"@1" + endless + "more", "96 1 0 0 1005", endless + " $$$$ -1 500 1005 0"},
    };
    for (const auto& [text, types, title] : cases) {
        database.UnloadLexicons();
        write("media.txt", text);
        load(30, "a", std::string("Da 1 100\nDmedia.txt 500 9000 ") + types);
        EXPECT_EQ(database.getTitleFromHierarchy(30, 500), title);
    }
    EXPECT_TRUE(database.isQR7Media(30, 500));
    EXPECT_FALSE(database.isQR7Media(30, 100));
}

}  // namespace
