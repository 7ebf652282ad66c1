#include "search/results/conjunction.h"

#include <algorithm>
#include <span>
#include <utility>

#include "search/results/entryruns.h"
#include "search/results/hitmemory.h"

namespace {

/// How many hits may be held beyond twice those still used, before they are written out. Each hit
/// that is dropped is thereby copied at most once more.
constexpr std::size_t kTolerableWaste = 64;

}  // namespace

Conjunction::Conjunction(C_result_list& list) {
    list.sortIntoEntryOrder();
    needsPostProcessing_ = list.needsPostProcessing;
    hits_ = std::move(list.hits);
    count_ = hits_.size();
    for (std::span<const searchResult> rest = hits_; !rest.empty();) {
        const std::size_t begin = hits_.size() - rest.size();
        const std::size_t size = takeEntry(rest).size();
        entries_.push_back({runs_.size(), runs_.size(), size});
        runs_.push_back({begin, size});
    }
}

std::size_t Conjunction::adopt(Conjunction& other) {
    const std::size_t runOffset = runs_.size();
    const std::size_t hitOffset = hits_.size();
    hits_.insert(hits_.end(), other.hits_.begin(), other.hits_.end());
    for (const Run& run : other.runs_) {
        const auto moved = [runOffset](std::size_t number) {
            return number == kNoRun ? kNoRun : number + runOffset;
        };
        runs_.push_back({run.begin + hitOffset, run.size, moved(run.next), moved(run.sortedUpTo)});
    }
    needsPostProcessing_ |= other.needsPostProcessing_;
    return runOffset;
}

Conjunction Conjunction::merge(Conjunction front, Conjunction back) {
    const std::vector<Entry> frontEntries = std::move(front.entries_);
    const std::vector<Entry> backEntries = std::move(back.entries_);
    // The one that holds more keeps its numbers, so a long chain copies only the new term's hits.
    const bool frontAdopts = front.hits_.size() >= back.hits_.size();
    Conjunction result = std::move(frontAdopts ? front : back);
    const std::size_t offset = result.adopt(frontAdopts ? back : front);
    const std::size_t frontOffset = frontAdopts ? 0 : offset;
    const std::size_t backOffset = frontAdopts ? offset : 0;

    result.entries_.clear();
    result.count_ = 0;
    auto f = frontEntries.begin();
    auto b = backEntries.begin();
    while (f != frontEntries.end() && b != backEntries.end()) {
        const searchResult& inFront = result.firstHit(*f, frontOffset);
        const searchResult& inBack = result.firstHit(*b, backOffset);
        if (compareEntryPoint(inFront, inBack)) {
            ++f;
        } else if (compareEntryPoint(inBack, inFront)) {
            ++b;
        } else {
            result.runs_[f->last + frontOffset].next = b->first + backOffset;
            result.entries_.push_back(
                {f->first + frontOffset, b->last + backOffset, f->count + b->count});
            result.count_ += f->count + b->count;
            ++f;
            ++b;
        }
    }
    result.compactIfWasteful();
    return result;
}

void Conjunction::keepEntries(const std::function<bool(const searchResult&)>& passes) {
    std::erase_if(entries_, [&](const Entry& entry) { return !passes(firstHit(entry, 0)); });
    count_ = 0;
    for (const Entry& entry : entries_) {
        count_ += entry.count;
        // This takes in every mark made before within the entry: sorting the whole stably gives
        // what sorting a part of it first and then the whole gives.
        if (entry.first != entry.last) runs_[entry.first].sortedUpTo = entry.last;
    }
    compactIfWasteful();
}

std::unique_ptr<C_result_list> Conjunction::writeOut() {
    auto list = std::make_unique<C_result_list>();
    reserveHits(list->hits, count_);
    for (const Entry& entry : entries_) {
        std::size_t sortedUpTo = kNoRun;
        std::size_t sortedFrom = 0;
        for (std::size_t run = entry.first; run != kNoRun; run = runs_[run].next) {
            if (sortedUpTo == kNoRun && runs_[run].sortedUpTo != kNoRun) {
                sortedUpTo = runs_[run].sortedUpTo;
                sortedFrom = list->hits.size();
            }
            const auto begin = hits_.begin() + static_cast<std::ptrdiff_t>(runs_[run].begin);
            list->hits.insert(list->hits.end(), begin,
                              begin + static_cast<std::ptrdiff_t>(runs_[run].size));
            if (run != sortedUpTo) continue;
            std::stable_sort(list->hits.begin() + static_cast<std::ptrdiff_t>(sortedFrom),
                             list->hits.end(), compareEntryPointAndWordNumber);
            sortedUpTo = kNoRun;
        }
    }
    list->needsPostProcessing = needsPostProcessing_;
    list->sorted = true;
    *this = Conjunction();
    return list;
}

void Conjunction::compactIfWasteful() {
    if (hits_.size() > 2 * count_ + kTolerableWaste) *this = Conjunction(*writeOut());
}
