// Filling a result list and reading it back.

#include "search/results/resultlist.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <new>
#include <utility>

#include "bookdb/registry/bookids.h"
#include "objects/core/hit.h"
#include "search/results/hitmemory.h"

namespace {

/// Room that is never used costs nothing, whereas every move touches fresh memory.
constexpr std::size_t kGrowthFactor = 4;

constexpr float kLowestShownRelevance = 0.01f;
constexpr float kNoRelevance = -1.0f;

/// The kinds of key that an incremental list presents as ordinary entries.
bool listsAsPlainEntry(std::uint32_t keyFlags) {
    const std::uint32_t kind = keyFlags & 0xF0;
    return kind == 0x30 || kind == 0x50;
}

searchResult hitOf(const S_key_data& key, int lexId, float relevance) {
    return {.matchType = key.info,
            .entryPoint = key.value,
            .wordNumber = key.extra,
            .relevance = relevance,
            .keyFlags = static_cast<std::int32_t>(key.flags),
            .lexId = lexId,
            .keyExtra = key.extra2};
}

/// A hit's place in rank order as one number: the lower, the earlier, as `compareRelevances`
/// puts them.
std::uint64_t rankKey(const searchResult& hit) {
    constexpr std::uint32_t kSign = 0x80000000;
    // Equal numbers are of equal rank, -0 and 0 too. One that is none ranks last.
    if (std::isnan(hit.relevance)) return ~std::uint64_t{0};
    const auto bits = std::bit_cast<std::uint32_t>(hit.relevance == 0 ? 0.0f : hit.relevance);
    const std::uint32_t ascending = (bits & kSign) != 0 ? ~bits : bits | kSign;
    return std::uint64_t{~ascending} << 32 | ~hit.hitCount;
}

struct RankedHit {
    std::uint64_t key;
    std::uint32_t index;
};

constexpr int kDigitBits = 8;
constexpr std::size_t kDigitValues = std::size_t{1} << kDigitBits;
constexpr int kDigits = 64 / kDigitBits;
/// Below this, counting the digits costs more than comparing.
constexpr std::size_t kFewestSortedByDigits = 256;

/// A stable sort by rank. A long list is sorted without comparing: a ranked list may have a million
/// hits, and sorting them by comparison took longer than ranking them. Its keys are sorted digit by
/// digit from the last, each pass keeping the order of the one before, and a digit that all share
/// is passed over.
void sortByDigits(std::vector<searchResult>& hits) {
    std::vector<RankedHit> ranked(hits.size());
    std::array<std::array<std::size_t, kDigitValues>, kDigits> counts{};
    for (std::size_t index = 0; index < hits.size(); ++index) {
        const std::uint64_t key = rankKey(hits[index]);
        ranked[index] = {key, static_cast<std::uint32_t>(index)};
        for (int digit = 0; digit < kDigits; ++digit)
            ++counts[digit][(key >> (digit * kDigitBits)) % kDigitValues];
    }

    std::vector<RankedHit> passed(hits.size());
    for (int digit = 0; digit < kDigits; ++digit) {
        std::array<std::size_t, kDigitValues>& starts = counts[digit];
        if (std::ranges::find(starts, hits.size()) != starts.end()) continue;
        std::size_t start = 0;
        for (std::size_t& count : starts)
            start += std::exchange(count, start);
        for (const RankedHit& hit : ranked)
            passed[starts[(hit.key >> (digit * kDigitBits)) % kDigitValues]++] = hit;
        ranked.swap(passed);
    }

    std::vector<searchResult> sorted;
    reserveHits(sorted, hits.size());
    for (const RankedHit& hit : ranked)
        sorted.push_back(hits[hit.index]);
    hits = std::move(sorted);
}

/// Where the room for sorting by digits cannot be had, the hits are sorted by comparing, which
/// makes do without.
void sortByRank(std::vector<searchResult>& hits) {
    if (hits.size() >= kFewestSortedByDigits) {
        try {
            return sortByDigits(hits);
        } catch (const std::bad_alloc&) {
            // The hits are as they were: they are replaced only once all is sorted.
        }
    }
    std::ranges::stable_sort(hits, std::less{}, rankKey);
}

void appendHits(std::vector<searchResult>& to, std::vector<searchResult>&& from) {
    if (to.empty()) {
        to = std::move(from);
    } else {
        to.insert(to.end(), from.begin(), from.end());
    }
}

}  // namespace

void C_result_list::init(bool phonetic, bool fullText) {
    phoneticSearch = phonetic;
    fullTextSearch = fullText;
}

