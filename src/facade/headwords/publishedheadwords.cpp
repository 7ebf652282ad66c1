#include "facade/headwords/publishedheadwords.h"

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <utility>

#include "base/strings/keyhead.h"
#include "bookdb/registry/lexdescription.h"
#include "facade/headwords/booklines.h"
#include "facade/headwords/contentswalk.h"
#include "facade/headwords/spareblocks.h"

namespace {

using Contents = C_KelvoBaseHierarchy;

/// Room for the lines of most books at a keystroke, which reads one and then one more.
constexpr std::size_t kFewestLinesRead = 4;

/// The memory of sources dropped on this thread, kept for the next ones: a list makes a source for
/// each published book at every keystroke and drops them all with it. All blocks are of one size.
/// Under the address sanitizer, a kept block cannot be read, as by a line of its source that
/// stayed behind, until it is taken again.
class SpareSources {
public:
    static void* take(std::size_t size) {
        void* const block = Kept::take();
        if (!block) return ::operator new(size);
        ASAN_UNPOISON_MEMORY_REGION(block, size);
        return block;
    }
    static void give(void* block, std::size_t size) {
        ASAN_POISON_MEMORY_REGION(block, size);
        if (!Kept::keep(block)) {
            ASAN_UNPOISON_MEMORY_REGION(block, size);
            ::operator delete(block);
        }
    }

private:
    using Kept = SpareBlocks<SpareSources, 256>;
};

class PublishedHeadwords final : public HeadwordSource {
public:
    static void* operator new(std::size_t size) { return SpareSources::take(size); }
    static void operator delete(void* block, std::size_t size) { SpareSources::give(block, size); }

    PublishedHeadwords(C_LexDescription& registry, const LexiconSingleFileDescription& book,
                       int hierarchyType, std::string key)
        : registry_(registry),
          bookId_(book.id),
          hierarchyType_(hierarchyType),
          startKey_(std::move(key)) {
        std::optional<ContentsWalk> alone;
        if (const ContentsWalk* walk = walkOf(&book, alone)) {
            if (!locateInTable(*walk)) locate(*walk);
        }
    }

    HeadwordLines readForward(std::size_t count) override {
        return read(after_, tableAfter_, true, count);
    }
    HeadwordLines readBackward(std::size_t count) override {
        return read(before_, tableBefore_, false, count);
    }

    HeadwordLines readFirstMatch() override {
        HeadwordLines lines = readForward(1);
        if (lines.empty() || !lines.front().key.starts_with(startKey_)) return {};
        for (HeadwordLines next; !(next = readForward(1)).empty();) {
            if (next.front().key != lines.front().key) break;
            lines.push_back(std::move(next.front()));
        }
        return lines;
    }

private:
    /// Where reading goes on in one direction. It is kept by entry point, as the book may be loaded
    /// anew in between.
    struct Frontier {
        /// Of the document to read next; 0 at the end.
        std::uint32_t entryPoint = 0;
        std::string lastKey;
        /// That document, found in the contents of this identity.
        std::uint64_t contents = 0;
        HierarchyNode node;
        /// Its line and the key after it, where they were made while looking for the start; they
        /// serve while the entry point still leads to that document.
        std::optional<std::pair<std::optional<HeadwordLine>, std::string>> made;
        /// Reading begins at the document before that one, which is looked for only then: most
        /// lists are never read backward.
        bool beginsBefore = false;

        void standAt(const ContentsWalk& walk, const HierarchyNode& next) {
            entryPoint = next ? walk.entryPointOf(next) : 0;
            contents = walk.contents().identity();
            node = next;
        }
    };

    /// Where reading goes on in one direction in the book's table of lines.
    struct TableFrontier {
        BookLines::Place place;
        std::string_view lastKey;
        std::uint64_t lastHead = 0;
        bool beginsBefore = false;
    };

    /// The same as `locate`, from the book's table of lines; false where that cannot tell. Its
    /// answer is looked at only at the first read, so that the books of a list search one after
    /// the other while the answers are fetched.
    bool locateInTable(const ContentsWalk& walk) {
        table_ = BookLines::of(walk);
        if (!table_) return false;
        const std::optional<BookLines::Place> start = table_->find(walk, startKey_);
        if (!start) return false;
        isInTable_ = true;
        if (!*start) return true;
        // Told at the first read, once all books have been asked to search.
        pendingStart_ = *start;
        BookLines::prefetch(*start);
        return true;
    }

