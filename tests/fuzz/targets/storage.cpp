// The file formats, each through its own reader.

#include <algorithm>
#include <array>

#include "bookmaker/hierarchywriter.h"
#include "bookmaker/indexwriter.h"
#include "fuzz/target.h"
#include "storage/compression/pagecodec.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/index/createindex.h"
#include "storage/index/keyedfile.h"
#include "storage/paged/cfile.h"
#include "support/sandbox.h"

namespace fuzz {
namespace {

using support::sandboxPath;
using support::writeFile;

/// The pages of a paged file, and their table.
class PagesTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds;
        for (const std::string name : {"lex", "lex_cap", "wbfremd"})
            seeds.push_back(joined(sampleFile(name + ".bof"), sampleFile(name + ".idx")));
        // The shortest page and a full one. They are seeded without a table, for the round trip in
        // `compressAndInflate`.
        for (const std::string& page : {std::string("a"), std::string(kPageSize, 'x')})
            seeds.push_back(deflatePage(page));
        return seeds;
    }

    void run(std::string_view input) override {
        const auto [pages, table] = halvesOf(input);
        // The input need not be a compressed page, so only the upper bound is asked for. The
        // comparison is signed: a negative result passes instead of turning into a huge number.
        require(inflatePage(pages, page_) <= int{kPageSize}, "a page has its size at most");
        // Without a table the bytes are plain content. They are cut to one page because `page_`
        // has no room for more.
        if (table.empty()) return compressAndInflate(pages.substr(0, kPageSize));

        writeFile(sandboxPath("text.bof"), pages);
        writeFile(sandboxPath("text.idx"), table);
        read();
        // Appending comes last, since it changes the files that `read` is to see as they came in.
        if (CFilePtr file = cfopen(sandboxPath("text"), "a")) cfwrite("more", 1, 4, file.get());
    }

private:
    void compressAndInflate(std::string_view bytes) {
        // `size` must be tested before it becomes the length of the view, where a negative number
        // would turn into a huge one.
        const int size = inflatePage(deflatePage(bytes), page_);
        require(size >= 0 && std::string_view(reinterpret_cast<char*>(page_.data()), size) == bytes,
                "a page inflates to what was compressed");
    }

    void read() {
        const CFilePtr file = cfopen(sandboxPath("text"), "r");
        if (!file) return;
        const std::int64_t length = cflength(file.get());
        // Start, last byte and middle: 0, 9 and 5 for a length of 10. An empty file gives -1 as
        // the second offset, which is skipped if the seek refuses it.
        for (const std::int64_t offset : {std::int64_t{0}, length - 1, length / 2}) {
            if (cfseek(file.get(), offset, SEEK_SET) != 0) continue;
            const std::int64_t count = cfread(page_.data(), 1, kPageSize, file.get());
            // From the last byte on exactly one byte is due, from the start a whole page or the
            // whole file if that is shorter. Anything else has to be flagged as an error.
            require(
                cferror(file.get()) || count == std::min<std::int64_t>(kPageSize, length - offset),
                "a short read is an error");
        }
    }

    std::array<unsigned char, kPageSize> page_;
};

/// A keyed index, which is read, merged and, as that of a restored user book would be, changed.
class IndexTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        return {sampleFile("wbfremd.ka"),      sampleFile("wbfremd.ki"), sampleFile("wbfremd.fa"),
                sampleFile("wbfremd_med.fsi"), withChains(kPlainIndex),  withChains(kNumberedIndex),
                withChains(kWordPositionIndex)};
    }

    void run(std::string_view input) override {
        writeFile(path_, input);
        keyed_file file;
        // Reading is only the fallback for an index that cannot be opened for writing; the run
        // gives up when both fail.
        if (file.openforWrite(path_) != 0 && file.openForRead(path_) != 0) return;
        walk(file);
        // Inputs of odd length are also merged with themselves, so that each key of one source
        // meets its equal in the other.
        if (input.size() % 2 != 0) CreateIndex::mergeIndexes(path_, path_, sandboxPath("merged"));
        change(file);
        // A second walk goes over what `change` has left behind.
        walk(file);
    }

