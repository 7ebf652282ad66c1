/*
 * Keeps the outcome of successive NEARs as one growing vector of hits plus a summary per entry, so
 * that a further term is tested against the summaries alone. A new operand's hits are appended,
 * and entries that drop out lose only their summary at first. Their hits stay behind until writing
 * out filters them by the summaries that remain, or until too many have gathered. The summaries
 * must stay in entry order, since both the merge walk and the filter's binary search rely on it.
 */
#include "search/results/nearchain.h"

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

#include "search/results/entryruns.h"
#include "search/results/hitmemory.h"
#include "search/results/nearhits.h"

namespace {

/// How many hits may be held beyond twice those still used, before they are written out.
constexpr std::size_t kTolerableWaste = 64;

std::tuple<std::int32_t, std::uint32_t> keyOf(const searchResult& hit) {
    return {hit.lexId, hit.entryPoint};
}

}  // namespace

NearChain::NearChain(C_result_list& list) {
    needsPostProcessing_ = list.needsPostProcessing;
    hits_ = std::move(list.hits);
    count_ = hits_.size();
    // A NEAR gives the hits of its left operand, then those of its right one, each part in entry
    // order; sorting the first part changes nothing.
    lastBegin_ = static_cast<std::size_t>(
        std::is_sorted_until(hits_.begin(), hits_.end(), compareEntryPointAndWordNumber) -
        hits_.begin());

    // Sorts a copy, because `hits_` must keep its two parts for writing out, while an entry's hits
    // from both parts have to form one run here.
    std::vector<searchResult> byEntry = hits_;
    std::ranges::sort(byEntry, compareEntryPoint);
    for (std::span<const searchResult> rest = byEntry; !rest.empty();) {
        const std::span<const searchResult> run = takeEntry(rest);
        Entry entry{
            run[0].lexId,          run[0].entryPoint,     run[0].wordNumber, run[0].wordNumber,
            run[0].argumentNumber, run[0].argumentNumber, run.size(),        run[0]};
        for (const searchResult& hit : run) {
            entry.lowestWord = std::min(entry.lowestWord, hit.wordNumber);
            entry.highestWord = std::max(entry.highestWord, hit.wordNumber);
            entry.lowestTerm = std::min(entry.lowestTerm, hit.argumentNumber);
            entry.highestTerm = std::max(entry.highestTerm, hit.argumentNumber);
        }
        entries_.push_back(entry);
    }
}

bool NearChain::tryExtend(C_result_list& next, int distance) {
    next.sortIntoEntryOrder();
    std::vector<Entry> kept;
    std::vector<std::span<const searchResult>> added;
    auto entry = entries_.begin();
    for (std::span<const searchResult> rest = next.hits;
         !rest.empty() && entry != entries_.end();) {
        // `next` has no hit in this entry, so its summary is not carried over into `kept`.
        if (keyOf(rest.front()) > std::tuple(entry->lexId, entry->entryPoint)) {
            ++entry;
            continue;
        }
        const std::span<const searchResult> run = takeEntry(rest);
        // The chain lacks this entry. `entry` stays put, as the following run may match it.
        if (keyOf(run.front()) < std::tuple(entry->lexId, entry->entryPoint)) continue;

        Entry both = *entry++;
        for (const searchResult& hit : run) {
            both.lowestWord = std::min(both.lowestWord, hit.wordNumber);
            both.highestWord = std::max(both.highestWord, hit.wordNumber);
            both.lowestTerm = std::min(both.lowestTerm, hit.argumentNumber);
            both.highestTerm = std::max(both.highestTerm, hit.argumentNumber);
        }
        both.count += run.size();
        // Every hit is near every other one, so each side's hits all stay and lend nothing.
        const std::int64_t allowed = allowedWords(both.lowestTerm, both.highestTerm, distance);
        // With terms 1 to 3 and distance 10, 20 words are allowed: hits on words 100 to 118 pass,
        // 100 to 125 do not. Members are untouched up to here, so the chain is still whole on
        // refusal.
        if (std::int64_t{both.highestWord} - both.lowestWord > allowed) return false;
        kept.push_back(both);
        added.push_back(run);
    }

    changed_ = true;
    // Must be set before appending: the former last operand now belongs to the part that gets
    // sorted.
    lastBegin_ = hits_.size();
    for (const std::span<const searchResult> run : added)
        hits_.insert(hits_.end(), run.begin(), run.end());
    entries_ = std::move(kept);
    count_ = 0;
    for (const Entry& both : entries_)
        count_ += both.count;
    needsPostProcessing_ |= next.needsPostProcessing;
    compactIfWasteful();
    return true;
}

void NearChain::keepEntries(const std::function<bool(const searchResult&)>& passes) {
    // One hit can answer for its entry, since entries are kept or dropped whole.
    std::erase_if(entries_, [&passes](const Entry& entry) { return !passes(entry.hit); });
    changed_ = true;
    count_ = 0;
    for (const Entry& entry : entries_)
        count_ += entry.count;
    compactIfWasteful();
}

void NearChain::compactIfWasteful() {
    // With 100 hits in use, 264 may be held; the 265th triggers the rewrite, after which only used
    // hits remain.
    if (hits_.size() > 2 * count_ + kTolerableWaste) *this = NearChain(*writeOut());
}

bool NearChain::isKept(const searchResult& hit) const {
    return std::ranges::binary_search(entries_, keyOf(hit), std::less{}, [](const Entry& entry) {
        return std::tuple(entry.lexId, entry.entryPoint);
    });
}

std::unique_ptr<C_result_list> NearChain::writeOut() {
    auto list = std::make_unique<C_result_list>();
    if (!changed_) {
        // As it came.
        list->hits = std::move(hits_);
    } else {
        const auto lastBegin = hits_.begin() + static_cast<std::ptrdiff_t>(lastBegin_);
        // The last operand's hits stay behind the sorted part, as a merge appends them after those
        // of its left operand.
        std::stable_sort(hits_.begin(), lastBegin, compareEntryPointAndWordNumber);
        reserveHits(list->hits, count_);
        std::ranges::copy_if(hits_, std::back_inserter(list->hits),
                             [this](const searchResult& hit) { return isKept(hit); });
    }
    list->needsPostProcessing = needsPostProcessing_;
    *this = NearChain();
    return list;
}
