#include <algorithm>
#include <ranges>
#include <utility>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "storage/hierarchy/hierarchy.h"
#include "storage/hierarchy/hierarchyupdates.h"
#include "storage/hierarchy/specialtitles.h"

bool tesmar12A = false;

namespace {

constexpr std::size_t kMaxTitleLength = 1999;
constexpr int kMaxKeyLength = 499;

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
        HierarchyNode node = tree_.getChild(start ? start : chooseSection(section), 0);
        node = descend(node, true);
        if (!node && ranOut_ && letterGroup_) {
            // The text lies behind every title with its first letter.
            const HierarchyNode next = tree_.getNext(letterGroup_);
            if (!next) return tree_.getLastDocument(letterGroup_);
            node = descend(next, false);
        }
        return node ? skipHidden(scanDocuments(node)) : node;
    }

private:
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

    /// The normalised upper end of a group. Each is normalised once while the book is open, as
    /// every search passes the groups before its own.
    std::optional<std::string_view> groupKey(const HierarchyNode& group, bool splitsAtBlank) {
        const std::optional<std::string_view> title = tree_.titleView(group);
        if (!title) return upperEnd("", splitsAtBlank);

        const S_CompressedNodeIdx& place = group.position();
        const std::uint64_t id = std::uint64_t{place.blockOffset} << 9 | place.index << 1 |
                                 static_cast<unsigned>(splitsAtBlank);
        const auto [key, isNew] = tree_.groupKeys_.try_emplace(id);
        if (isNew) {
            if (const auto end = upperEnd(*title, splitsAtBlank)) key->second = std::string(*end);
        }
        return key->second ? std::optional<std::string_view>(*key->second) : std::nullopt;
    }

    std::optional<std::string_view> upperEnd(std::string_view title, bool splitsAtBlank) {
        if (const std::size_t at = title.find(kRangeSeparator); at != title.npos) {
            return normalised(title.substr(at + kRangeSeparator.size()));
        }
        const std::size_t blank = splitsAtBlank ? title.find(' ') : title.npos;
        if (blank == title.npos) return std::nullopt;
        return normalised(title.substr(blank + 1));
    }

    /// Down through the groups, to the first document of the one that the text belongs to.
    HierarchyNode descend(HierarchyNode node, bool remembersLetterGroup) {
        bool byFirstLetter = tree_.header_.splitsAtBlank;
        while (isCollection(node)) {
            const auto key = groupKey(node, byFirstLetter);
            if (!key) return {};
            if (byFirstLetter ? firstByte(*key) < firstByte(text_) : *key < text_) {
                node = tree_.getNext(node);
                ranOut_ = !node;
                continue;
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

    std::string_view keyOf(std::string_view title) {
        return normalised(withoutSpecialMarkers(comparesHeaders_ ? createTesmar12Header(title)
                                                                 : std::string(title)));
    }

    /// The keys of the block that holds `node`, made now if no search has scanned it before.
    /// Null when the block cannot be read.
    const BlockKeys* blockKeysOf(const HierarchyNode& node) {
        const bool hasCityTours = databaseFactory()->supportStadtrundgaenge();
        const bool hasInteractivities = databaseFactory()->supportInteraktivitaetenAndPanoramen();
        const std::uint64_t id = std::uint64_t{node.position().blockOffset} << 3 |
                                 static_cast<unsigned>(comparesHeaders_) << 2 |
                                 static_cast<unsigned>(hasCityTours) << 1 |
                                 static_cast<unsigned>(hasInteractivities);
        const auto [keys, isNew] = tree_.blockKeys_.try_emplace(id);
        if (isNew) makeBlockKeys(node, keys->second);
        return keys->second.states.empty() ? nullptr : &keys->second;
    }

    /// Judges each node as the scan does, but marks no damage: the scan may never reach it.
    void makeBlockKeys(const HierarchyNode& member, BlockKeys& keys) {
        using State = BlockKeys::State;
        const std::size_t count = member.blockNodeCount_;
        keys.keys.resize(count);
        std::int16_t leader = BlockKeys::kNoLeader;
        for (std::size_t index = 0; index < count; ++index) {
            const HierarchyNode node = nodeAt(member, index);
            if (!node) {
                keys = {};
                return;
            }
            // Without updates a node's flags are those of the file.
            const std::optional<std::string_view> title = tree_.titleView(node, false);
            State state = State::Shown;
            if (isOutsideTitleOrder(tree_.getInternalFlags(node)) ||
                isForbiddenTitle(title.value_or(""))) {
                state = State::Hidden;
            } else if (!title) {
                state = State::Unreadable;
            } else {
                keys.keys[index] = keyOf(*title);
                if (leader == BlockKeys::kNoLeader || keys.keys[leader] < keys.keys[index])
                    leader = static_cast<std::int16_t>(index);
            }
            keys.states.push_back(state);
            keys.leaders.push_back(leader);
        }
    }

    HierarchyNode nodeAt(const HierarchyNode& member, std::size_t index) const {
        S_CompressedNodeIdx place = member.position();
        place.index = static_cast<std::uint8_t>(index);
        return tree_.getCompressedNode(place, member, member.level_);
    }

    /// What `scanDocuments` gives for a book without updates, from the block's keys.
    HierarchyNode searchBlock(const HierarchyNode& first, const BlockKeys& keys) {
        using State = BlockKeys::State;
        const std::size_t start = first.position().index;
        const std::size_t count = keys.states.size();
        // The scan ends at the first title that it cannot read.
        const std::size_t end =
            std::find(keys.states.begin() + start, keys.states.end(), State::Unreadable) -
            keys.states.begin();

        const auto isBelow = [&](std::size_t index) {
            const std::int16_t leader = keys.leaders[index];
            return leader == BlockKeys::kNoLeader || keys.keys[leader] < text_;
        };
        std::size_t found = end;
        if (start == 0) {
            found = *std::ranges::partition_point(std::views::iota(std::size_t{0}, end), isBelow);
        } else {
            for (std::size_t index = start; index < end && found == end; ++index) {
                if (keys.states[index] == State::Shown && !(keys.keys[index] < text_))
                    found = index;
            }
        }

        const std::uint64_t limit = tree_.walkLimit();
        if (found < end) return found - start < limit ? nodeAt(first, found) : HierarchyNode{};
        if (end < count) {
            if (end - start < limit) tree_.titleView(nodeAt(first, end));
            return {};
        }
        if (count - start >= limit) return {};
        for (std::size_t index = count; index-- > start;) {
            if (keys.states[index] == State::Shown) return nodeAt(first, index);
        }
        return first;
    }

    /// The key of a shown node, taken from its block's keys where that has them.
    std::string_view shownKey(const HierarchyNode& node, std::string_view title) {
        if (!isUpdateNode(node)) {
            const BlockKeys* keys = blockKeysOf(node);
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
            if (const BlockKeys* keys = blockKeysOf(first)) return searchBlock(first, *keys);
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

    HierarchyNode skipHidden(HierarchyNode node) const {
        while (node && isHidden(node)) {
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
    return TitleSearch(*this, normalisedText, comparesHeaders).run(start, section);
}