    /// Where reading begins in each direction from the search's answer in the table; false where
    /// the table cannot tell. Without a walk, as where the table no longer serves, it tells from
    /// what the table held, which the walk gave when the source was made; the walk then reads on
    /// from there.
    bool settleStart(const ContentsWalk* walk) {
        const BookLines::Place start = std::exchange(pendingStart_, BookLines::Place{});
        const BookLines::Document& document = BookLines::at(start);
        const bool hasKey =
            document.kind == BookLines::Kind::kKeyOnly || document.kind == BookLines::Kind::kListed;
        // Told by the heads where they differ, so that the key's characters are read only where
        // they tie.
        const std::uint64_t head = hasKey ? document.keyHead : 0;
        const std::uint64_t startHead = keyHead(startKey_);
        bool endsBelowKey = head != startHead
                                ? head < startHead
                                : (hasKey ? BookLines::keyOf(start) : std::string_view()) <
                                      std::string_view(startKey_).substr(0, kMaxTitleLength);
        if (endsBelowKey && !walk) {
            endsBelowKey = BookLines::entryPointAt(BookLines::next(start, true), true) == 0;
        } else if (endsBelowKey) {
            const std::optional<BookLines::Place> next =
                table_->settle(*walk, BookLines::next(start, true), true);
            if (!next) return false;
            endsBelowKey = !*next;
        }
        (endsBelowKey ? tableBefore_ : tableAfter_).place = start;
        if (endsBelowKey) return true;
        tableBefore_.place = start;
        tableBefore_.beginsBefore = true;
        return true;
    }

    void locate(const ContentsWalk& walk) {
        const HierarchyNode start = walk.find(startKey_);
        if (!start) return;

        std::string key;
        std::optional<HeadwordLine> line;
        if (const auto listed = walk.listedOf(start, key)) line = walk.lineOf(key, *listed, texts_);
        const bool endsBelowKey =
            key < std::string_view(startKey_).substr(0, kMaxTitleLength) && !walk.step(start, true);
        Frontier& startsAt = endsBelowKey ? before_ : after_;
        startsAt.standAt(walk, start);
        startsAt.made.emplace(std::move(line), std::move(key));
        if (endsBelowKey) return;
        before_.standAt(walk, start);
        before_.beginsBefore = true;
    }

    /// The walk of this read, in `book` where that is found already. While the books stay as they
    /// are it is kept for the next reads, else it is made in `alone`, which it must not outlive.
    const ContentsWalk* walkOf(const LexiconSingleFileDescription* book,
                               std::optional<ContentsWalk>& alone) {
        const std::uint64_t steady = SteadyBooks::current();
        if (steady != 0 && steadyWalk_ && steadyFor_ == steady) return &*steadyWalk_;
        // Kept from books that may have changed since, which it must not touch.
        steadyWalk_.reset();
        steadyFor_ = steady;
        std::optional<ContentsWalk>& walk = steady != 0 ? steadyWalk_ : alone;
        startWalk(walk, book ? book : registry_.findBook(bookId_), hierarchyType_, steady != 0);
        return walk ? &*walk : nullptr;
    }

    HeadwordLines read(Frontier& frontier, TableFrontier& inTable, bool forward,
                       std::size_t count) {
        std::optional<ContentsWalk> alone;
        const ContentsWalk* walk = nullptr;
        if (pendingStart_) {
            walk = walkOf(nullptr, alone);
            if (!walk) return {};
            // A table that no longer serves tells where the walk reads on below.
            if (!settleStart(table_->serves(*walk) ? walk : nullptr)) {
                isInTable_ = false;
                locate(*walk);
            }
        }
        if (isInTable_ && !inTable.place) return {};
        if (!isInTable_ && frontier.entryPoint == 0) return {};
        if (!walk) walk = walkOf(nullptr, alone);
        if (!walk) return {};
        HeadwordLines lines = SpareLines::take();
        // The list keeps these as they are and adds the book's next lines in the room left.
        lines.reserve(std::max(count, kFewestLinesRead));
        if (isInTable_) {
            // Where the table gives up on the way, the walk reads on from where it stopped.
            if (table_->serves(*walk) && readTable(*walk, inTable, forward, count, lines))
                return lines;
            leaveTable();
        }

        // Found again by entry point: where two documents share one, or the entry points run out
        // of order, it may be another document than the one where reading stopped.
        const bool isSameContents = frontier.contents == walk->contents().identity();
        HierarchyNode node = walk->contents().findNode(
            frontier.entryPoint, isSameContents ? frontier.node : HierarchyNode{});
        if (!isSameContents || node != frontier.node) frontier.made.reset();
        if (std::exchange(frontier.beginsBefore, false) && node) node = documentBefore(*walk, node);
        for (; node && lines.size() < count; node = walk->step(node, forward)) {
            if (frontier.made) {
                if (frontier.made->first) lines.push_back(std::move(*frontier.made->first));
                frontier.lastKey = std::move(frontier.made->second);
                frontier.made.reset();
            } else if (const auto listed = walk->listedOf(node, frontier.lastKey)) {
                lines.push_back(walk->lineOf(frontier.lastKey, *listed, texts_));
            }
        }
        frontier.standAt(*walk, node);
        return lines;
    }

