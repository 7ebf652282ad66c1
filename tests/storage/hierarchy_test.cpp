/*
 * Checks the tree of a book's contents: how its file is read in six versions, how nodes are found
 * by entry point or title, and how an update's entries are merged in. Most trees are described as
 * nested content nodes, encoded by the book writer, stored in the sandbox and loaded again; a few
 * are laid out byte by byte. Fast searches are compared with slow, plain ones that use the public
 * operations. The edition's features and the header switch tesmar12A are global, so both sides of
 * a comparison must run under the same settings.
 */
#include "storage/hierarchy/hierarchy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "base/encoding/ucsutf.h"
#include "base/util/byteorder.h"
#include "bookmaker/hierarchywriter.h"
#include "storage/hierarchy/hierarchyupdates.h"
#include "storage/hierarchy/specialtitles.h"
#include "support/booktext.h"
#include "support/sandbox.h"
#include "support/testfactory.h"

namespace {

using namespace std::string_literals;
using bookmaker::ContentsNode;
using Tree = C_KelvoBaseHierarchy;

constexpr auto collection = ContentsNode::collection;

ContentsNode document(std::string title, std::uint32_t entryPoint, std::uint8_t flags = kNodeText) {
    return ContentsNode::document(std::move(title), entryPoint, flags);
}

/// Makes words of 1 to `longest` capitals, from the first `letters` of the alphabet.
auto wordsFrom(std::mt19937& random, unsigned longest, unsigned letters) {
    // The engine is held by reference and must outlive the returned lambda. Words are drawn from
    // the same sequence as the test's other random numbers, so moving a draw changes all the data
    // behind it.
    return [&random, longest, letters] {
        std::string word(1 + random() % longest, ' ');
        std::generate(word.begin(), word.end(), [&] { return 'A' + random() % letters; });
        return word;
    };
}

std::unique_ptr<Tree> load(const std::string& bytes, const char* rootTitle = nullptr) {
    // All trees loaded this way share one path. A tree that is not open goes back to the file when
    // it needs a block, so loading other bytes pulls the file from under an earlier tree. Tests
    // that use several different books at once write files of their own.
    const std::string path = support::sandboxPath("book.hi");
    support::writeFile(path, bytes);
    return Tree::loadHierarchy(path, rootTitle);
}

std::unique_ptr<Tree> load(const ContentsNode& root,
                           const bookmaker::HierarchyOptions& options = {}) {
    // The writer may refuse a tree that does not fit the format; value() then throws and the test
    // fails.
    return load(bookmaker::encodeHierarchy(root, options).value());
}

std::string u32(std::uint32_t value) {
    std::string bytes;
    appendLittle32(bytes, value);
    return bytes;
}

/// "title/entry point/internal flags", with the children in brackets.
std::string outline(const Tree& tree, const HierarchyNode& node) {
    // The cast shows collections by their negative numbers, such as -10002, instead of huge
    // unsigned ones.
    std::string text = tree.getTitle(node).value_or("?") + '/' +
                       std::to_string(static_cast<int>(tree.getEntrpt(node))) + '/' +
                       std::to_string(tree.getInternalFlags(node));
    // Looks up the entry point of each node it prints, so an outline also proves that searching by
    // entry point leads back to the same node.
    EXPECT_EQ(tree.findNode(tree.getEntrpt(node)), node) << text;
    for (auto child = tree.getChild(node, 0); child; child = tree.getNext(child)) {
        EXPECT_EQ(tree.getParent(child), node);
        // A child without a predecessor opens the bracket and the others follow a blank. The
        // closing bracket comes from the caller's level, and a node without children gets neither.
        text += (tree.getPrev(child) ? ' ' : '[') + outline(tree, child);
    }
    return tree.getChildCnt(node) > 0 ? text + ']' : text;
}

std::uint32_t entryAt(const Tree& tree, std::uint32_t entryPoint, Tree::FindPosition position) {
    // Where no node is found, the tests expect the entry point 0 here, so no document in the books
    // may use 0.
    return tree.getVirtualEntrpt(tree.findDocumentNode(entryPoint, position));
}

std::uint32_t entryFor(const Tree& tree, std::string_view text,
                       Tree::PredefinedCollections section = Tree::kMainSection) {
    return tree.getVirtualEntrpt(tree.findDocumentNode(text, {}, section));
}

ContentsNode smallBook() {
    // Group titles name their first and last document, such as "Aal - Abend", and the title search
    // steers by the part behind the dash. Entry points rise through the book, which the search by
    // entry point relies on. Abend and Berg carry other flags than the default, so that a mix-up
    // of flags shows.
    return collection(
        "Book",
        {collection("Front", {collection("A - Z", {document("Preface", 10)})}),
         collection("Words",
                    {collection("Aal - Abend", {document("Aal", 100), document("Abend", 200, 32)}),
                     collection("Bach - Birne", {document("Bach", 300), document("Berg", 400, 160),
                                                 document("Birne", 500)})})});
}

/// One collection with two documents, for a version that needs `extendedHeader`.
std::string handMade(char version, const std::string& extendedHeader) {
    // The version byte directly follows the magic text and its NUL, and the extended header, empty
    // before version 4, comes between it and the rest.
    const std::string front = "compressed Kelvo Hierarchy\0"s + version + extendedHeader +
                              "reserved" + "\2\0\2\0"s + "rsvd" + "\x10\0\1\5Root\0"s;
    const auto block = [&](const std::string& body) {
        // From version 3 on, a block starts with its length in two bytes.
        return version >= 3 ? u32(body.size()).substr(0, 2) + body : body;
    };
    const auto top = [&](std::uint32_t offset) {
        // The lowest bit marks a collection. Version 6 keeps the offset above it and the child
        // count, 2, in a byte of its own; earlier versions put the count into bits 1 to 8 and the
        // offset above those.
        const std::string word =
            version >= 6 ? u32(offset << 1 | 1) + '\2' : u32(offset << 9 | 2 << 1 | 1);
        // From version 3 on, the group's last entry point is stored as its complement: 700 becomes
        // -701.
        return block('\1' + word + u32(version >= 3 ? -701 : 700) + "Part\0"s);
    };
    // Documents have the lowest bit clear. Before version 6 the flags take bits 1 to 4, shifted
    // down by four, so the 5 stands for 80, and the entry point begins at bit 5. Version 6 stores
    // the flags as a byte and has the entry point begin at bit 1.
    const std::string entries = version >= 6 ? u32(600 << 1) + '\x50' + u32(700 << 1) + '\x10'
                                             : u32(600 << 5 | 5 << 1) + u32(700 << 5 | 1 << 1);
    // The document block follows the upper one, whose length is the same whatever offset it holds,
    // so top(0) serves to measure it. The second title takes 5 letters from the one before:
    // "ABCDEFG" and "\5XY" give "ABCDEXY".
    return front + top(front.size() + top(0).size()) + block('\2' + entries + "ABCDEFG\0\5XY\0"s);
}

TEST(Hierarchy, ReadsFilesLaidOutByHand) {
    // The start section, 2, sits above the three lowest bits. Ten stop characters follow the
    // flags, and from version 5 on also the addition limit, here 77.
    const std::string flagsAndStops = u32(2 << 3 | 4 | 2) + "0123456789";
    for (char version = 1; version <= 6; ++version) {
        SCOPED_TRACE(int{version});
        const auto tree = load(
            handMade(version, (version >= 4 ? flagsAndStops : "") + (version >= 5 ? u32(77) : "")));
        ASSERT_TRUE(tree);
        EXPECT_EQ(outline(*tree, tree->getRoot()),
                  "Root/-10002/255[Part/-10003/255[ABCDEFG/600/80 ABCDEXY/700/16]]");
        // The narrower call leaves out a bit that the internal flags hold: the node has 80 there
        // and 16 here.
        EXPECT_EQ(tree->getFlags(tree->findNode(600)), 16);
        EXPECT_EQ(tree->stopCharacters(), version >= 4 ? "0123456789" : ",/");
        EXPECT_EQ(tree->isTesmar3(), version >= 4);
        EXPECT_EQ(tree->header().splitsAtBlank, version < 4);
        EXPECT_EQ(tree->header().startSection, version >= 4 ? 2 : 0);
        EXPECT_EQ(tree->additionLimit(), version >= 5 ? 77u : 0u);
        // Stepping from a document to the next by entry point yields nothing in versions 1 and 2,
        // although the outline reads the same.
        EXPECT_EQ(entryAt(*tree, 600, Tree::kNext), version >= 3 ? 700u : 0u);
    }

    const auto renamed = load(handMade(3, ""), "Another title");
    EXPECT_EQ(renamed->getTitle(renamed->getRoot()), "Another title");
    EXPECT_TRUE(renamed->findNode(700));
    // Position 11 is the capital K of the magic text, so the check minds the case.
    EXPECT_FALSE(load(handMade(3, "").replace(11, 1, "k")));
    // Fifty bytes end in the middle of the root's title.
    EXPECT_FALSE(load(handMade(3, "").substr(0, 50)));
    EXPECT_FALSE(Tree::loadHierarchy(support::sandboxPath("missing")));
}

// The book's hierarchy stays open from its load on: it reads on after its file is gone.
TEST(Hierarchy, OneOpenedAtItsLoadKeepsItsFile) {
    const std::string path = support::sandboxPath("book.hi");
    support::writeFile(path, handMade(3, ""));
    const auto opened = Tree::openHierarchy(path);
    const auto loaded = Tree::loadHierarchy(path);
    ASSERT_TRUE(opened && loaded);
    ASSERT_EQ(::remove(path.c_str()), 0);
    // On a POSIX system a removed file can still be read through a handle that is open. The other
    // tree has to open the path again, finds nothing there and so has no documents.
    EXPECT_TRUE(opened->findNode(700));
    EXPECT_FALSE(loaded->findNode(700));

    EXPECT_FALSE(Tree::openHierarchy(path));
    support::writeFile(path, handMade(3, "").substr(0, 50));
    EXPECT_FALSE(Tree::openHierarchy(path));
}

TEST(Hierarchy, ReadsTheSameTreeInAllVersions) {
    // The second title begins with the whole of the first, so reading it has to cope with a very
    // long shared start.
    ContentsNode longTitles = bookmaker::groupedSection(
        "Words", {document(std::string(5000, 'a'), 10), document(std::string(6000, 'a'), 20)});
    for (int version = 2; version <= 6; ++version) {
        SCOPED_TRACE(version);
        auto tree = load(smallBook(), {.version = version, .hasFirstSection = true});
        // Documents answer to their entry points and collections to negative numbers. The 1 behind
        // Front comes from hasFirstSection; the other collections show 255.
        EXPECT_EQ(outline(*tree, tree->getRoot()),
                  "Book/-10002/255[Front/-10003/1[A - Z/-10004/255[Preface/10/16]] "
                  "Words/-10007/255[Aal - Abend/-10008/255[Aal/100/16 Abend/200/32] "
                  "Bach - Birne/-10009/255[Bach/300/16 Berg/400/160 Birne/500/16]]]");
        // The missing values lie below, between and behind the documents' entry points, and in
        // gaps of the collections' negative numbers.
        for (const int missing : {5, 250, 501, -10001, -10005, -10010}) {
            EXPECT_FALSE(tree->findNode(missing)) << missing;
        }
        EXPECT_FALSE(tree->getNext(tree->getRoot()) || tree->getPrev(tree->getRoot()));
        // The traversal starts at the first node on level 2, "A - Z", and goes to the next on that
        // level even though it has another parent: "Aal - Abend", number -10008.
        EXPECT_EQ(tree->traverseInSameLevel(tree->startTraverse(2)), tree->findNode(-10008));
        // Aal is below "AB", so Abend is the first title that is not. The title search finds
        // nothing in version 2.
        EXPECT_EQ(entryFor(*tree, "AB"), version >= 3 ? 200u : 0u);

        tree = load(collection("Book", {longTitles}), {.version = version});
        EXPECT_EQ(tree->getTitle(tree->findNode(20)), std::string(6000, 'a'));
    }
}

TEST(Hierarchy, KeepsItsFileOpenUntilTheLastClose) {
    const auto tree = load(smallBook());
    // Opening is counted. The first close leaves one user and returns false, and the tree reads on
    // from the file that has been removed; the second returns true and gives the file up.
    ASSERT_TRUE(tree->open() && tree->open());
    std::remove(support::sandboxPath("book.hi").c_str());
    EXPECT_FALSE(tree->close());
    EXPECT_TRUE(tree->findNode(100));
    EXPECT_TRUE(tree->close());
    // The documents of this group were not read while the file was open, so nothing is left to
    // find them in.
    EXPECT_FALSE(tree->findNode(300));
    EXPECT_FALSE(tree->open());
    tree->destroyHierarchy();
    EXPECT_FALSE(tree->getRoot() || tree->findNode(100));
}

TEST(Hierarchy, WalksAndSearchesALargeBook) {
    std::mt19937 random(2);
    const auto randomWord = wordsFrom(random, 6, 26);
    std::vector<std::string> titles(20000);
    std::generate(titles.begin(), titles.end(), randomWord);
    std::sort(titles.begin(), titles.end());
    std::vector<std::uint32_t> entries;
    std::vector<ContentsNode> documents;
    for (const std::string& title : titles) {
        // About a quarter of the entry points follow their predecessor directly and the others
        // leave gaps of up to 900, so that searches meet both. The first is at least 4, which
        // keeps 0 free for "not found".
        entries.push_back((entries.empty() ? 3 : entries.back()) + 1 +
                          (random() % 4 ? random() % 900 : 0));
        // The comma and the marker behind the word must not count in the search, since the
        // expectations below are worked out from the bare words.
        documents.push_back(document(title + ", der::::1", entries.back()));
    }
    const auto tree = load(collection("Book", {bookmaker::groupedSection("Words", documents, 30)}));
    ASSERT_EQ(tree->header().depth, 4);
    ASSERT_TRUE(tree->open());

    HierarchyNode node = tree->findNode(entries.front());
    // Kept through the whole walk and asked again afterwards: a node must stay usable after
    // thousands of other blocks have been read.
    const HierarchyNode held = node;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ASSERT_EQ(tree->getEntrpt(node), entries[i]);
        ASSERT_EQ(tree->getTitle(node), documents[i].title);
        ASSERT_EQ(entryAt(*tree, entries[i], Tree::kNext),
                  i + 1 < entries.size() ? entries[i + 1] : 0);
        // The first document has no predecessor, and the search gives that document itself.
        ASSERT_EQ(entryAt(*tree, entries[i], Tree::kPrevious), entries[i > 0 ? i - 1 : 0]);
        // getNext ends with the group, and the traversal on the same level then leads to the first
        // document of the next one.
        node = tree->getNext(node) ? tree->getNext(node) : tree->traverseInSameLevel(node);
    }
    EXPECT_FALSE(node);
    EXPECT_EQ(tree->getTitle(held), documents.front().title);
    EXPECT_EQ(tree->findNode(tree->getEntrpt(tree->getParent(held))), tree->getParent(held));

