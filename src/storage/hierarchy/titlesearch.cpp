#include <algorithm>
#include <utility>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/hierarchy/hierarchyupdates.h"
#include "storage/hierarchy/specialtitles.h"
#include "storage/hierarchy/titlestretches.h"

bool tesmar12A = false;

namespace {

constexpr std::size_t kMaxTitleLength = 1999;
constexpr int kMaxKeyLength = 499;

/// How many nodes of a block whose keys are not kept a search reads on its own before it makes
/// them all. A search near the block's start, as those for a book's first titles are, needs no
/// more, and leaves the block's keys to the first search that goes further in.
constexpr std::size_t kNodesReadAlone = 8;

/// A group's title ends with its last title, which follows this.
constexpr std::string_view kRangeSeparator = " - ";

/// The entry points among which an update's entries belong to a section.
struct EntryPointRange {
    std::uint32_t low = 0;
    std::uint32_t high = 0x7FFFFFFF;
};

/// A section of the multimedia encyclopaedias.
struct FixedSection {
    int rootChild;
    EntryPointRange range;
};

FixedSection fixedSection(C_KelvoBaseHierarchy::PredefinedCollections section) {
    constexpr std::uint32_t kFirstWordListStart = 800000000;
    constexpr std::uint32_t kFirstWordListEnd = 830000000;
    switch (section) {
        case C_KelvoBaseHierarchy::kFirstWordList:
            return {2, {kFirstWordListStart, kFirstWordListEnd}};
        case C_KelvoBaseHierarchy::kSecondWordList: return {3, {0, kFirstWordListStart}};
        default: return {0, {0, kFirstWordListStart}};
    }
}

unsigned char firstByte(std::string_view text) {
    return text.empty() ? 0 : text.front();
}

}  // namespace

/// One search for the first document whose title is not below a text.
class C_KelvoBaseHierarchy::TitleSearch {
public:
    TitleSearch(const C_KelvoBaseHierarchy& tree, std::string_view text, bool comparesHeaders)
        : tree_(tree), text_(text), comparesHeaders_(comparesHeaders) {}

    HierarchyNode run(const HierarchyNode& start, PredefinedCollections section) {
        TitleStretches* stretches = start ? nullptr : &stretchesOf(section);
        if (const HierarchyNode* known = stretches ? stretches->find(text_) : nullptr) {
            range_ = rangeOf(section);
            return skipHidden(scanDocuments(*known));
        }
        WayDown way;
        HierarchyNode node = tree_.getChild(start ? start : chooseSection(section), 0);
        node = descend(node, true, &way);
        if (node && stretches) remember(*stretches, way, node);
        if (!node && ranOut_ && letterGroup_) {
            // The text lies behind every title with its first letter.
            const HierarchyNode next = tree_.getNext(letterGroup_);
            if (!next) return tree_.getLastDocument(letterGroup_);
            node = descend(next, false, nullptr);
        }
        return node ? skipHidden(scanDocuments(node)) : node;
    }

private:
    /// The groups that a way down passed, by level: the block's first node, and the place of the
    /// group entered.
    struct WayDown {
        struct Step {
            HierarchyNode first;
            std::size_t index;
            bool byFirstLetter;
        };
        std::array<Step, HierarchyNode::kMaxLevel + 1> steps;
        std::size_t count = 0;
        /// Whether each step entered a group with an upper end, searched from the block's start.
        bool isPlain = true;
    };

    /// A section's stretches, which the edition chooses where the book has several word lists.
    TitleStretches& stretchesOf(PredefinedCollections section) const {
        const std::uint64_t from = std::uint64_t{static_cast<std::uint32_t>(section)} << 1 |
                                   databaseFactory()->supportQR7MXDatabaseFeatures();
        for (auto& [key, stretches] : tree_.titleStretches_) {
            if (key == from) return stretches;
        }
        return tree_.titleStretches_.emplace_back(from, TitleStretches()).second;
    }

    /// The texts that take each step of the way take them all.
    void remember(TitleStretches& stretches, const WayDown& way, const HierarchyNode& end) {
        if (!way.isPlain) return;
        TextStretch all;
        for (std::size_t level = 0; level < way.count; ++level) {
            std::optional<TextStretch> step = stretchOf(way.steps[level]);
            if (!step) return;
            all.narrowTo(std::move(*step));
        }
        stretches.add(std::move(all), end);
    }