    /// Adds the lines read to `lines`. False where the table gives up on the way: the frontier
    /// then stands where reading goes on, behind the lines read.
    bool readTable(const ContentsWalk& walk, TableFrontier& frontier, bool forward,
                   std::size_t count, HeadwordLines& lines) {
        using Kind = BookLines::Kind;
        if (std::exchange(frontier.beginsBefore, false))
            frontier.place = BookLines::next(frontier.place, false);
        while (frontier.place && lines.size() < count) {
            const std::optional<BookLines::Place> place =
                table_->settle(walk, frontier.place, forward);
            if (!place) return false;
            frontier.place = *place;
            if (!*place) break;
            const BookLines::Document& document = BookLines::at(*place);
            if (document.kind == Kind::kKeyOnly || document.kind == Kind::kListed) {
                frontier.lastKey = BookLines::keyOf(*place);
                frontier.lastHead = document.keyHead;
            }
            if (document.kind == Kind::kListed ||
                (document.kind == Kind::kUnderKeyBefore && !frontier.lastKey.empty())) {
                // Its texts are the table's, which this source holds.
                lines.push_back({frontier.lastKey, bookId_, document.entryPoint, document.type,
                                 BookLines::titleOf(*place), frontier.lastHead});
            }
            frontier.place = BookLines::next(*place, forward);
        }
        return true;
    }

    /// Hands reading on to the walk, from where the table stands in each direction.
    void leaveTable() {
        isInTable_ = false;
        const auto handOn = [this](const TableFrontier& from, Frontier& to, bool forward) {
            to = Frontier{};
            to.entryPoint = BookLines::entryPointAt(from.place, forward);
            to.lastKey = std::string(from.lastKey);
            to.contents = table_->identity();
            to.beginsBefore = from.beginsBefore;
        };
        handOn(tableAfter_, after_, true);
        handOn(tableBefore_, before_, false);
    }

    /// The document before `node`, found again by its entry point as reading on from it finds it:
    /// where an earlier document shares the entry point, that one.
    static HierarchyNode documentBefore(const ContentsWalk& walk, const HierarchyNode& node) {
        const HierarchyNode previous = walk.step(node, false);
        return previous ? walk.contents().findNode(walk.entryPointOf(previous), previous)
                        : previous;
    }

    C_LexDescription& registry_;
    int bookId_;
    int hierarchyType_;
    std::string startKey_;
    Frontier before_;
    Frontier after_;
    /// The book's table of lines, which reading uses while `isInTable_`. The lines read from it
    /// point into it.
    std::shared_ptr<BookLines> table_;
    bool isInTable_ = false;
    /// The search's answer in the table, until the first read tells from it where reading begins.
    BookLines::Place pendingStart_;
    TableFrontier tableBefore_;
    TableFrontier tableAfter_;
    /// A walk that holds no table of contents open, and serves while the same books stay steady.
    std::optional<ContentsWalk> steadyWalk_;
    std::uint64_t steadyFor_ = 0;
    LineTexts texts_;
};

}  // namespace

std::unique_ptr<HeadwordSource> openPublishedHeadwords(C_LexDescription& registry,
                                                       const LexiconSingleFileDescription& book,
                                                       int hierarchyType, std::string key) {
    return std::make_unique<PublishedHeadwords>(registry, book, hierarchyType, std::move(key));
}

std::optional<KeptHeadwordLine> publishedHeadwordAt(C_LexDescription& registry, int bookId,
                                                    int hierarchyType, std::uint32_t entryPoint) {
    std::optional<ContentsWalk> walk;
    startWalk(walk, registry.findBook(bookId), hierarchyType, false);
    if (!walk) return std::nullopt;

    std::string key;
    HierarchyNode node = walk->contents().findNode(entryPoint);
    if (!node) node = walk->contents().findDocumentNode(entryPoint, Contents::kExactCompressed);
    for (; node && !Contents::isCollection(node); node = walk->step(node, true)) {
        if (const auto listed = walk->listedOf(node, key)) {
            LineTexts texts;
            return KeptHeadwordLine(walk->lineOf(key, *listed, texts));
        }
    }
    return std::nullopt;
}