    for (int i = 0; i < 2000; ++i) {
        // Starts at the first entry point, so that upper_bound below has an element before it, and
        // reaches beyond the last, where the exact search finds nothing.
        const std::uint32_t wanted = entries.front() + random() % (entries.back() + 9000);
        const auto atOrAfter = std::lower_bound(entries.begin(), entries.end(), wanted);
        // An exact search for an entry point between two documents gives the one after it.
        ASSERT_EQ(entryAt(*tree, wanted, Tree::kExact),
                  atOrAfter == entries.end() ? 0 : *atOrAfter);
        ASSERT_EQ(entryAt(*tree, wanted, Tree::kExactOrPrevious),
                  std::upper_bound(entries.begin(), entries.end(), wanted)[-1]);

        // The first two rounds take the ends: the empty text stands before all titles, and seven
        // letters Z stand behind all words of at most six.
        const std::string text = i == 0 ? "" : i == 1 ? "ZZZZZZZ" : randomWord();
        // Words may repeat, and then the first document with that title is expected, as
        // lower_bound gives it.
        const std::size_t lower =
            std::lower_bound(titles.begin(), titles.end(), text) - titles.begin();
        ASSERT_EQ(entryFor(*tree, text), lower < entries.size() ? entries[lower] : 0) << text;
    }
}