    /// The texts that enter the same group: above the largest upper end before it and up to its
    /// own, as a search among groups compares with a running maximum of their upper ends; by the
    /// first letter, those with the same letter. Nothing where a title cannot be read.
    std::optional<TextStretch> stretchOf(const WayDown::Step& step) {
        using State = BlockKeys::State;
        if (step.byFirstLetter) {
            const unsigned char letter = firstByte(text_);
            TextStretch stretch{TextBound{std::string(1, static_cast<char>(letter)), true}, {}};
            if (letter < 0xFF)
                stretch.high = TextBound{std::string(1, static_cast<char>(letter + 1)), false};
            return stretch;
        }
        if (const BlockKeys* keys = keptKeysOf(step.first, groupForm(false))) {
            TextStretch stretch{{}, TextBound{keys->keys[keys->leaders[step.index]], true}};
            if (step.index > keys->firstLed)
                stretch.low = TextBound{keys->keys[keys->leaders[step.index - 1]], false};
            return stretch;
        }
        // The search read the groups up to this one alone.
        TextStretch stretch;
        for (std::size_t index = 0; index <= step.index; ++index) {
            const HierarchyNode member = nodeAt(step.first, index);
            if (!member) return std::nullopt;
            auto [state, key] = groupKey(member, tree_.titleView(member, false), false);
            if (state != State::Shown) continue;
            if (index == step.index) {
                stretch.high = TextBound{std::move(key), true};
            } else if (!stretch.low || stretch.low->text < key) {
                stretch.low = TextBound{std::move(key), false};
            }
        }
        if (!stretch.high) return std::nullopt;
        return stretch;
    }

    static EntryPointRange rangeOf(PredefinedCollections section) {
        if (section == kMainSection || !databaseFactory()->supportQR7MXDatabaseFeatures())
            return {};
        return fixedSection(section).range;
    }

    HierarchyNode chooseSection(PredefinedCollections section) {
        const HierarchyNode first = tree_.getChild(tree_.root_, 0);
        if (section == kMainSection) {
            const int number = tree_.header_.startSection;
            if (number > 0) return tree_.getChild(tree_.root_, number - 1);
            return tree_.getInternalFlags(first) == kNodeFirstSection ? tree_.getNext(first)
                                                                      : first;
        }
        if (!databaseFactory()->supportQR7MXDatabaseFeatures()) return first;
        const FixedSection fixed = fixedSection(section);
        range_ = fixed.range;
        return tree_.getChild(tree_.root_, fixed.rootChild);
    }

    /// Valid until the next call.
    std::string_view normalised(std::string_view title) {
        const std::size_t length = title.copy(buffer_.data(), kMaxTitleLength);
        buffer_[length] = '\0';
        C_UCS_UTF::NormWord(reinterpret_cast<unsigned char*>(buffer_.data()), kMaxKeyLength,
                            static_cast<int>(length), kNormIndexKey, kCharBook, false,
                            tree_.stopCharacters().c_str());
        return buffer_.data();
    }

    std::optional<std::string_view> upperEnd(std::string_view title, bool splitsAtBlank) {
        if (const std::size_t at = title.find(kRangeSeparator); at != title.npos) {
            return normalised(title.substr(at + kRangeSeparator.size()));
        }
        const std::size_t blank = splitsAtBlank ? title.find(' ') : title.npos;
        if (blank == title.npos) return std::nullopt;
        return normalised(title.substr(blank + 1));
    }

    /// Whether a key, given by its head and a call that reads it, is below the text. The key is
    /// read only where the heads are equal.
    auto isBelowText() const {
        return [head = keyHead(text_), text = text_](std::uint64_t headOfKey, auto readKey) {
            return headOfKey != head ? headOfKey < head : readKey() < text;
        };
    }