int C_result_list::insert(searchResult hit) {
    if (!bookid::isPublished(hit.lexId)) needsPostProcessing = true;
    sorted = false;
    if (hits.size() == hits.capacity()) reserveHits(hits, kGrowthFactor * hits.size());
    hits.push_back(hit);
    return 0;
}

int C_result_list::insert(const S_key_data& key, float relevance) {
    searchResult hit = hitOf(key, static_cast<int>(key.info), relevance);
    if (listsAsPlainEntry(key.flags) && isIncrementalSearch()) hit.keyFlags = kKeyHeading;
    return insert(hit);
}

int C_result_list::insertIfNotDuplicate(const S_key_data& key) {
    if (!hits.empty() && hits.back().lexId == static_cast<int>(key.info) &&
        hits.back().entryPoint == key.value) {
        return -1;
    }
    return insert(key, 1.0f);
}

int C_result_list::insertWithRelevances(const S_key_data& key, int lexId, unsigned matchTypeOffset,
                                        int argumentNumber, int weightPercent) {
    searchResult hit =
        hitOf(key, lexId, weightPercent != 0 ? static_cast<float>(weightPercent) / 100 : 1.0f);
    hit.argumentNumber = static_cast<std::uint32_t>(argumentNumber);
    hit.matchType += matchTypeOffset;
    return insert(hit);
}

void C_result_list::append(C_result_list other) {
    if (!other.hits.empty()) sorted = false;
    appendHits(hits, std::move(other.hits));
    appendHits(wordHits, std::move(other.wordHits));
    needsPostProcessing |= other.needsPostProcessing;
}

const searchResult* C_result_list::hitAt(unsigned number) const {
    return number >= 1 && number <= hits.size() ? &hits[number - 1] : nullptr;
}

bool C_result_list::getSearchResult(searchResult& hit, unsigned number) const {
    const searchResult* found = hitAt(number);
    if (found) hit = *found;
    return found != nullptr;
}

int C_result_list::getKeyData(S_key_data& key, unsigned number, std::string*) const {
    const searchResult* hit = hitAt(number);
    if (!hit) return -1;
    key.flags = static_cast<std::uint32_t>(hit->keyFlags);
    key.info = static_cast<std::uint32_t>(hit->lexId);
    key.value = hit->entryPoint;
    key.extra = hit->wordNumber;
    return 0;
}

float C_result_list::getRelevance(unsigned number) const {
    const searchResult* hit = hitAt(number);
    return hit ? hit->relevance : 0.0f;
}

float C_result_list::getNormalizedRelevance(unsigned number) const {
    const searchResult* hit = hitAt(number);
    return hit ? getNormalizedRelevanceValue(hit->relevance) : kNoRelevance;
}

float C_result_list::getNormalizedRelevanceValue(float relevance) {
    return std::clamp(relevance, kLowestShownRelevance, 1.0f);
}

int C_result_list::integerRelevance(float relevance) {
    if (relevance == kNoRelevance) return -1;
    // Saved lists supply relevances, so the value may be anything, even no number.
    constexpr double kLowestPercent = -1e9;
    return static_cast<int>(std::min(100.0, std::max(kLowestPercent, relevance * 100.0 + 0.5)));
}

void C_result_list::getWordPositions(std::vector<int>& positions, const S_result& entry) const {
    const searchResult wanted{.entryPoint = entry.entryPoint(), .lexId = entry.bookId()};
    const auto [first, last] =
        std::equal_range(wordHits.begin(), wordHits.end(), wanted, compareEntryPoint);
    if (first == last) return;

    positions.clear();
    for (const searchResult& hit : std::span(first, last))
        positions.push_back(static_cast<int>(hit.wordNumber));
    std::sort(positions.begin(), positions.end());
}

void C_result_list::markAsDeleted(int number) {
    if (hitAt(number)) hits[number - 1].keyFlags = kKeyDeleted;
}

void C_result_list::removeDeleted() {
    std::erase_if(hits, isDeleted);
}

void C_result_list::sortRelevances() {
    sortByRank(hits);
}

void C_result_list::sortIntoEntryOrder() {
    if (std::exchange(sorted, true)) return;
    // An index yields the hits of one key in order, so there is often little or nothing to do.
    const auto order = compareEntryPointAndWordNumber;
    const auto rest = std::is_sorted_until(hits.begin(), hits.end(), order);
    if (!std::is_sorted(rest, hits.end(), order)) std::stable_sort(rest, hits.end(), order);
    std::inplace_merge(hits.begin(), rest, hits.end(), order);
}