TEST(Hierarchy, TraversesPastManyEmptyAndShallowSiblings) {
    // From document 10, the traversal has to pass 58 sections that hold nothing on its level.
    // Document 20 lies in a section without groups, on a higher level, and must not be taken for
    // the next one.
    std::vector<ContentsNode> sections(60, collection("Empty", {collection("Empty too", {})}));
    sections.front() = bookmaker::groupedSection("First", {document("A", 10)});
    sections[30] = collection("Shallow", {document("B", 20)});
    sections.back() = bookmaker::groupedSection("Last", {document("C", 30)});
    const auto tree = load(collection("Book", sections));
    EXPECT_EQ(tree->traverseInSameLevel(tree->findNode(10)), tree->findNode(30));
}

TEST(Hierarchy, SearchesLetterGroupsAndPassesHiddenTitles) {
    const auto letter = [](std::string title, std::vector<ContentsNode> documents) {
        return bookmaker::groupedSection(std::move(title), std::move(documents), 3);
    };
    const ContentsNode book = collection(
        "Book",
        {collection("Words",
                    {letter("Buchstabe A", {document("Aal", 10), document("Abend", 20, 48),
                                            document("Acker", 30), document("Amt", 40)}),
                     // A group of hidden titles alone, and a hidden title first in the next.
                     letter("Buchstabe B", {document("Bach 1003 6", 50), document("Bad", 60, 80),
                                            document("Ball", 70, 160), document("Bau", 75, 48),
                                            document("Berg", 80),
                                            document("Zitat \xA0\xBB"
                                                     "Bild\xA0\xAB",
                                                     90)})})});
    const auto tree = load(book, {.splitsAtBlank = true});
    // Abend is hidden, so "AB" goes on to Acker, 30. "AZ" is behind all titles of its letter and
    // passes into the next, over the hidden ones, to Berg, 80. "BM" passes Berg and stops at the
    // title that begins with Zitat, 90. "C" has no letter group that reaches it and finds nothing.
    for (const auto& [text, expected] : std::map<std::string, std::uint32_t>{
             {"", 10}, {"AB", 30}, {"AD", 40}, {"AZ", 80}, {"BM", 90}, {"C", 0}}) {
        EXPECT_EQ(entryFor(*tree, text), expected) << text;
    }
    EXPECT_EQ(entryFor(*load(book), "AB"), 0u) << "letter groups need the header's consent";

    const ContentsNode lastLetter = collection(
        "Book",
        {collection("Words", {letter("Buchstabe A", {document("Aal", 10), document("Amt", 20)})})});
    // No letter follows the A here, so a text behind all its titles gets the last document instead
    // of nothing.
    EXPECT_EQ(entryFor(*load(lastLetter, {.splitsAtBlank = true}), "AZ"), 20u);
}

TEST(Hierarchy, ChoosesTheSectionToSearch) {
    std::vector<ContentsNode> sections;
    for (std::uint32_t base : {100, 200, 300, 400}) {
        sections.push_back(bookmaker::groupedSection("Section", {document("Z \xA0\xBB"
                                                                          "A\xA0\xAB",
                                                                          base),
                                                                 document("Z \xA0\xBB"
                                                                          "B\xA0\xAB",
                                                                          base + 10)}));
    }
    const ContentsNode book = collection("Book", sections);
    // With a first section in front, the search skips it and starts in the second, unless the
    // header names a start section.
    EXPECT_EQ(entryFor(*load(book, {.hasFirstSection = true}), ""), 200u);
    EXPECT_EQ(entryFor(*load(book, {.hasFirstSection = true, .startSection = 1}), ""), 100u);
    EXPECT_EQ(entryFor(*load(book, {.startSection = 3}), ""), 300u);

    const auto tree = load(book);
    // This switch makes the next title search compare the quoted part of a title, and that search
    // turns it off again. "B" therefore first finds the title quoting B, 110; without the switch
    // "Z" is already not below "B", and the answer is 100.
    tesmar12A = true;
    EXPECT_EQ(entryFor(*tree, "B"), 110u);
    EXPECT_EQ(entryFor(*tree, "B"), 100u);
    // A node passed as the second argument names the section to search.
    const HierarchyNode second = tree->getChild(tree->getRoot(), 1);
    EXPECT_EQ(tree->getEntrpt(tree->findDocumentNode("", second, Tree::kMainSection)), 200u);

    EXPECT_EQ(entryFor(*tree, "", Tree::kFirstWordList), 100u);
    // Building the factory is enough to bring its features into force, though the tree is not
    // given it. The first word list then moves from the first section to the third.
    support::TestFactory factory;
    factory.multimediaFeatures = true;
    EXPECT_EQ(entryFor(*tree, "", Tree::kFirstWordList), 300u);
    EXPECT_EQ(entryFor(*tree, "", Tree::kSecondWordList), 400u);
}

/// An edition that has city tours, interactivities and panoramas as a test asks.
struct Edition : support::TestFactory {
    bool cityTours = false;
    bool interactivities = false;
    bool supportStadtrundgaenge() const override { return cityTours; }
    bool supportInteraktivitaetenAndPanoramen() const override { return interactivities; }
};

TEST(Hierarchy, HidesTheEntriesOfFeaturesThatTheEditionLacks) {
    Edition edition;
    // The titles vary the number behind 1003: 6 belongs to city tours, 1 and 5 to interactivities.
    // A 7, a missing number or no mark at all hides nothing.
    const std::vector<std::string> titles = {"Tour 1003 6",      "Spiel 1003 1", "Rundblick 1003 5",
                                             "Jahr 1003 7",      "Ende 1003 ",   "Zahl 1003",
                                             "Zwei 1003 1003 6", "Ohne"};
    std::vector<ContentsNode> documents;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        documents.push_back(document(titles[i], 10 * (i + 1)));
    }
    const auto tree = load(collection("Book", {collection("A - Z", documents)}));

    const auto forbidden = [&] {
        std::string marks;
        for (std::size_t i = 0; i < titles.size(); ++i) {
            marks += tree->isForbiddenEntry(tree->findNode(10 * (i + 1))) ? 'x' : '.';
        }
        return marks;
    };
    // The same tree is asked after each change, so its answers must follow the edition and not be
    // kept. The title with 1003 twice stays hidden until both features are there.
    EXPECT_EQ(forbidden(), "xxx...x.");
    edition.cityTours = true;
    EXPECT_EQ(forbidden(), ".xx...x.");
    edition.interactivities = true;
    EXPECT_EQ(forbidden(), "........");
    edition.cityTours = false;
    EXPECT_EQ(forbidden(), "x.....x.");
}

