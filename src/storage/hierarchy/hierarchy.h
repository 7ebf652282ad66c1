#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/strings/keyhead.h"
#include "storage/hierarchy/hierarchyheader.h"
#include "storage/hierarchy/hierarchynode.h"
#include "storage/hierarchy/titlestretches.h"

class HierarchyBuffer;
class HierarchyUpdates;

/// Set it before a title search to have the titles reduced with `createTesmar12Header`. The search
/// clears it.
extern bool tesmar12A;

/// A book's table of contents: collections above documents, read block by block as needed.
///
/// Documents carry entry points, collections carry numbers from -10002 downward; both are compared
/// as unsigned. Every operation accepts the null node, and gives the null node where the tree has
/// no answer or the file is damaged.
class C_KelvoBaseHierarchy {
public:
    enum FindPosition : int {
        kExact = 0,  ///< The document at the entry point, else the one after it.
        kNext = 1,
        kPrevious = 2,  ///< From the book's first document: that document itself.
        kExactOrPrevious = 3,
        kExactCompressed = 4,  ///< As `kExact`, but never an update node.
    };

    /// The word lists exist only in editions with the QR7MX database features.
    enum PredefinedCollections : int {
        kFirstWordList = 20,
        kSecondWordList = 21,
        kMainSection = 22,
    };

    static constexpr std::uint32_t kRootNumber = static_cast<std::uint32_t>(-10002);

    /// Null when the file cannot be read or is no hierarchy. `rootTitle` replaces the file's.
    static std::unique_ptr<C_KelvoBaseHierarchy> loadHierarchy(const std::string& fileName,
                                                               const char* rootTitle = nullptr);
    /// The same, opened once (as by `open`) on the descriptor that its header was read through.
    static std::unique_ptr<C_KelvoBaseHierarchy> openHierarchy(const std::string& fileName);
    ~C_KelvoBaseHierarchy();

    /// Counted. While the count is 0 the file is opened for each block that is read.
    bool open();
    /// True when the file is closed afterwards.
    bool close();
    /// Closes the file whatever the count, and leaves a hierarchy without a root.
    void destroyHierarchy();

    // The book.

    const HierarchyHeader& header() const { return header_; }
    const std::string& fileName() const;
    /// Whether a read has found the file damaged, so that what it did not give may exist.
    bool isDamaged() const;
    /// Where the normalisation of a title ends.
    const std::string& stopCharacters() const { return header_.stopCharacters; }
    /// The entry point at which the word list starts; 0 when the file names none.
    std::uint32_t additionLimit() const { return header_.additionLimit; }
    bool isTesmar3() const { return header_.isTesmar3; }
    void setIsTesmar3(bool isTesmar3) { header_.isTesmar3 = isTesmar3; }
    static constexpr std::uint32_t tesmar3Offset() { return 10000000; }

    /// The last entry point of the book's alphabetical part.
    std::uint32_t getLastIncrementalEntrpt() const { return lastIncrementalEntrpt_; }
    void setLastIncrementalEntrpt(std::uint32_t entryPoint) { lastIncrementalEntrpt_ = entryPoint; }

    /// Not owned; null for a book without updates.
    void setUpdateInfo(const HierarchyUpdates* updates);
    const HierarchyUpdates* updateInfo() const { return updates_; }

    /// Tells this hierarchy from every other one made in the process, and changes with its update
    /// information or when it is destroyed: a node kept from it is valid while this stays.
    std::uint64_t identity() const { return identity_; }

    // One node.

    static bool isCollection(const HierarchyNode& node) { return node.record_.isCollection; }
    static int getLevel(const HierarchyNode& node) { return node.level_; }
    static bool hasParent(const HierarchyNode& node) { return node.level_ > 0; }
    static int getChildCnt(const HierarchyNode& node) { return node.record_.childCount; }
    /// A collection's bound as it is stored.
    static std::uint32_t getOrigMaxEntrpt(const HierarchyNode& node) { return node.record_.bound; }

    /// With its special markers; "" for the null node. No value when it cannot be read.
    std::optional<std::string> getTitle(const HierarchyNode& node) const;
    /// The same without a copy, valid until the next block is read. A title that cannot be read
    /// marks the file damaged unless `reportsDamage` is false.
    std::optional<std::string_view> titleView(const HierarchyNode& node,
                                              bool reportsDamage = true) const;

    /// The two differ only for update nodes: where the text is, and where the entry is listed.
    std::uint32_t getEntrpt(const HierarchyNode& node) const;
    std::uint32_t getVirtualEntrpt(const HierarchyNode& node) const;

    /// The data type; see `HierarchyFlags`.
    int getInternalFlags(const HierarchyNode& node) const;
    /// The same, with continuations, deleted and unlisted entries given as ordinary ones.
    int getFlags(const HierarchyNode& node) const;