    /// Down through the groups, to the first document of the one that the text belongs to. Where
    /// it gets there, `way` holds the groups passed.
    HierarchyNode descend(HierarchyNode node, bool remembersLetterGroup, WayDown* way) {
        using State = BlockKeys::State;
        bool byFirstLetter = tree_.header_.splitsAtBlank;
        while (isCollection(node)) {
            const auto byLetter = [letter = firstByte(text_)](std::uint64_t head,
                                                              auto /*readKey*/) {
                return head >> 56 < letter;
            };
            const std::optional<Reach> reach =
                byFirstLetter ? reachAmongGroups(node, byFirstLetter, byLetter)
                              : reachAmongGroups(node, byFirstLetter, isBelowText());
            if (!reach) return {};
            if (reach->index == reach->count) {
                ranOut_ = true;
                return {};
            }
            if (way) record(*way, node, *reach, byFirstLetter);
            node = nodeAt(node, reach->index);
            if (reach->endsShown) {
                // Among the groups stands a document, or a group without an upper end.
                if (reach->state == State::Unreadable) tree_.titleView(node);
                return reach->state == State::Document ? node : HierarchyNode{};
            }
            if (byFirstLetter && remembersLetterGroup) letterGroup_ = node;
            byFirstLetter = false;
            node = tree_.getChild(node, 0);
        }
        return node;
    }

    bool isHidden(const HierarchyNode& node) const {
        return isOutsideTitleOrder(tree_.getInternalFlags(node)) || tree_.isForbiddenEntry(node);
    }

    /// The same, from the block's keys where they tell it, so that the answer's title need not
    /// be read again.
    bool isHiddenAnswer(const HierarchyNode& node) {
        if (!tree_.updates_ && !isUpdateNode(node)) {
            if (const std::optional<BlockKeys::State> state = documentStateOf(node)) {
                if (*state != BlockKeys::State::Unreadable)
                    return *state == BlockKeys::State::Hidden;
            }
        }
        return isHidden(node);
    }

    std::string_view keyOf(std::string_view title) {
        return normalised(withoutSpecialMarkers(comparesHeaders_ ? createTesmar12Header(title)
                                                                 : std::string(title)));
    }

    /// The keys that a search compares in the block that holds `node`, made when a search first
    /// enters it. Null when the block cannot be read.
    template <class Make>
    const BlockKeys* keysOf(const HierarchyNode& node, unsigned form, Make&& make) {
        const std::uint64_t id = blockIdOf(node, form);
        auto& hint = hintOf(id);
        if (hint.second && hint.first == id) return hint.second;
        const auto [keys, isNew] = tree_.blockKeys_.try_emplace(id);
        if (isNew) {
            ++keptBlockKeysOfAll_;
            keys->second.reserve(node.blockNodeCount_);
            for (std::size_t index = 0; index < node.blockNodeCount_; ++index) {
                const HierarchyNode member = nodeAt(node, index);
                if (!member) {
                    tree_.blockKeys_.erase(keys);
                    --keptBlockKeysOfAll_;
                    return nullptr;
                }
                // A title that the search may never reach marks no damage yet.
                const std::optional<std::string_view> title = tree_.titleView(member, false);
                keys->second.add(make(member, title));
            }
        }
        hint = {id, &keys->second};
        return &keys->second;
    }

    static std::uint64_t blockIdOf(const HierarchyNode& node, unsigned form) {
        return std::uint64_t{node.position().blockOffset} << 4 | form;
    }

    std::pair<std::uint64_t, const BlockKeys*>& hintOf(std::uint64_t id) const {
        return tree_.blockKeyHints_[(id * 0x9E3779B97F4A7C15u) >> (64 - kBlockKeyHintBits)];
    }

    /// The keys kept of the block that holds `node`, else null.
    const BlockKeys* keptKeysOf(const HierarchyNode& node, unsigned form) const {
        const std::uint64_t id = blockIdOf(node, form);
        const auto& hint = hintOf(id);
        if (hint.second && hint.first == id) return hint.second;
        const auto found = tree_.blockKeys_.find(id);
        return found == tree_.blockKeys_.end() ? nullptr : &found->second;
    }

    /// Where a search among a block's nodes from `start` on ends: at `index`, which is the node
    /// count where it runs out of nodes. `endsShown` where no shown node before it is not below
    /// the text, and the node there, of that `state`, has no key to compare.
    struct Reach {
        std::size_t index;
        std::size_t count;
        bool endsShown;
        BlockKeys::State state;
    };