TEST(Hierarchy, ReadsSpecialTitles) {
    // Copies each title out of the list, since the cleaning works in place.
    for (std::string title :
         {"EEL", "EEL::::1", "EEL$$$$1 2 3", "EEL\\F{_STYLE x}::::", "EEL\\F{_UE}"}) {
        cleanSpecialTitle(title);
        EXPECT_EQ(title, "EEL");
    }
    // In the full form the second number behind the marker is the physical entry point and the
    // third the result. 4000000000 does not fit a signed 32-bit integer. A title without the
    // marker gives its own entry point and 0.
    const auto tree = load(collection("Book", {document("A$$$$1 4000000000 -3", 10),
                                               document("B$$$$1 2", 20), document("C", 30)}));
    for (const auto& [entry, physical, result] :
         {std::tuple{10u, 4000000000u, -3}, {20u, 1u, 0}, {30u, 30u, 0}}) {
        std::uint32_t found = 1;
        EXPECT_EQ(tree->getPhysicalEntrypoint(tree->findNode(entry), found), result);
        EXPECT_EQ(found, physical);
    }
}

/// Adds entries, whose texts lie `kTextOffset` behind their virtual entry points; deletes entry
/// 300 and any other in `deleted`; lists entry 400 under 450; and has moved the text of entry 100
/// to `kMovedText`.
class Updates : public HierarchyUpdates {
public:
    // Larger than all virtual entry points in the tests that use this class, so a remainder by it
    // turns a text's entry point back into the virtual one.
    static constexpr std::uint32_t kTextOffset = 9000;
    static constexpr std::uint32_t kMovedText = 9700;

    std::set<std::uint32_t> deleted = {300};

    void add(std::uint32_t entry, std::string_view title) {
        // Nodes are found by entry point, and what a node stands for by the serial that it was
        // given. The title is a view: the caller must keep the characters alive as long as this
        // object is used.
        const HierarchyNode node = nodes_[entry] = Tree::getNewUpdateNode();
        entries_[node.updateSerial()] = {entry, title};
    }

    HierarchyNode findNode(std::uint32_t entry) const override { return at(nodes_.find(entry)); }
    HierarchyNode findDocumentNode(std::uint32_t entry,
                                   Tree::FindPosition position) const override {
        if (position == Tree::kExact) return findNode(entry);
        if (position == Tree::kNext) return getNext(entry, 0, 0);
        // getPrev looks strictly before its argument, so adding one lets the entry itself count:
        // 160 looks before 161 and finds 150, and 150 looks before 151 and finds itself.
        return getPrev(entry + (position == Tree::kExactOrPrevious), 0, 0);
    }
    HierarchyNode getNext(std::uint32_t entry, std::uint32_t, std::uint32_t) const override {
        return at(nodes_.upper_bound(entry));
    }
    HierarchyNode getPrev(std::uint32_t entry, std::uint32_t, std::uint32_t) const override {
        const auto after = nodes_.lower_bound(entry);
        // Nothing lies before the first entry, and stepping back from it would be undefined, so
        // this case comes first.
        return after == nodes_.begin() ? HierarchyNode{} : std::prev(after)->second;
    }
    std::optional<std::string_view> getTitle(const HierarchyNode& node) const override {
        // Throws for a node that this object did not hand out.
        return entries_.at(node.updateSerial()).second;
    }
    int getInternalFlags(const HierarchyNode&) const override { return 32; }
    std::uint32_t getEntrpt(const HierarchyNode& node) const override {
        return getVirtualEntrpt(node) + kTextOffset;
    }
    std::uint32_t getVirtualEntrpt(const HierarchyNode& node) const override {
        return entries_.at(node.updateSerial()).first;
    }
    int getUpdatedInternalFlags(std::uint32_t entry) const override {
        return deleted.contains(entry) ? kNodeDeleted : 0;
    }
    bool isChangedEntry(std::uint32_t entry) const override { return entry == kMovedText; }
    bool isUpdatedEntry(std::uint32_t entry) const override { return entry > kTextOffset; }
    std::uint32_t getUpdatedVirtualEntrpt(std::uint32_t entry) const override {
        return entry == 400 ? 450 : entry;
    }
    std::uint32_t getVirtualEntrpt(std::uint32_t entry) const override {
        // The text at 9150 belongs to virtual entry 150, and an entry point of the book below 9000
        // stays as it is.
        return entry % kTextOffset;
    }
    std::uint32_t getPhysicalEntrpt(std::uint32_t entry) const override { return entry; }
    std::uint32_t getSmallestPhysicalEntrpt(std::uint32_t entry) const override {
        return entry == kMovedText ? 100 : entry;
    }

private:
    HierarchyNode at(std::map<std::uint32_t, HierarchyNode>::const_iterator place) const {
        // Turns a map position into a node, with an empty one for the end, so that the searches
        // above need no check of their own.
        return place == nodes_.end() ? HierarchyNode{} : place->second;
    }

    std::map<std::uint32_t, HierarchyNode> nodes_;
    std::map<std::uint32_t, std::pair<std::uint32_t, std::string_view>> entries_;
};

TEST(Hierarchy, MergesTheEntriesOfAnUpdate) {
    Updates updates;
    updates.add(150, "Aas");
    updates.add(250, "Affe");
    updates.add(600, "Zebra");
    const auto tree = load(smallBook(), {.hasFirstSection = true});
    tree->setUpdateInfo(&updates);
    // Entry 600 lies behind this limit, so neither a step on from 500 nor the title search gives
    // it.
    tree->setLastIncrementalEntrpt(500);

    const HierarchyNode added = tree->findNode(150);
    EXPECT_TRUE(tree->isUpdateNode(added));
    // The entry stored as 400 is listed and found as 450, with its title and flags unchanged.
    EXPECT_EQ(outline(*tree, tree->findNode(450)), "Berg/450/160");
    EXPECT_EQ(tree->getTitle(added), "Aas");
    EXPECT_EQ(tree->getEntrpt(added), 9150u);
    EXPECT_EQ(tree->getInternalFlags(added), 32);
    EXPECT_EQ(tree->getInternalFlags(tree->findNode(300)), kNodeDeleted);
    // Added entries belong to no group, so the tree has no neighbours for them. They are reached
    // by the searches below instead.
    EXPECT_FALSE(tree->getParent(added) || tree->getNext(added) || tree->getPrev(added));

    const struct {
        std::uint32_t from;
        Tree::FindPosition position;
        std::uint32_t expected;
    } steps[] = {
        {100, Tree::kNext, 150},
        {9150, Tree::kNext, 200},
        {Updates::kMovedText, Tree::kExact, 100},
        {200, Tree::kNext, 250},
        {250, Tree::kNext, 450},
        {500, Tree::kNext, 0},
        {200, Tree::kPrevious, 150},
        {300, Tree::kPrevious, 250},
        {250, Tree::kPrevious, 200},
        {150, Tree::kExact, 150},
        {150, Tree::kExactCompressed, 200},
        {160, Tree::kExactOrPrevious, 150},
    };
    // The steps go by virtual entry points: 9150 is first turned back into 150 and then gives 200.
    // From 250 the deleted 300 is passed and 400 appears as 450. With kExactCompressed the
    // update's entry 150 is left out and the book's next one, 200, is given.
    for (const auto& step : steps) {
        EXPECT_EQ(entryAt(*tree, step.from, step.position), step.expected) << step.from;
    }
    EXPECT_EQ(entryFor(*tree, "AAM"), 150u);
    EXPECT_EQ(entryFor(*tree, "AAT"), 200u);
    EXPECT_EQ(entryFor(*tree, "AC"), 250u);
    // Bach is deleted, and Berg's flags, 160, keep it out of the title search, although stepping
    // by entry point reaches it. That leaves Birne, 500.
    EXPECT_EQ(entryFor(*tree, "B"), 500u);
    tree->setUpdateInfo(nullptr);
    EXPECT_EQ(entryFor(*tree, "B"), 300u) << "an update that goes leaves the book as it was";

    // The first search reads the group before the update comes.
    Updates emptying;
    emptying.deleted = {100, 200};
    const auto emptied =
        load(collection("Book", {collection("A - B", {document("A", 100), document("B", 200)})}));
    EXPECT_EQ(entryFor(*emptied, ""), 100u);
    emptied->setUpdateInfo(&emptying);
    EXPECT_EQ(entryFor(*emptied, ""), 0u) << "an update that comes hides what it deletes";
}