    /// Whether this edition hides the document.
    bool isForbiddenEntry(const HierarchyNode& node) const;
    /// The same, from the document's title.
    static bool isForbiddenTitle(std::string_view title);
    /// The same, for an edition with or without these features, which a reader of many titles
    /// asks for once.
    static bool isForbiddenTitle(std::string_view title, bool hasCityTours,
                                 bool hasInteractivities);
    /// Whether this edition hides no document by its title.
    static bool hidesNoTitle();

    /// The key that `make` gives for the title of a document, kept while its block is loaded so
    /// that a document's key is mostly made once. The key of an update node is made at each call.
    /// Valid until the next call.
    template <class Make>
    std::string_view listKey(const HierarchyNode& node, std::string_view title, Make&& make) const {
        if (const auto kept = keptListKey(node)) return *kept;
        return keepListKey(node, make(title));
    }

    /// A copied entry has "$$$$" and three numbers in its title: stores the second and returns the
    /// third. With fewer numbers only returns 0. For other entries stores the virtual entry point.
    int getPhysicalEntrypoint(const HierarchyNode& node, std::uint32_t& physicalEntryPoint) const;

    /// A node unequal to every other, for an entry that an update brings.
    static HierarchyNode getNewUpdateNode();
    static void releaseUpdateNode(HierarchyNode& node) { node = {}; }
    static bool isUpdateNode(const HierarchyNode& node) { return node.updateSerial() != 0; }

    // Moving. Update nodes have no relatives.

    HierarchyNode getRoot() const { return root_; }
    HierarchyNode getNext(const HierarchyNode& node) const;
    HierarchyNode getPrev(const HierarchyNode& node) const;
    HierarchyNode getChild(const HierarchyNode& node, int index) const;
    HierarchyNode getParent(const HierarchyNode& node) const;

    /// The collection at `level` on the path of first collections.
    HierarchyNode startTraverse(int level) const;
    /// The next collection of the node's level, or the first document of the next collection that
    /// has some there. It passes over a document's own siblings: try `getNext` first.
    HierarchyNode traverseInSameLevel(const HierarchyNode& node) const;

    // Searching.

    /// The node with exactly this virtual entry point or collection number.
    HierarchyNode findNode(std::uint32_t entryPoint) const;
    /// The same, found faster where `near` lies close to it: a node of this hierarchy, or null.
    HierarchyNode findNode(std::uint32_t entryPoint, const HierarchyNode& near) const;
    HierarchyNode findCollection(std::uint32_t number) const;

    /// Searches from `start`, else from the root. Finds nothing in files older than version 3.
    HierarchyNode findDocumentNode(std::uint32_t entryPoint, FindPosition position,
                                   const HierarchyNode& start = {}) const;

    /// The first shown document of `start`, else of `section`, whose normalised title is not below
    /// `normalisedText`. Null when the text lies above the titles of all groups, and in files older
    /// than version 3.
    HierarchyNode findDocumentNode(std::string_view normalisedText, const HierarchyNode& start,
                                   PredefinedCollections section) const;

    /// Of all hierarchies together: the number of blocks whose search keys are kept. A search
    /// that finds more than `kMostKeptBlockKeys` has every hierarchy forget its keys first, as a
    /// dozen large books would else keep tens of megabytes each.
    static constexpr std::size_t kMostKeptBlockKeys = 4096;
    static std::size_t keptBlockKeysOfAll() { return keptBlockKeysOfAll_; }

private:
    class EntryPointSearch;
    class TitleSearch;

    /// How a title search sees the nodes of one block, made when a search first enters it.
    struct BlockKeys {
        enum class State : std::uint8_t {
            Shown,
            Hidden,
            Unreadable,
            /// Among groups: a document, where the descent ends.
            Document,
            /// Among groups: one whose title names no upper end.
            Keyless,
        };
        static constexpr std::int16_t kNoLeader = -1;

        void reserve(std::size_t count) {
            states.reserve(count);
            keys.reserve(count);
            leaderHeads.reserve(count);
            leaders.reserve(count);
        }

        void add(std::pair<State, std::string> node) {
            const std::int16_t last = leaders.empty() ? kNoLeader : leaders.back();
            const bool leads =
                node.first == State::Shown && (last == kNoLeader || keys[last] < node.second);
            if (leads) {
                leaderHeads.push_back(keyHead(node.second));
                leaders.push_back(static_cast<std::int16_t>(states.size()));
                if (last == kNoLeader) firstLed = states.size();
            } else {
                leaderHeads.push_back(leaderHeads.empty() ? 0 : leaderHeads.back());
                leaders.push_back(last);
                if (last == kNoLeader) firstLed = states.size() + 1;
            }
            const bool compares = node.first == State::Shown || node.first == State::Hidden;
            if (compares && endOfFirstShown == states.size()) ++endOfFirstShown;
            states.push_back(node.first);
            keys.push_back(std::move(node.second));
        }