    /// Adds a search among groups to the way down.
    static void record(WayDown& way, const HierarchyNode& first, const Reach& reach,
                       bool byFirstLetter) {
        if (reach.endsShown || first.position().index != 0 || way.count == way.steps.size()) {
            way.isPlain = false;
            return;
        }
        way.steps[way.count++] = {first, reach.index, byFirstLetter};
    }

    enum class Alone { kReached, kUnreadable, kFurther };

    /// The same as a search through the block's keys, from `kNodesReadAlone` nodes read one by
    /// one, for a block whose keys are not kept: reached, a block with a node that cannot be read
    /// (whose keys could not be made either), or an answer further in.
    template <class Make, class IsBelow>
    Alone reachAlone(const HierarchyNode& node, Make&& make, IsBelow isBelow, Reach& reach) {
        using State = BlockKeys::State;
        if (!isBlockReadable(node)) return Alone::kUnreadable;
        const std::size_t start = node.position().index;
        const std::size_t last =
            std::min<std::size_t>(node.blockNodeCount_, start + kNodesReadAlone);
        for (std::size_t index = start; index < last; ++index) {
            const HierarchyNode member = nodeAt(node, index);
            const auto [state, key] = make(member, tree_.titleView(member, false));
            const bool endsShown = state != State::Shown && state != State::Hidden;
            if (endsShown || (state == State::Shown &&
                              !isBelow(keyHead(key), [&key] { return std::string_view(key); }))) {
                reach = {index, node.blockNodeCount_, endsShown, state};
                return Alone::kReached;
            }
        }
        return Alone::kFurther;
    }

    /// The same from the block's keys.
    template <class IsBelow>
    static Reach reachIn(const BlockKeys& keys, std::size_t start, IsBelow isBelow) {
        const std::size_t end = endOfShown(keys, start);
        const std::size_t found = firstNotBelow(keys, start, end, isBelow);
        const std::size_t count = keys.states.size();
        return {found, count, found == end,
                found < count ? keys.states[found] : BlockKeys::State{}};
    }

    static unsigned groupForm(bool splitsAtBlank) {
        return 8 | static_cast<unsigned>(splitsAtBlank);
    }

    /// A group's key is its upper end.
    std::pair<BlockKeys::State, std::string> groupKey(const HierarchyNode& member,
                                                      std::optional<std::string_view> title,
                                                      bool splitsAtBlank) {
        using State = BlockKeys::State;
        if (!isCollection(member)) return std::pair(State::Document, std::string());
        if (!title) return std::pair(State::Unreadable, std::string());
        const std::optional<std::string_view> end = upperEnd(*title, splitsAtBlank);
        return end ? std::pair(State::Shown, std::string(*end))
                   : std::pair(State::Keyless, std::string());
    }

    /// The search among the groups of the block that holds `node`; nothing when that cannot be
    /// read.
    template <class IsBelow>
    std::optional<Reach> reachAmongGroups(const HierarchyNode& node, bool splitsAtBlank,
                                          IsBelow isBelow) {
        const auto make = [&](const HierarchyNode& member, auto title) {
            return groupKey(member, title, splitsAtBlank);
        };
        if (!keptKeysOf(node, groupForm(splitsAtBlank))) {
            Reach reach{};
            const Alone alone = reachAlone(node, make, isBelow, reach);
            if (alone == Alone::kReached) return reach;
            if (alone == Alone::kUnreadable) return std::nullopt;
        }
        const BlockKeys* keys = keysOf(node, groupForm(splitsAtBlank), make);
        if (!keys) return std::nullopt;
        return reachIn(*keys, node.position().index, isBelow);
    }

    /// Whether a document is hidden is judged by the file alone, as updates come and go: they
    /// only hide more.
    unsigned documentForm() const {
        return static_cast<unsigned>(comparesHeaders_) << 2 |
               static_cast<unsigned>(databaseFactory()->supportStadtrundgaenge()) << 1 |
               static_cast<unsigned>(databaseFactory()->supportInteraktivitaetenAndPanoramen());
    }

    static BlockKeys::State documentState(const HierarchyNode& member,
                                          std::optional<std::string_view> title) {
        using State = BlockKeys::State;
        if ((!isCollection(member) && isOutsideTitleOrder(member.record_.flags)) ||
            isForbiddenTitle(title.value_or(""))) {
            return State::Hidden;
        }
        return title ? State::Shown : State::Unreadable;
    }