/// The title search as a plain walk over the public operations: into the first group whose upper
/// end is not below the text, then through its documents and the update's one by one.
HierarchyNode scannedTitle(const Tree& tree, const HierarchyUpdates* updates,
                           std::uint32_t lastEntry, std::string_view text, bool headers) {
    // Both titles and group ends go through this, while the text is compared as it comes and must
    // already be a key.
    const auto normalised = [&](std::string_view title) {
        return C_UCS_UTF::normWord(title, kNormIndexKey, kCharBook, false,
                                   tree.stopCharacters().c_str());
    };
    // A title may be hidden by its flags, which belong to the book, or by the edition, which can
    // change between two searches.
    const auto isHidden = [&](const HierarchyNode& node) {
        return isOutsideTitleOrder(tree.getInternalFlags(node)) || tree.isForbiddenEntry(node);
    };
    const auto entry = [&](const HierarchyNode& node) { return tree.getVirtualEntrpt(node); };

    // Down through the groups by their upper ends; letter groups by the first letter alone.
    HierarchyNode letterGroup;
    bool ranOut = false;
    const auto descend = [&](HierarchyNode node, bool remembersLetterGroup) {
        // Letters count for the topmost groups alone; after the first step down, the groups are
        // compared by their whole upper ends.
        bool byFirstLetter = tree.header().splitsAtBlank;
        while (Tree::isCollection(node)) {
            const std::string title = tree.getTitle(node).value_or("");
            const std::size_t dash = title.find(" - ");
            const std::size_t blank = byFirstLetter ? title.find(' ') : title.npos;
            // A group whose title names no upper end stops the search with nothing. ranOut stays
            // as it was, so this is not taken for having passed the last group.
            if (dash == title.npos && blank == title.npos) return HierarchyNode{};
            // The upper end is "Abend" for "Aal - Abend" and "A" for "Buchstabe A". The dash wins
            // if a title has both.
            const std::string end =
                normalised(title.substr(dash != title.npos ? dash + 3 : blank + 1));
            if (byFirstLetter ? end.substr(0, 1) < text.substr(0, 1) : end < text) {
                node = tree.getNext(node);
                // Set when the last sibling has been passed. If a document follows the groups, the
                // loop ends there with that document as the answer.
                ranOut = !node;
                continue;
            }
            if (byFirstLetter && remembersLetterGroup) letterGroup = node;
            byFirstLetter = false;
            node = tree.getChild(node, 0);
        }
        return node;
    };
    HierarchyNode node = descend(tree.getChild(tree.getChild(tree.getRoot(), 0), 0), true);
    // The right letter was entered, but the text lies behind all its groups. The answer is then in
    // the next letter, or, if there is none, the last document of this one.
    if (!node && ranOut && letterGroup) {
        if (!tree.getNext(letterGroup)) {
            for (node = letterGroup; Tree::isCollection(node);) {
                node = tree.getChild(node, Tree::getChildCnt(node) - 1);
            }
            return node;
        }
        node = descend(tree.getNext(letterGroup), false);
    }
    if (!node) return {};

    std::vector<HierarchyNode> merged;
    // Starts one entry before the first document, since an added title that sorts just ahead of
    // this group can be the answer.
    HierarchyNode update = updates ? updates->getPrev(entry(node), 0, 0) : HierarchyNode{};
    for (HierarchyNode document = node; document;) {
        for (; update && entry(update) < entry(document);
             update = updates->getNext(entry(update), 0, 0))
            merged.push_back(update);
        merged.push_back(document);
        // Goes on strictly behind the document, so an added entry with the same entry point is not
        // listed beside it.
        if (updates) update = updates->getNext(entry(document), 0, 0);
        const HierarchyNode passed = std::exchange(document, tree.getNext(document));
        // Only an update can have put the answer into the next group.
        if (!document && updates) {
            const HierarchyNode next = tree.traverseInSameLevel(passed);
            // The end of the book ends the loop as well: the empty node has entry point 0, passes
            // the comparison and is then assigned.
            if (entry(next) <= lastEntry) document = next;
        }
    }

    // Stands as the answer if all candidates are hidden; the loop at the end then moves on from
    // it.
    HierarchyNode found = node;
    for (const HierarchyNode& candidate : merged) {
        if (isHidden(candidate)) continue;
        const auto title = tree.getTitle(candidate);
        // A title that cannot be read ends the search without an answer, and the fast search has
        // to do the same on a damaged book.
        if (!title) return {};
        const std::string shown(headers ? createTesmar12Header(*title) : *title);
        found = candidate;
        // The first visible title not below the text is the answer. If all are below it, the last
        // visible one stays in found.
        if (!(normalised(withoutSpecialMarkers(shown)) < text)) break;
    }
    while (found && isHidden(found)) {
        const std::uint32_t passed = entry(found);
        found = tree.findDocumentNode(passed, Tree::kNext);
        // The entry points must rise. This ends the loop when nothing follows, which gives 0, and
        // when entry points out of order would lead back to a document already passed.
        if (entry(found) <= passed) return {};
    }
    return found;
}

