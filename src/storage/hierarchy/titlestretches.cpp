/*
 * Remembers the node that a search ended at for a whole stretch of texts, so that a later text in
 * the stretch finds it by binary search. The stretches are kept disjoint and sorted by their upper
 * ends, with the heads of both ends in two parallel arrays that must change together with them.
 * Adding first joins a stretch to a neighbour with the same node.
 */
#include "storage/hierarchy/titlestretches.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/strings/keyhead.h"

namespace {

using Bound = std::optional<TextBound>;

constexpr std::uint64_t kNoHighHead = std::numeric_limits<std::uint64_t>::max();

/// Whether `bound` as an upper end lies below `other`; a missing one lies above all.
bool isLowerHigh(const Bound& bound, const Bound& other) {
    if (!bound || !other) return bound && !other;
    if (bound->text != other->text) return bound->text < other->text;
    // At the same text, the end that leaves it out is the lower: "up to m, without m" lies below
    // "up to m, with m".
    return !bound->isIncluded && other->isIncluded;
}

/// Whether `bound` as a lower end lies below `other`; a missing one lies below all.
bool isLowerLow(const Bound& bound, const Bound& other) {
    if (!bound || !other) return !bound && other;
    if (bound->text != other->text) return bound->text < other->text;
    return bound->isIncluded && !other->isIncluded;
}

/// Whether no text lies at or below `high` and at or above `low` together.
bool isApart(const Bound& high, const Bound& low) {
    if (!high || !low) return false;
    if (high->text != low->text) return high->text < low->text;
    // Ends that meet at one text share it only if both include it, so a stretch up to and with "m"
    // is apart from one that starts just above "m".
    return !(high->isIncluded && low->isIncluded);
}

}  // namespace

void TextStretch::narrowTo(TextStretch other) {
    if (isLowerLow(low, other.low)) low = std::move(other.low);
    if (isLowerHigh(other.high, high)) high = std::move(other.high);
}

std::size_t TitleStretches::firstReaching(std::string_view text, std::uint64_t head) const {
    std::size_t low = 0;
    std::size_t high = highHeads_.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        bool isBelow;
        if (highHeads_[middle] != head) {
            isBelow = highHeads_[middle] < head;
        } else {
            const Bound& end = stretches_[middle].high;
            // Equal heads leave the order open, so the texts decide; a missing end is never below,
            // even for a text with the greatest head.
            isBelow = end && (end->text < text || (end->text == text && !end->isIncluded));
        }
        if (isBelow) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

const HierarchyNode* TitleStretches::find(std::string_view text) const {
    const std::uint64_t head = keyHead(text);
    const std::size_t at = firstReaching(text, head);
    if (at == stretches_.size()) return nullptr;
    // The stretches before this one end below the text and those after it start above its end, so
    // only its lower end is left to check.
    if (lowHeads_[at] != head) return lowHeads_[at] < head ? &stretches_[at].node : nullptr;
    const Bound& start = stretches_[at].low;
    const bool isAbove = !start || start->text < text || (start->text == text && start->isIncluded);
    return isAbove ? &stretches_[at].node : nullptr;
}

void TitleStretches::add(TextStretch texts, const HierarchyNode& node) {
    if (stretches_.size() >= kMostStretches) clear();
    Stretch added{std::move(texts), node};
    const auto positionOf = [this](const Bound& end) {
        return static_cast<std::size_t>(
            std::ranges::partition_point(
                stretches_,
                [&end](const Stretch& stretch) { return isLowerHigh(stretch.high, end); }) -
            stretches_.begin());
    };

    // The node's texts form one stretch, so the one known already lies next to it.
    std::size_t at = positionOf(added.high);
    // Where `at` is 0, `at - 1` wraps to the largest value, which the size check skips.
    for (const std::size_t next : {at, at - 1}) {
        if (next >= stretches_.size() || stretches_[next].node != node) continue;
        Stretch& known = stretches_[next];
        if (isLowerLow(known.low, added.low)) added.low = std::move(known.low);
        if (isLowerHigh(added.high, known.high)) added.high = std::move(known.high);
        stretches_.erase(stretches_.begin() + next);
        highHeads_.erase(highHeads_.begin() + next);
        lowHeads_.erase(lowHeads_.begin() + next);
        break;
    }

    // Joining may have raised the upper end, and erasing shifts the places behind, so the place is
    // sought anew.
    at = positionOf(added.high);
    // A stretch that overlaps either neighbour is not stored, as `find` looks at one stretch only
    // and relies on their being disjoint.
    if (at > 0 && !isApart(stretches_[at - 1].high, added.low)) return;
    if (at < stretches_.size() && !isApart(added.high, stretches_[at].low)) return;
    highHeads_.insert(highHeads_.begin() + at,
                      added.high ? keyHead(added.high->text) : kNoHighHead);
    lowHeads_.insert(lowHeads_.begin() + at, added.low ? keyHead(added.low->text) : 0);
    stretches_.insert(stretches_.begin() + at, std::move(added));
}

void TitleStretches::clear() {
    highHeads_.clear();
    lowHeads_.clear();
    stretches_.clear();
}
