#include "facade/headwords/publishedheadwords.h"

#include <algorithm>
#include <utility>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/registry/lexdescription.h"
#include "facade/forbiddenentrypoints.h"
#include "facade/headwords/headwordtitles.h"
#include "facade/headwords/incsearchresults.h"

namespace {

using Contents = C_KelvoBaseHierarchy;

constexpr std::size_t kMaxTitleLength = 100;

/// Room for the lines of most books at a keystroke, which reads one and then one more.
constexpr std::size_t kFewestLinesRead = 4;

/// Added to the data type of a listed object or sound.
constexpr int kAliasBit = 4;

/// Kinds of nodes that only the multimedia encyclopaedias have.
constexpr int kMultimediaNodes[] = {176, 192};

std::uint8_t lineTypeOf(int flags) {
    if (flags == kSoundData || flags == kUserObjectData || flags == kObjectData) {
        return flags | kAliasBit;
    }
    const bool isMultimedia = std::ranges::count(kMultimediaNodes, flags) > 0;
    return isMultimedia && databaseFactory()->supportQR7MXDatabaseFeatures() ? flags : kTextData;
}

/// One stretch of reading in a book's table of contents, which is open meanwhile.
class ContentsWalk {
public:
    /// Opens the table of contents for its own time, unless `isOpen`.
    ContentsWalk(const LexiconSingleFileDescription& book, int hierarchyType, bool isOpen)
        : book_(book),
          contents_(*book.hierarchy),
          hierarchyType_(hierarchyType),
          hasMultimedia_(databaseFactory()->supportQR7MXDatabaseFeatures()),
          hasCityTours_(databaseFactory()->supportStadtrundgaenge()),
          hasInteractivities_(databaseFactory()->supportInteraktivitaetenAndPanoramen()),
          hidesNoTitle_(hasCityTours_ && hasInteractivities_) {
        if (!isOpen) open_.emplace(*book.hierarchy);
    }

    const Contents& contents() const { return contents_; }
    std::uint32_t entryPointOf(const HierarchyNode& node) const {
        return contents_.getVirtualEntrpt(node);
    }

    /// The first document that is not below the key or, when there is none, the last one. The
    /// title search may end at a document that the edition hides, and its line is judged as any.
    HierarchyNode find(std::string_view key) const {
        for (const std::string_view wanted : {key, std::string_view("ZZZZZZZZZZ")}) {
            if (auto node = findHeadword(contents_, book_.id, hierarchyType_, wanted)) return node;
        }
        if (isWordList() || book_.mainSize == 0) return {};
        return contents_.findDocumentNode(offset() + book_.mainStart + book_.mainSize - 1,
                                          Contents::kExactOrPrevious);
    }

    /// The neighbouring document; null at the list's end.
    HierarchyNode step(const HierarchyNode& from, bool forward) const {
        const std::uint32_t current = entryPointOf(from);
        HierarchyNode node;
        // An update's documents have no siblings, and lie between those of the file.
        if (!contents_.updateInfo()) {
            node = forward ? contents_.getNext(from) : contents_.getPrev(from);
        }
        if (!node || Contents::isCollection(node)) {
            node = contents_.findDocumentNode(current,
                                              forward ? Contents::kNext : Contents::kPrevious);
        }
        if (!node) return {};

        const std::uint32_t reached = entryPointOf(node);
        const bool hasMoved = forward ? reached > current : reached < current;
        return hasMoved && reached > contents_.additionLimit() && entrptInValidRange(reached)
                   ? node
                   : HierarchyNode{};
    }

    /// What a listed document's line holds besides its key. The title is valid until the next
    /// block is read.
    struct Listed {
        std::uint32_t entryPoint;
        std::uint8_t type;
        std::string_view title;
    };