    /// A document's key is its normalised title.
    std::pair<BlockKeys::State, std::string> documentKey(const HierarchyNode& member,
                                                         std::optional<std::string_view> title) {
        const BlockKeys::State state = documentState(member, title);
        return std::pair(
            state, state == BlockKeys::State::Shown ? std::string(keyOf(*title)) : std::string());
    }

    /// With the titles of the documents.
    const BlockKeys* documentKeysOf(const HierarchyNode& node) {
        return keysOf(node, documentForm(), [&](const HierarchyNode& member, auto title) {
            return documentKey(member, title);
        });
    }

    /// What the block's keys say of the document, from the keys kept, else from the document
    /// alone, whose key it need not make. Nothing where its block cannot be read.
    std::optional<BlockKeys::State> documentStateOf(const HierarchyNode& node) {
        if (const BlockKeys* keys = keptKeysOf(node, documentForm()))
            return keys->states[node.position().index];
        if (!isBlockReadable(node)) return std::nullopt;
        return documentState(node, tree_.titleView(node, false));
    }

    /// Whether every node of the block that holds `node` can be read, as making its keys needs.
    /// They stand in one block, which holds them all where it holds its first and its last.
    bool isBlockReadable(const HierarchyNode& node) const {
        return node.blockNodeCount_ > 0 && nodeAt(node, 0) &&
               nodeAt(node, node.blockNodeCount_ - 1);
    }

    HierarchyNode nodeAt(const HierarchyNode& member, std::size_t index) const {
        S_CompressedNodeIdx place = member.position();
        place.index = static_cast<std::uint8_t>(index);
        return tree_.getCompressedNode(place, member, member.level_);
    }

    /// Where, from `start` on, the first node stands that has no key to compare.
    static std::size_t endOfShown(const BlockKeys& keys, std::size_t start) {
        using State = BlockKeys::State;
        if (start == 0) return keys.endOfFirstShown;
        const auto stops = [](State state) {
            return state != State::Shown && state != State::Hidden;
        };
        return std::find_if(keys.states.begin() + start, keys.states.end(), stops) -
               keys.states.begin();
    }

    /// The first shown node from `start` on, and before `end`, whose key is not below the text;
    /// else `end`. `isBelow` takes a key's head and a call that reads the key.
    template <class IsBelow>
    static std::size_t firstNotBelow(const BlockKeys& keys, std::size_t start, std::size_t end,
                                     IsBelow isBelow) {
        using State = BlockKeys::State;
        if (start == 0) {
            // The largest key up to a place is below the text until the first key that is not;
            // before the first shown node there is none, which counts as below.
            std::size_t low = std::min(keys.firstLed, end);
            std::size_t high = end;
            while (low < high) {
                const std::size_t middle = low + (high - low) / 2;
                const bool below = isBelow(keys.leaderHeads[middle], [&] {
                    return std::string_view(keys.keys[keys.leaders[middle]]);
                });
                if (below) {
                    low = middle + 1;
                } else {
                    high = middle;
                }
            }
            return low;
        }
        for (std::size_t index = start; index < end; ++index) {
            const std::string_view key = keys.keys[index];
            if (keys.states[index] == State::Shown && !isBelow(keyHead(key), [key] { return key; }))
                return index;
        }
        return end;
    }

    /// What `scanDocuments` gives for a book without updates where the search ends within the
    /// block. The scan ends at the first title that it cannot read.
    HierarchyNode answerOf(const HierarchyNode& first, const Reach& reach) {
        const std::size_t start = first.position().index;
        const std::uint64_t limit = tree_.walkLimit();
        if (!reach.endsShown) {
            return reach.index - start < limit ? nodeAt(first, reach.index) : HierarchyNode{};
        }
        if (reach.index - start < limit) tree_.titleView(nodeAt(first, reach.index));
        return {};
    }