TEST(Hierarchy, TitleSearchFindsWhatAPlainWalkFinds) {
    // Editions hide different titles, and one book is searched in several.
    Edition edition;
    const auto changeEdition = [&edition](std::size_t turn) {
        // The two divisors make all four combinations of features come up within the first five
        // turns.
        edition.cityTours = turn % 3 == 1;
        edition.interactivities = turn % 5 >= 3;
    };
    std::mt19937 random(7);
    const auto randomWord = wordsFrom(random, 5, 6);
    std::vector<std::string> words(400);
    std::generate(words.begin(), words.end(), randomWord);
    // Titles of eight letters and more that agree in their first eight.
    for (std::size_t i = 0; i < 400; i += 100) {
        // The random words have at most five letters, so with the twelve added there is enough for
        // every length cut here.
        for (const std::size_t length : {8, 9, 10, 12}) {
            words.push_back((words[i] + "ABCDEFGHIJKL").substr(0, length));
        }
        words.push_back((words[i] + "ABCDEFGB").substr(0, 8));
    }
    // Cyrillic titles, whose keys lie above ASCII.
    std::vector<std::u16string> cyrillic(30);
    for (std::u16string& word : cyrillic) {
        word.resize(1 + random() % 4);
        std::generate(word.begin(), word.end(), [&] { return char16_t(u'а' + random() % 6); });
        words.push_back(support::bookText(word));
    }
    // Titles whose key is empty: they are not below the empty text.
    words.insert(words.end(), {"-", "-", "!"});
    std::sort(words.begin(), words.end());
    // Some neighbours change places, so that groups hold titles out of key order.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (random() % 8 == 0) std::swap(words[i - 1], words[i]);
    }

    std::vector<ContentsNode> documents;
    std::uint32_t entry = 1000;
    for (const std::string& word : words) {
        entry += 1 + random() % 5;
        std::string title = word;
        // About a third of the titles change: some by a quotation or a marker behind the word,
        // others by an ending that hides them in certain editions.
        switch (random() % 12) {
            case 0: title = "Zitat \xA0\xBB" + word + "\xA0\xAB"; break;
            case 1: title += " 1003 6"; break;
            case 2: title += "::::2"; break;
            case 3: title += " 1003 5"; break;
        }
        // About one document in nine gets one of the three other flags, so visible and hidden
        // titles lie mixed in the blocks.
        const std::uint8_t flags[] = {kNodeText, kNodeContinuation, kNodeDeleted, kNodeUnlisted};
        documents.push_back(
            document(title, entry, flags[random() % 9 == 0 ? 1 + random() % 3 : 0]));
    }
    ContentsNode section = bookmaker::groupedSection("Words", documents, 60, 2);
    // Some groups name upper ends out of order, one none at all.
    for (ContentsNode& outer : section.children) {
        for (std::size_t i = 3; i < outer.children.size(); i += 7) {
            outer.children[i].title = "X - " + randomWord();
        }
    }
    // Done after the renaming above, so that this group surely ends up without an upper end.
    section.children.back().children.rbegin()[1].title = "Gruppe";
    // Documents behind the groups are reached by passing every group.
    for (const char* title : {"ZZ", "ZY", "ZZZ"}) {
        section.children.push_back(document(title, entry += 10));
    }
    const std::string bytes = bookmaker::encodeHierarchy(collection("Book", {section})).value();

    // The same documents under letter groups, each named by its first letter.
    std::vector<ContentsNode> letters;
    // A new group starts wherever the first byte changes. Since some neighbours have changed
    // places, a letter can come again after another one.
    for (std::size_t first = 0; first < words.size();) {
        std::size_t end = first;
        while (end < words.size() && words[end][0] == words[first][0])
            ++end;
        // Words and documents run parallel, one document for each word, so the same positions cut
        // both.
        letters.push_back(bookmaker::groupedSection(
            "Buchstabe "s + words[first][0],
            std::vector(documents.begin() + first, documents.begin() + end), 9));
        first = end;
    }
    const std::string byLetter =
        bookmaker::encodeHierarchy(collection("Book", {collection("Words", letters)}),
                                   {.splitsAtBlank = true})
            .value();

    std::vector<std::string> texts = {"", "\x01", "ZZZZZZ", "\xFF"};
    for (const std::string& word : words) {
        // Takes each beginning of each word, then a text just behind the word and one with its
        // last byte raised, because mistakes are most likely right at a title.
        for (std::size_t length = 1; length <= word.size(); ++length) {
            texts.push_back(word.substr(0, length));
        }
        texts.push_back(word + 'A');
        texts.push_back(word.substr(0, word.size() - 1) + static_cast<char>(word.back() + 1));
    }
    for (const std::u16string& word : cyrillic) {
        for (std::size_t length = 1; length <= word.size(); ++length) {
            // These texts must be made into keys first, as the search compares the text with the
            // titles' keys as it stands.
            texts.push_back(C_UCS_UTF::normWord(support::bookText(word.substr(0, length)),
                                                kNormIndexKey, kCharBook));
        }
    }

    Updates updates;
    // The updates keep views of the titles. A deque leaves its elements in place while it grows; a
    // vector would move the short strings and leave the views dangling.
    std::deque<std::string> addedTitles;
    for (std::uint32_t added = 1003; added < entry; added += 37 + random() % 40) {
        updates.add(added, addedTitles.emplace_back(randomWord()));
    }
    // More documents than a group of 60 holds, so the first group is hidden throughout and the
    // search has to leave it.
    for (const ContentsNode& deleted : std::vector(documents.begin(), documents.begin() + 80)) {
        updates.deleted.insert(deleted.entryPoint);
    }
    for (const std::string* book : {&bytes, &byLetter}) {
        for (const bool hasUpdate : {false, true}) {
            for (const bool headers : {false, true}) {
                const auto tree = load(*book);
                // The last document lies behind this limit and the one ten before it does not, so
                // the limit itself is tested.
                tree->setLastIncrementalEntrpt(entry - 5);
                // An update that goes again leaves the book as it was before.
                for (const Updates* attached :
                     {hasUpdate ? &updates : nullptr, (Updates*)nullptr}) {
                    tree->setUpdateInfo(attached);
                    for (const std::string& text : texts) {
                        // The text's position in the list picks the edition, which stays the same
                        // for the walk and the search that are compared.
                        changeEdition(&text - texts.data());
                        const HierarchyNode expected =
                            scannedTitle(*tree, attached, entry - 5, text, headers);
                        // Set after the walk and directly before the search, because a title
                        // search switches it off again.
                        tesmar12A = headers;
                        ASSERT_EQ(tree->findDocumentNode(text, {}, Tree::kMainSection), expected)
                            << text << " letters " << (book == &byLetter) << " update "
                            << (attached != nullptr) << " headers " << headers;
                    }
                }
            }
        }
    }

    // The first search into a block reads its first nodes alone, and makes the block's keys only
    // where the answer lies further in: each search on a book of its own takes that way.
    for (const std::string* book : {&bytes, &byLetter}) {
        for (const bool headers : {false, true}) {
            for (std::size_t i = 0; i < texts.size(); i += 11) {
                changeEdition(i);
                // A fresh tree for each text, since an earlier search could have made the block's
                // keys already.
                const auto tree = load(*book);
                const HierarchyNode expected = scannedTitle(*tree, nullptr, 0, texts[i], headers);
                tesmar12A = headers;
                ASSERT_EQ(tree->findDocumentNode(texts[i], {}, Tree::kMainSection), expected)
                    << texts[i] << " letters " << (book == &byLetter) << " headers " << headers;
            }
        }
    }

    // A damaged block ends the search where the walk ends, and the search finds the damage that
    // the walk finds, on a book of its own. Behind a NUL, which mostly ends a title, 31 makes the
    // next title take more of the one before than there is, so that the block's titles from there
    // on cannot be read.
    for (const std::string* book : {&bytes, &byLetter}) {
        for (std::size_t at = book->size() / 2; at < book->size(); at += 97) {
            for (const bool cutsTitles : {false, true}) {
                std::string damaged = *book;
                // If no NUL follows, find gives npos and adding one wraps to 0, which the check
                // below takes as nothing to change.
                const std::size_t title = damaged.find('\0', at) + 1;
                if (!cutsTitles) damaged[at] ^= 0x20;
                if (cutsTitles && title > 0 && title < damaged.size()) damaged[title] = '\x1F';
                // The walk gets a tree of its own, so that damage it comes across is not already
                // marked in the tree whose search is tested.
                const auto tree = load(damaged);
                const auto walked = load(damaged);
                // Damage may hit what the load itself checks; such a book is refused and there is
                // nothing to compare.
                if (!tree) continue;
                for (std::size_t i = 0; i < texts.size(); i += 7) {
                    ASSERT_EQ(tree->findDocumentNode(texts[i], {}, Tree::kMainSection),
                              scannedTitle(*walked, nullptr, 0, texts[i], false))
                        << texts[i] << " damaged at " << at;
                    ASSERT_EQ(tree->isDamaged(), walked->isDamaged())
                        << texts[i] << " damaged at " << at;
                }
            }
        }
    }
}