        std::vector<State> states;
        /// The normalised titles, or upper ends, of the shown nodes.
        std::vector<std::string> keys;
        /// By index: the head (`keyHead`) of the largest key of a shown node up to there, side by
        /// side, so that a search by halves over a block reads a few cache lines. Being a running
        /// maximum, it can be searched by halves even where the keys are out of order.
        std::vector<std::uint64_t> leaderHeads;
        /// By index: the node with that key, read only where the heads are equal.
        std::vector<std::int16_t> leaders;
        /// Where the first node with a leader stands; before it no node is shown.
        std::size_t firstLed = 0;
        /// Where, from the block's start on, the first node stands that has no key to compare.
        std::size_t endOfFirstShown = 0;
    };

    C_KelvoBaseHierarchy(HierarchyHeader header, std::unique_ptr<HierarchyBuffer> blocks);

    bool isSorted() const { return header_.version >= HierarchyHeader::kSortedVersion; }

    /// The node at `position`, placed at `level` below the ancestors of `reference`.
    HierarchyNode getCompressedNode(S_CompressedNodeIdx position, const HierarchyNode& reference,
                                    int level) const;
    HierarchyNode getLastChild(const HierarchyNode& node) const;
    /// Follows last children down to a document.
    HierarchyNode getLastDocument(HierarchyNode node) const;
    /// The node itself or the first later sibling that is a collection.
    HierarchyNode firstCollectionFrom(HierarchyNode node) const;
    /// Jumps over siblings that lie wholly below the entry point, but not beyond the last one. It
    /// may stop early; it only saves a search from looking at each of them.
    HierarchyNode skipSiblingsBelow(const HierarchyNode& node, std::uint32_t entryPoint) const;
    /// No walk through a sound file takes more steps than this.
    std::uint64_t walkLimit() const;

    std::uint32_t collectionNumber(const HierarchyNode& node) const;
    std::optional<std::string_view> keptListKey(const HierarchyNode& node) const;
    std::string_view keepListKey(const HierarchyNode& node, std::string key) const;

    /// Down from `start`, which the way down from the root passes.
    HierarchyNode findNodeWithSortedCollectionsEntrypoints(std::uint32_t entryPoint,
                                                           const HierarchyNode& start) const;
    /// The deepest collection above `near` that the way down to the entry point passes as well,
    /// as that way is sure to from the blocks it crosses; else the root. `near` itself where it is
    /// the document that the way down ends at.
    HierarchyNode sharedWayDown(std::uint32_t entryPoint, const HierarchyNode& near) const;
    /// The level down to which that way passes the collections above `near`; 0 where it passes
    /// none. It goes on into `near` itself only where the entry point is its own.
    int levelsPassed(std::uint32_t entryPoint, const HierarchyNode& near) const;

    /// What the way down by entry point asks of the collections above a node: it passes them all
    /// for the entry points from `floor` on and below `ceiling`, where they let it pass at all.
    struct WayAbove {
        /// Of the node below them: its level, 0 where none is known, and its ancestors.
        int level = 0;
        std::array<S_CompressedNodeIdx, HierarchyNode::kMaxLevel> path{};
        bool isPassable = false;
        std::uint32_t floor = 0;
        std::uint32_t ceiling = 0;
        /// The block they lead to.
        std::uint32_t children = 0;
    };
    /// Made for a node, kept for the nodes of its block, which a reader steps through.
    const WayAbove& wayAbove(const HierarchyNode& near) const;
    HierarchyNode findNodeWithUnsortedCollectionsEntrypoints(std::uint32_t entryPoint) const;
    HierarchyNode findCollectionWithSortedCollectionsEntrypoints(std::uint32_t number) const;
    HierarchyNode findCollectionWithUnsortedCollectionsEntrypoints(std::uint32_t number) const;

    HierarchyHeader header_;
    std::unique_ptr<HierarchyBuffer> blocks_;
    HierarchyNode root_;
    /// By level: how many collection numbers one step among siblings spans.
    std::array<std::uint32_t, HierarchyNode::kMaxLevel + 1> numberWeights_{};
    std::uint32_t lastIncrementalEntrpt_ = 0;
    const HierarchyUpdates* updates_ = nullptr;
    std::uint64_t identity_;
    /// By block, by the form of the keys and by what the edition hides.
    mutable std::unordered_map<std::uint64_t, BlockKeys> blockKeys_;
    /// By a hash of that: the keys last found, looked at before the map.
    static constexpr int kBlockKeyHintBits = 8;
    mutable std::array<std::pair<std::uint64_t, const BlockKeys*>, 1 << kBlockKeyHintBits>
        blockKeyHints_{};
    void forgetBlockKeys() const;
    /// By where title searches start: where their way down through the groups ends. They need no
    /// keys, but are forgotten with them, so that their memory is given back too.
    mutable std::vector<std::pair<std::uint64_t, TitleStretches>> titleStretches_;
    static std::size_t keptBlockKeysOfAll_;
    /// Each hierarchy that lives, so that all can forget their keys at once.
    static std::vector<const C_KelvoBaseHierarchy*>& livingHierarchies();
    /// By a hash of the parent's place.
    static constexpr int kWayAboveBits = 6;
    mutable std::array<WayAbove, 1 << kWayAboveBits> waysAbove_{};
    /// The list key of a node whose block does not keep it.
    mutable std::string updateListKey_;
};
