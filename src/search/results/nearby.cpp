// The NEAR operator.

#include <algorithm>
#include <limits>
#include <map>

#include "search/results/entryruns.h"
#include "search/results/nearhits.h"
#include "search/results/resultlist.h"

namespace {

using Hits = std::span<const searchResult>;

/// How many words may lie between the two sides' hits in one entry.
std::int64_t allowedDistance(Hits first, Hits second, int distance) {
    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t highest = 0;
    for (Hits side : {first, second}) {
        for (const searchResult& hit : side) {
            lowest = std::min(lowest, hit.argumentNumber);
            highest = std::max(highest, hit.argumentNumber);
        }
    }
    return allowedWords(lowest, highest, distance);
}

/// Gathers the hits of one operand that stand near the other, entry by entry.
///
/// A term's hit in a heading is worth more than one in the text. So that the entry does not lose
/// that worth, a heading hit that is dropped lends its flags to the term's next hit that stays.
class NearHitCollector {
public:
    explicit NearHitCollector(std::vector<searchResult>& result) : result_(result) {}

    void collect(Hits own, Hits other, std::int64_t allowed) {
        rememberPositions(other);
        headings_.clear();
        for (const searchResult& hit : own) {
            if (isNear(hit, allowed)) {
                keep(hit);
            } else if (isInHeading(hit)) {
                searchResult& heading = headings_[hit.argumentNumber];
                if (heading.wordNumber == 0) heading = hit;
            }
        }
    }

private:
    static bool isInHeading(const searchResult& hit) {
        return hit.keyFlags & (kKeyHeading | kKeyMultipleHeading);
    }

    void rememberPositions(Hits hits) {
        positions_.clear();
        for (const searchResult& hit : hits)
            positions_.push_back(hit.wordNumber);
        // After AND or PHRASE the hits of an entry are grouped by operand.
        std::sort(positions_.begin(), positions_.end());
    }

    bool isNear(const searchResult& hit, std::int64_t allowed) const {
        const auto nearest =
            std::lower_bound(positions_.begin(), positions_.end(), hit.wordNumber - allowed);
        return nearest != positions_.end() && *nearest <= hit.wordNumber + allowed;
    }

    void keep(searchResult hit) {
        if (const auto found = headings_.find(hit.argumentNumber); found != headings_.end()) {
            searchResult& heading = found->second;
            if (heading.keyFlags != 0) {
                hit.keyFlags |= heading.keyFlags;
                hit.matchType = heading.matchType;
                hit.keyExtra = heading.keyExtra;
                // The record stays, so that the term lends only once.
                heading.keyFlags = 0;
            }
        }
        result_.push_back(hit);
    }

    std::vector<searchResult>& result_;
    std::vector<std::int64_t> positions_;
    /// By term.
    std::map<std::uint32_t, searchResult> headings_;
};

}  // namespace

std::int64_t allowedWords(std::uint32_t lowestTerm, std::uint32_t highestTerm, int distance) {
    const std::int64_t limit = std::numeric_limits<std::int32_t>::max();
    return std::min(std::int64_t{highestTerm - lowestTerm} * distance, limit);
}

void collectNearHits(Hits own, Hits other, int distance, std::vector<searchResult>& result) {
    NearHitCollector collector(result);
    while (!own.empty() && !other.empty()) {
        if (compareEntryPoint(own.front(), other.front())) {
            own = own.subspan(1);
        } else if (compareEntryPoint(other.front(), own.front())) {
            other = other.subspan(1);
        } else {
            const Hits ownEntry = takeEntry(own);
            const Hits otherEntry = takeEntry(other);
            collector.collect(ownEntry, otherEntry,
                              allowedDistance(ownEntry, otherEntry, distance));
        }
    }
}

void C_result_list::doNearBy(C_result_list& first, C_result_list& second, int distance) {
    first.sortIntoEntryOrder();
    second.sortIntoEntryOrder();
    startMerge(first, second, first.hits.size() + second.hits.size());
    collectNearHits(first.hits, second.hits, distance, hits);
    collectNearHits(second.hits, first.hits, distance, hits);
    sorted = false;
}