    /// Nothing for a document that is not listed. `key` is that of the line before, which stands
    /// in for an unreadable title, and becomes this one's.
    std::optional<Listed> listedOf(const HierarchyNode& node, std::string& key) const {
        const int flags = contents_.getInternalFlags(node);
        if (flags == kNodeDeleted || flags == kNodeUnlisted) return std::nullopt;
        // Read once here, it serves the edition's check and, for most documents, the line.
        std::optional<std::string_view> title;
        if (!hidesNoTitle_) {
            title = contents_.titleView(node);
            if (Contents::isForbiddenTitle(title.value_or(""), hasCityTours_, hasInteractivities_))
                return std::nullopt;
        }
        if (hasMultimedia_ && ForbiddenEntrypoints::isForbiddenEntryPoint(entryPointOf(node)))
            return std::nullopt;

        const bool isContinuation = flags == kNodeContinuation;
        const HierarchyNode owner = isContinuation ? titleOwner(node) : node;
        if (isContinuation || hidesNoTitle_) title = contents_.titleView(owner);
        if (title) {
            key = contents_.listKey(owner, *title,
                                    [this](std::string_view text) { return keyOf(text); });
        }
        if (key.empty() || !belongsToList(node)) return std::nullopt;

        // A continuation is shown under its own title. In an updated book the entry may be found
        // elsewhere than in the node read here, so its object reads the title.
        std::string_view shown;
        if (!contents_.updateInfo()) {
            if (isContinuation) title = contents_.titleView(node);
            shown = title.value_or("");
        }
        return Listed{entryPointOf(node), lineTypeOf(flags), shown};
    }

    /// The line of a listed document, under `key`.
    void addLine(HeadwordLines& lines, const std::string& key, const Listed& listed) const {
        lines.emplace_back(key, book_.id, listed.entryPoint, listed.type,
                           std::string(listed.title));
    }

    /// The same as a line of its own, where the document is listed.
    std::optional<HeadwordLine> lineOf(const HierarchyNode& node, std::string& key) const {
        std::optional<HeadwordLine> line;
        if (const std::optional<Listed> listed = listedOf(node, key)) {
            line.emplace(key, book_.id, listed->entryPoint, listed->type,
                         std::string(listed->title));
        }
        return line;
    }

private:
    bool isWordList() const {
        return hasMultimedia_ && hierarchyType_ != IncSearchResults::kHeadwords;
    }
    std::uint32_t offset() const { return contents_.isTesmar3() ? Contents::tesmar3Offset() : 0; }

    bool entrptInValidRange(std::uint32_t entryPoint) const {
        const std::uint32_t plain = entryPoint - offset();
        return isWordList() ||
               (plain >= book_.mainStart && plain - book_.mainStart < book_.mainSize);
    }

    bool belongsToList(const HierarchyNode& node) const {
        if (contents_.isTesmar3() || isWordList()) return true;
        return book_.isInMainRange(entryPointOf(node)) && (!hasMultimedia_ || isEnabled(node));
    }

    bool isEnabled(const HierarchyNode& node) const {
        constexpr std::uint32_t kUnknown = -1;
        std::uint32_t physical = kUnknown;
        const int kind = contents_.getPhysicalEntrypoint(node, physical);
        if (physical == kUnknown) return true;
        return databaseFactory()->isEnabledPhysicalEntrypoint(book_.id, physical, kind) &&
               (kind <= 0 || databaseFactory()->isEntryPointInValidRange(physical));
    }

    /// The entry that a continuation goes on with, else the continuation itself.
    HierarchyNode titleOwner(const HierarchyNode& continuation) const {
        HierarchyNode node = continuation;
        while (contents_.getInternalFlags(node) == kNodeContinuation) {
            const std::uint32_t passed = entryPointOf(node);
            node = contents_.findDocumentNode(passed, Contents::kPrevious);
            if (!node || entryPointOf(node) >= passed) return continuation;
        }
        return node;
    }

    std::string keyOf(std::string_view title) const {
        return normalizeTitle(
            contents_,
            headwordOfTitle(contents_, book_.id, std::string(title.substr(0, kMaxTitleLength))),
            kNormIndexKey, kMaxTitleLength);
    }

    const LexiconSingleFileDescription& book_;
    const Contents& contents_;
    std::optional<OpenHierarchy> open_;
    int hierarchyType_;
    bool hasMultimedia_;
    bool hasCityTours_;
    bool hasInteractivities_;
    bool hidesNoTitle_;
};

/// A walk in `book`, where it has a table of contents and takes part; else none.
void startWalk(std::optional<ContentsWalk>& walk, const LexiconSingleFileDescription* book,
               int hierarchyType, bool isOpen) {
    walk.reset();
    if (book && book->hierarchy && !book->isRemoved()) walk.emplace(*book, hierarchyType, isOpen);
}

/// The memory of sources dropped on this thread, kept for the next ones: a list makes a source for
/// each published book at every keystroke and drops them all with it. All blocks are of one size.
class SpareBlocks {
public:
    static void* take(std::size_t size) {
        return !isGone_ && count_ > 0 ? kept().blocks[--count_] : ::operator new(size);
    }
    static void give(void* block) {
        if (isGone_ || count_ == kMostKept) return ::operator delete(block);
        kept().blocks[count_++] = block;
    }

private:
    static constexpr std::size_t kMostKept = 256;