// A search remembers where its way down through the groups ended, for all texts between the
// groups' upper ends, and those that follow go there straight. Whatever came before, each finds
// what the walk finds: at upper ends and beside them, where upper ends agree in their first eight
// bytes, and where a letter's groups end beyond that letter.
TEST(Hierarchy, FindsTheSameTitleWhicheverSearchesCameBefore) {
    const std::vector<std::string> titles = {
        "AAL",       "ABCDEFGH", "ABCDEFGHA", "ABCDEFGHAB", "ABCDEFGHB", "ABCDEFGHBA",
        "ABCDEFGHC", "AM",       "AMT",       "AZ",         "BA",        "BAR",
        "BARK",      "BB",       "BC",        "BD",         "ZA",        "ZZ"};
    std::vector<ContentsNode> documents;
    for (const std::string& title : titles) {
        documents.push_back(document(title, 10 * static_cast<std::uint32_t>(documents.size() + 1)));
    }
    const std::string grouped =
        bookmaker::encodeHierarchy(
            collection("Book", {bookmaker::groupedSection("Words", documents, 2, 2)}))
            .value();
    // The letter A's groups end with "BA" and "BAR", which lie in the next letter.
    const auto letter = [&](std::string title, std::size_t first, std::size_t end) {
        return bookmaker::groupedSection(
            std::move(title), std::vector(documents.begin() + first, documents.begin() + end), 3);
    };
    // The first group takes twelve titles, AAL to BAR, so a search for "BA" that goes by the
    // letter B does not pass through the group in which that title lies.
    const std::vector<ContentsNode> letters = {
        letter("Buchstabe A", 0, 12), letter("Buchstabe B", 12, 16), letter("Buchstabe Z", 16, 18)};
    const std::string byLetter =
        bookmaker::encodeHierarchy(collection("Book", {collection("Words", letters)}),
                                   {.splitsAtBlank = true})
            .value();

    std::vector<std::string> texts = {"", "A", "B", "C", "Z", "\xFF"};
    for (const std::string& title : titles) {
        texts.push_back(title);
        texts.push_back(title + 'A');
        // The title without its last letter, with a letter added and with its last letter one
        // lower or higher: the texts fall on both sides of each upper end.
        texts.push_back(title.substr(0, title.size() - 1));
        texts.push_back(title.substr(0, title.size() - 1) + static_cast<char>(title.back() - 1));
        texts.push_back(title.substr(0, title.size() - 1) + static_cast<char>(title.back() + 1));
    }
    std::mt19937 random(3);
    for (const std::string* book : {&grouped, &byLetter}) {
        const auto walked = load(*book);
        // Worked out once on a tree of its own and kept by text, so that reordering the texts
        // leaves the answers in place.
        std::map<std::string, HierarchyNode> expected;
        for (const std::string& text : texts)
            expected[text] = scannedTitle(*walked, nullptr, 0, text, false);
        // Rising, falling and then 38 random orders. The tree is new for each order, so what it
        // remembers comes from the searches of that order alone.
        for (int order = 0; order < 40; ++order) {
            if (order == 0) std::ranges::sort(texts);
            if (order == 1) std::ranges::reverse(texts);
            if (order > 1) std::ranges::shuffle(texts, random);
            const auto tree = load(*book);
            for (const std::string& text : texts) {
                ASSERT_EQ(tree->findDocumentNode(text, {}, Tree::kMainSection), expected[text])
                    << text << " letters " << (book == &byLetter) << " order " << order;
            }
        }
    }
}

// Each search keeps the keys of the blocks it goes further into than their first nodes. Three
// books of some 1,500 blocks of ten each, all of whose titles are looked for, would keep more than
// the bound allows all books together.
TEST(Hierarchy, KeepsTheSearchKeysOfAllBooksWithinOneBound) {
    // The count covers all trees in the process, so the test measures the difference from here.
    const std::size_t keptBefore = Tree::keptBlockKeysOfAll();
    std::vector<std::unique_ptr<Tree>> trees;
    std::vector<std::vector<std::string>> titles;
    for (int book = 0; book < 3; ++book) {
        std::mt19937 random(book);
        const auto randomWord = wordsFrom(random, 7, 26);
        std::set<std::string> words;
        // The set drops repeated words and sorts the rest, so document i has entry point 100 + 10
        // * i and no other shares its title.
        while (words.size() < 14000)
            words.insert(randomWord());
        std::vector<ContentsNode> documents;
        for (const std::string& word : words) {
            documents.push_back(
                document(word, 100 + 10 * static_cast<std::uint32_t>(documents.size())));
        }
        // The three books are in use together and need a file each.
        const std::string path = support::sandboxPath("book" + std::to_string(book) + ".hi");
        support::writeFile(
            path, bookmaker::encodeHierarchy(
                      collection("Book", {bookmaker::groupedSection("Words", documents, 10)}))
                      .value());
        trees.push_back(Tree::loadHierarchy(path));
        ASSERT_TRUE(trees.back());
        titles.emplace_back(words.begin(), words.end());
    }

    // A book's first titles, which a start looks for, are found among the first nodes of their
    // blocks, and keep no keys.
    for (std::size_t book = 0; book < trees.size(); ++book)
        ASSERT_EQ(entryFor(*trees[book], titles[book][3]), 130u);
    EXPECT_EQ(Tree::keptBlockKeysOfAll(), keptBefore);

    std::size_t mostKept = 0;
    for (std::size_t i = 0; i < titles.front().size(); ++i) {
        // The books take turns, so their keys compete for the shared bound. Going through one book
        // after the other would not show whether it holds for all together.
        for (std::size_t book = 0; book < trees.size(); ++book) {
            ASSERT_EQ(entryFor(*trees[book], titles[book][i]), 100 + 10 * i) << titles[book][i];
            mostKept = std::max(mostKept, Tree::keptBlockKeysOfAll() - keptBefore);
        }
    }
    // A search enters a block on each level beyond those kept.
    EXPECT_GT(mostKept, Tree::kMostKeptBlockKeys / 2);
    EXPECT_LE(mostKept, Tree::kMostKeptBlockKeys + HierarchyNode::kMaxLevel);

    trees.clear();
    // A tree that is destroyed must give back its share of the common count, or later books would
    // find the bound used up.
    EXPECT_EQ(Tree::keptBlockKeysOfAll(), keptBefore);
}

// A search by entry point that starts from a node near the answer finds what a search from the
// root finds, in groups in order and out of it, among documents that share an entry point or
// run out of order, and beside groups without children.
TEST(Hierarchy, FindsAnEntryFromANearNodeAsFromTheRoot) {
    std::mt19937 random(11);
    std::uint32_t entry = 100;
    const auto section = [&](const char* title, int count) {
        std::vector<ContentsNode> documents;
        for (int i = 0; i < count; ++i) {
            // Now and then an entry point comes again, or steps back.
            entry += random() % 5 == 0 ? 0 : 1 + random() % 6;
            // About one document in 23 may be stored up to 39 lower than its place demands. The
            // count starts at 100, so this does not fall below zero.
            const std::uint32_t stored = random() % 23 == 0 ? entry - random() % 40 : entry;
            documents.push_back(document(title + std::to_string(i), stored));
        }
        return bookmaker::groupedSection(title, documents, 7, 2);
    };
    ContentsNode words = section("Words", 600);
    // Some groups get a document or an empty group among them, which puts their block out of
    // order.
    for (std::size_t i = 2; i < words.children.size(); i += 5) {
        // The positions are alternately even and odd, so the outer groups get an empty group and a
        // document in turn. Half the current entry point lies far out of order there.
        words.children[i].children.insert(
            words.children[i].children.begin() + 1,
            i % 2 ? document("Lose", entry / 2) : collection("Leer", {}));
    }
    // A document among the groups of a section lies two levels above most of its documents. It
    // comes behind every entry of the groups before it, so that it can be found.
    ContentsNode more = section("More", 150);
    std::uint32_t passed = 0;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(const ContentsNode&)> highest = [&](const ContentsNode& node) {
        passed = std::max(passed, node.entryPoint);
        std::ranges::for_each(node.children, highest);
    };
    // Looks at the two outer groups that will stand before the new document, to learn the highest
    // entry point within them.
    std::for_each(more.children.begin(), more.children.begin() + 2, highest);
    more.children.insert(more.children.begin() + 2, document("Mitten", passed + 1));
    const auto tree =
        load(collection("Book", {collection("Front", {document("Preface", 10)}), words, more,
                                 collection("Tail", {document("Nachwort", entry + 50)})}));
    ASSERT_TRUE(tree && tree->open());

    std::vector<HierarchyNode> nodes;
    const std::function<void(const HierarchyNode&)> visit = [&](const HierarchyNode& node) {
        nodes.push_back(node);
        for (int i = 0; i < Tree::getChildCnt(node); ++i)
            visit(tree->getChild(node, i));
    };
    visit(tree->getRoot());
    // Makes sure that the tree really holds the 750 documents, as the comparisons below would also
    // pass on a nearly empty one.
    ASSERT_GT(nodes.size(), 700u);

    // Entry points around the first document, those of the two single documents, and values below
    // and above everything in the book.
    std::vector<std::uint32_t> wanted = {0, 9, 10, 11, passed + 1, entry + 50, 0x7FFFFFFF};
    for (const HierarchyNode& node : nodes) {
        const std::uint32_t at = tree->getEntrpt(node);
        // For collections these are the negative numbers in unsigned form, so their neighbours are
        // looked for as well.
        wanted.insert(wanted.end(), {at - 1, at, at + 1});
    }
    // Reading on from a node looks for its own entry point from there.
    for (const HierarchyNode& node : nodes) {
        const std::uint32_t at = tree->getEntrpt(node);
        ASSERT_EQ(tree->findNode(at, node), tree->findNode(at))
            << at << " from " << tree->getTitle(node).value_or("?");
    }
    for (std::size_t n = 0; n < nodes.size(); n += 3) {
        // Trying all pairs would take too long. The start shifts with the node, and n % 5 runs
        // through 0, 3, 1, 4, 2, so every wanted value still comes up.
        for (std::size_t w = n % 5; w < wanted.size(); w += 5) {
            ASSERT_EQ(tree->findNode(wanted[w], nodes[n]), tree->findNode(wanted[w]))
                << wanted[w] << " near " << tree->getTitle(nodes[n]).value_or("?");
        }
    }
    tree->close();

    // An update gives entry 400 the entry point of the document after it, which the search from
    // the root then finds first.
    const auto updated = load(
        collection("Book", {collection("Group", {document("Vier", 400), document("Fuenf", 450)})}));
    ASSERT_TRUE(updated && updated->open());
    Updates updates;
    updated->setUpdateInfo(&updates);
    const HierarchyNode group = updated->getChild(updated->getRoot(), 0);
    // Both documents now answer to 450. Starting at the second, the search must still give the
    // first, as one from the root does.
    EXPECT_EQ(updated->findNode(450, updated->getChild(group, 1)), updated->getChild(group, 0));
    // The update is declared after the tree and is destroyed before it, so the tree must let go of
    // it first.
    updated->setUpdateInfo(nullptr);
    updated->close();
}