    /// What `scanDocuments` gives for a book without updates, from the block's keys.
    HierarchyNode searchBlock(const HierarchyNode& first, const BlockKeys& keys) {
        using State = BlockKeys::State;
        const std::size_t start = first.position().index;
        const std::size_t count = keys.states.size();
        const Reach reach = reachIn(keys, start, isBelowText());
        if (reach.index < count) return answerOf(first, reach);

        const std::uint64_t limit = tree_.walkLimit();
        if (count - start >= limit) return {};
        for (std::size_t index = count; index-- > start;) {
            if (keys.states[index] == State::Shown) return nodeAt(first, index);
        }
        return first;
    }

    /// The key of a shown node, taken from its block's keys where that has them.
    std::string_view shownKey(const HierarchyNode& node, std::string_view title) {
        if (!isUpdateNode(node)) {
            const BlockKeys* keys = documentKeysOf(node);
            const std::size_t index = node.position().index;
            if (keys && keys->states[index] == BlockKeys::State::Shown) return keys->keys[index];
        }
        return keyOf(title);
    }

    /// Merges the documents from `first` on with the update's. When they end before the text is
    /// reached, the last one shown is the answer.
    HierarchyNode scanDocuments(const HierarchyNode& first) {
        const HierarchyUpdates* updates = tree_.updates_;
        if (!updates) {
            Alone alone = Alone::kFurther;
            if (!keptKeysOf(first, documentForm())) {
                const auto make = [&](const HierarchyNode& member, auto title) {
                    return documentKey(member, title);
                };
                Reach reach{};
                alone = reachAlone(first, make, isBelowText(), reach);
                if (alone == Alone::kReached) return answerOf(first, reach);
            }
            const BlockKeys* keys = alone == Alone::kUnreadable ? nullptr : documentKeysOf(first);
            if (keys) return searchBlock(first, *keys);
        }
        HierarchyNode lastShown = first;
        HierarchyNode compressed = first;
        HierarchyNode update;
        if (updates) update = updates->getPrev(entryPointOf(first), range_.low, range_.high);

        std::uint64_t steps = tree_.walkLimit();
        while (compressed) {
            const bool takesUpdate = update && entryPointOf(update) < entryPointOf(compressed);
            const HierarchyNode candidate = takesUpdate ? update : compressed;
            if (!isHidden(candidate)) {
                const auto title = tree_.titleView(candidate);
                if (!title) return {};
                if (!(shownKey(candidate, *title) < text_)) return candidate;
                lastShown = candidate;
            }
            if (updates)
                update = updates->getNext(entryPointOf(candidate), range_.low, range_.high);
            if (takesUpdate) continue;
            if (--steps == 0) return {};
            compressed = nextCompressed(compressed);
        }
        return lastShown;
    }

    /// Only an update can have put the answer into another group.
    HierarchyNode nextCompressed(const HierarchyNode& node) const {
        const HierarchyNode sibling = tree_.getNext(node);
        if (sibling || !tree_.updates_) return sibling;
        const HierarchyNode next = tree_.traverseInSameLevel(node);
        return entryPointOf(next) <= tree_.lastIncrementalEntrpt_ ? next : HierarchyNode{};
    }

    HierarchyNode skipHidden(HierarchyNode node) {
        while (node && isHiddenAnswer(node)) {
            const std::uint32_t passed = entryPointOf(node);
            node = tree_.findDocumentNode(passed, kNext);
            if (entryPointOf(node) <= passed) return {};
        }
        return node;
    }

    std::uint32_t entryPointOf(const HierarchyNode& node) const {
        return tree_.getVirtualEntrpt(node);
    }

    const C_KelvoBaseHierarchy& tree_;
    const std::string_view text_;
    const bool comparesHeaders_;
    EntryPointRange range_;
    HierarchyNode letterGroup_;
    bool ranOut_ = false;
    std::array<char, kMaxTitleLength + 1> buffer_;
};

HierarchyNode C_KelvoBaseHierarchy::findDocumentNode(std::string_view normalisedText,
                                                     const HierarchyNode& start,
                                                     PredefinedCollections section) const {
    const bool comparesHeaders = std::exchange(tesmar12A, false);
    if (!isSorted()) return {};
    if (keptBlockKeysOfAll_ > kMostKeptBlockKeys) {
        for (const C_KelvoBaseHierarchy* tree : livingHierarchies())
            tree->forgetBlockKeys();
    }
    return TitleSearch(*this, normalisedText, comparesHeaders).run(start, section);
}