    struct Kept {
        Kept() = default;
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        ~Kept() {
            for (; count_ > 0; --count_)
                ::operator delete(blocks[count_ - 1]);
            isGone_ = true;
        }
        void* blocks[kMostKept];
    };
    static Kept& kept() {
        thread_local Kept blocks;
        return blocks;
    }

    // Plain values, which outlive the blocks at the thread's end: a source dropped after them
    // goes back to the heap.
    static inline thread_local std::size_t count_ = 0;
    static inline thread_local bool isGone_ = false;
};

class PublishedHeadwords final : public HeadwordSource {
public:
    static void* operator new(std::size_t size) { return SpareBlocks::take(size); }
    static void operator delete(void* block) { SpareBlocks::give(block); }

    PublishedHeadwords(C_LexDescription& registry, const LexiconSingleFileDescription& book,
                       int hierarchyType, std::string key)
        : registry_(registry),
          bookId_(book.id),
          hierarchyType_(hierarchyType),
          startKey_(std::move(key)) {
        std::optional<ContentsWalk> alone;
        if (const ContentsWalk* walk = walkOf(&book, alone)) locate(*walk);
    }

    HeadwordLines readForward(std::size_t count) override { return read(after_, true, count); }
    HeadwordLines readBackward(std::size_t count) override { return read(before_, false, count); }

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

    void locate(const ContentsWalk& walk) {
        const HierarchyNode start = walk.find(startKey_);
        if (!start) return;

        std::string key;
        std::optional<HeadwordLine> line = walk.lineOf(start, key);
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

    HeadwordLines read(Frontier& frontier, bool forward, std::size_t count) {
        if (frontier.entryPoint == 0) return {};
        std::optional<ContentsWalk> alone;
        const ContentsWalk* walk = walkOf(nullptr, alone);
        if (!walk) return {};

        // Found again by entry point: where two documents share one, or the entry points run out
        // of order, it may be another document than the one where reading stopped.
        const bool isSameContents = frontier.contents == walk->contents().identity();
        HierarchyNode node = walk->contents().findNode(
            frontier.entryPoint, isSameContents ? frontier.node : HierarchyNode{});
        if (!isSameContents || node != frontier.node) frontier.made.reset();
        if (std::exchange(frontier.beginsBefore, false) && node) node = documentBefore(*walk, node);
        HeadwordLines lines = SpareLines::take();
        // The list keeps these as they are and adds the book's next lines in the room left.
        lines.reserve(std::max(count, kFewestLinesRead));
        for (; node && lines.size() < count; node = walk->step(node, forward)) {
            if (frontier.made) {
                if (frontier.made->first) lines.push_back(std::move(*frontier.made->first));
                frontier.lastKey = std::move(frontier.made->second);
                frontier.made.reset();
            } else if (const auto listed = walk->listedOf(node, frontier.lastKey)) {
                walk->addLine(lines, frontier.lastKey, *listed);
            }
        }
        frontier.standAt(*walk, node);
        return lines;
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
    /// A walk that holds no table of contents open, and serves while the same books stay steady.
    std::optional<ContentsWalk> steadyWalk_;
    std::uint64_t steadyFor_ = 0;
};

}  // namespace

std::unique_ptr<HeadwordSource> openPublishedHeadwords(C_LexDescription& registry,
                                                       const LexiconSingleFileDescription& book,
                                                       int hierarchyType, std::string key) {
    return std::make_unique<PublishedHeadwords>(registry, book, hierarchyType, std::move(key));
}

std::optional<HeadwordLine> publishedHeadwordAt(C_LexDescription& registry, int bookId,
                                                int hierarchyType, std::uint32_t entryPoint) {
    std::optional<ContentsWalk> walk;
    startWalk(walk, registry.findBook(bookId), hierarchyType, false);
    if (!walk) return std::nullopt;

    std::string key;
    HierarchyNode node = walk->contents().findNode(entryPoint);
    if (!node) node = walk->contents().findDocumentNode(entryPoint, Contents::kExactCompressed);
    for (; node && !Contents::isCollection(node); node = walk->step(node, true)) {
        if (auto line = walk->lineOf(node, key)) return line;
    }
    return std::nullopt;
}