/// Every operation, for the sanitizers to watch.
void exercise(const Tree& tree) {
    // Existing, missing and negative entry points. Where nothing is found, the calls below get an
    // empty node, which they have to accept.
    for (const std::uint32_t entry : {0, 10, 200, 250, 500, 9999, -10004, -10009}) {
        const HierarchyNode node = tree.findNode(entry);
        tree.getTitle(tree.traverseInSameLevel(node));
        tree.getTitle(tree.getParent(node));
        for (int position = Tree::kExact; position <= Tree::kExactCompressed; ++position) {
            tree.getTitle(tree.findDocumentNode(entry, static_cast<Tree::FindPosition>(position)));
        }
    }
    for (const char* text : {"", "BE", "ZZ"}) {
        entryFor(tree, text);
    }
}

// Reading steps through a block's documents, each found again from the one before. Where a
// group's stored end lies before its last documents, the search from the root does not find them,
// and neither does the search from near them, however often it has passed the group.
TEST(Hierarchy, FindsFromANearNodeNothingThatTheRootDoesNotLeadTo) {
    std::string bytes =
        bookmaker::encodeHierarchy(
            collection(
                "Book",
                {collection("Words",
                            {collection("A - C", {document("A", 100), document("B", 200),
                                                  document("C", 300)}),
                             collection("D - E", {document("D", 400), document("E", 500)})})}))
            .value();
    // The group's upper end 300 is stored as its complement, -301. It is replaced with that of
    // 200, so the group seems to end before its last document.
    const std::string stored = u32(0u - 301);
    // The bytes must occur once, or the replacement could hit something other than the group's
    // end.
    ASSERT_EQ(bytes.find(stored), bytes.rfind(stored));
    bytes.replace(bytes.find(stored), stored.size(), u32(0u - 201));
    const auto tree = load(bytes);
    ASSERT_TRUE(tree && tree->open());

    const HierarchyNode group = tree->getChild(tree->getChild(tree->getRoot(), 0), 0);
    // The second round runs after the searches have passed the group, when something remembered
    // from the first could mislead them.
    for (int round = 0; round < 2; ++round) {
        for (HierarchyNode node = tree->getChild(group, 0); node; node = tree->getNext(node)) {
            const std::uint32_t at = tree->getEntrpt(node);
            EXPECT_EQ(tree->findNode(at, node), tree->findNode(at)) << at;
        }
    }
    EXPECT_FALSE(tree->findNode(300));
    tree->close();
}

TEST(Hierarchy, SurvivesCutsAndFlippedBits) {
    // Version 2 has blocks without a length in front, version 6 blocks with one, so the reader's
    // limits are tested both ways.
    for (const int version : {2, 6}) {
        const std::string sound =
            bookmaker::encodeHierarchy(smallBook(), {.version = version}).value();
        // Starts behind the magic text, since damage there would just make the load refuse the
        // file.
        for (std::size_t at = sizeof HierarchyHeader::kMagic; at < sound.size(); ++at) {
            if (const auto tree = load(sound.substr(0, at))) {
                exercise(*tree);
                // The writer puts Birne's title last, so any cut takes at least its end away. It
                // must not come back whole from bytes that are not there.
                EXPECT_NE(tree->getTitle(tree->findNode(500)), "Birne");
            }
            for (const int bit : {0x01, 0x04, 0x20, 0x80}) {
                std::string flipped = sound;
                flipped[at] ^= bit;
                if (const auto tree = load(flipped)) exercise(*tree);
            }
        }
    }
}

TEST(Hierarchy, StopsWhereChildrenPointUpward) {
    // 255 collections, each of which has all of them as its children.
    std::string bytes =
        bookmaker::encodeHierarchy(collection("", std::vector(255, collection("A - Z", {}))))
            .value();
    const std::uint32_t rootBlock = HierarchyHeader::parse(bytes)->rootChildrenOffset;
    for (int node = 0; node < 255; ++node) {
        // Three bytes, the block's length and its count, come before the nodes, which take nine
        // each: the offset with the collection bit, the child count of 255, and the upper end 999
        // as its complement. The offset is that of this same block.
        bytes.replace(rootBlock + 3 + 9 * node, 9, u32(rootBlock << 1 | 1) + '\xFF' + u32(-1000));
    }
    const auto tree = load(bytes);
    EXPECT_EQ(tree->getLevel(tree->startTraverse(5)), 5);
    // The depth must be bounded by the level, because following the offsets alone would go round
    // for ever.
    EXPECT_FALSE(tree->getChild(tree->startTraverse(5), 0));
    // 10 lies below the upper end 999, so the search is drawn down into each level and has to give
    // up at the last.
    EXPECT_FALSE(tree->findNode(10));
    exercise(*tree);
}

TEST(HierarchyWriter, RefusesWhatTheFormatCannotHold) {
    const auto fits = [](ContentsNode node, int version) {
        return bookmaker::encodeHierarchy(collection("Book", {node}), {.version = version})
            .has_value();
    };
    // A node's child count has one byte, which ends at 255.
    EXPECT_FALSE(fits(collection("Wide", std::vector(256, document("A", 4))), 6));
    EXPECT_FALSE(fits(bookmaker::groupedSection("Deep", {document("A", 4)}, 2, 4), 6));
    // A byte this low at the start of a title would be read as the number of letters taken from
    // the title before.
    EXPECT_FALSE(fits(document("\tA", 4), 6));
    // Up to version 5 the entry point shares its 32 bits with five others, which leaves 27, so 1
    // << 27 is the first value too large. Version 6 gives up a single bit and can hold it.
    EXPECT_FALSE(fits(document("A", 1 << 27), 5));
    EXPECT_TRUE(fits(document("A", 1 << 27), 6));
}

}  // namespace