private:
    // In the indexes from `withChains`, `KEY1` has the long chain and `KEY7` does not occur, while
    // `A` and `M` lie on either side of all their keys.
    static constexpr const char* kKeys[] = {"", "A", "KEY1", "KEY7", "M", "\xFF"};

    static std::string withChains(KeyedFileType type) {
        bookmaker::IndexWriter writer(type);
        // The 100 odd values all go to `KEY1`, which makes one long chain. The 99 even ones spread
        // over `KEY0`, `KEY2` to `KEY38` with four or five records each: 2, 42, 82, 122 and 162
        // share `KEY2`.
        for (std::uint32_t value = 1; value < 200; ++value) {
            writer.add("KEY" + std::to_string(value % 2 ? 1 : value % 40),
                       {.flags = 16, .value = value * 50, .extra = value % 7});
        }
        return writer.bytes().value();
    }

    static void walk(keyed_file& file) {
        for (file.reset(); file.actState == keyed_file::kPositioned;) {
            if (file.get(true, SEARCH_NEXT) != 0) break;
        }
        for (const char* key : kKeys) {
            // After a hit the walk steps on from the place found. For `SEARCH_GE` the second step
            // turns round, for the others it goes on backwards. The results do not matter, as a
            // damaged index may refuse any step.
            for (const SearchTypes type : {SEARCH_EQUAL, SEARCH_GE, SEARCH_NEXT, SEARCH_BACK}) {
                if (file.find(key, type) != 0) continue;
                file.eof();
                file.get(true, SEARCH_BACK);
                file.get(false, type == SEARCH_GE ? SEARCH_NEXT : SEARCH_BACK);
            }
        }
    }

    // `record.value` runs from 1 to 6 and its parity sets the last argument of `put`, so `A`,
    // `KEY7` and `\xFF` get true.
    static void change(keyed_file& file) {
        S_key_data record{.flags = 16};
        for (const std::string key : kKeys) {
            ++record.value;
            file.put(key, &record, record.value % 2 == 0);
            // More than 300 bytes of key, which the index may refuse; the result is ignored.
            file.put(key + std::string(300, 'L'), &record, false);
            // The removed entry is the key itself or the next greater one. Without a hit there is
            // no position to remove from.
            if (file.find(key, SEARCH_GE) == 0) file.remove();
        }
    }

    const std::string path_ = sandboxPath("index.ki");
};

/// A book's table of contents.
class HierarchyTarget : public Target {
public:
    std::vector<std::string> seeds() override {
        std::vector<std::string> seeds{sampleFile("lex.hic"), sampleFile("wbfremd.hic")};
        std::vector<bookmaker::ContentsNode> documents;
        // Sixteen documents with entry points from 650 for `A` to 800 for `P`, ten apart.
        for (char letter = 'A'; letter <= 'P'; ++letter)
            documents.push_back(bookmaker::ContentsNode::document({letter, 'a'}, letter * 10));
        const auto root = bookmaker::ContentsNode::collection(
            "Buch", {bookmaker::groupedSection("Teil", documents, 3)});
        for (int version = 1; version <= 6; ++version) {
            // Versions that the encoder does not write give no seed.
            if (const auto bytes = bookmaker::encodeHierarchy(root, {.version = version}))
                seeds.push_back(*bytes);
        }
        return seeds;
    }

    void run(std::string_view input) override {
        writeFile(sandboxPath("book.hic"), input);
        const auto tree = Tree::loadHierarchy(sandboxPath("book.hic"));
        if (!tree || !tree->open()) return;

        int budget = kNodesVisited;
        visit(*tree, tree->getRoot(), budget);
        for (const char* title : {"", "DA", "M", "ZZ"})
            tree->findDocumentNode(title, {}, Tree::kMainSection);
        for (int level = 0; level <= HierarchyNode::kMaxLevel; ++level)
            tree->traverseInSameLevel(tree->startTraverse(level));
    }

private:
    using Tree = C_KelvoBaseHierarchy;

    static constexpr int kNodesVisited = 30;

    // Goes to the middle child and to the next sibling. Links in a damaged tree may form a circle,
    // so `budget` is passed by reference and shared by all branches: after 30 nodes each further
    // call returns at once.
    static void visit(const Tree& tree, const HierarchyNode& node, int& budget) {
        if (!node || --budget < 0) return;
        tree.getTitle(node);
        tree.getFlags(node);
        tree.getParent(node);
        tree.getPrev(node);
        tree.traverseInSameLevel(node);

        std::uint32_t entryPoint = tree.getEntrpt(node);
        tree.findNode(entryPoint);
        tree.findCollection(entryPoint);
        // The parity of the budget decides between the node's own entry point and the one after
        // it. The root, visited with 29 left, asks for the latter.
        for (const auto position :
             {Tree::kExact, Tree::kNext, Tree::kPrevious, Tree::kExactOrPrevious})
            tree.findDocumentNode(entryPoint + budget % 2, position);
        tree.getPhysicalEntrypoint(node, entryPoint);

        visit(tree, tree.getChild(node, Tree::getChildCnt(node) / 2), budget);
        visit(tree, tree.getNext(node), budget);
    }
};

}  // namespace

std::unique_ptr<Target> makePagesTarget() {
    return std::make_unique<PagesTarget>();
}

std::unique_ptr<Target> makeIndexTarget() {
    return std::make_unique<IndexTarget>();
}

std::unique_ptr<Target> makeHierarchyTarget() {
    return std::make_unique<HierarchyTarget>();
}

}  // namespace fuzz
