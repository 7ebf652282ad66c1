/*
 * Chains AND and NEAR by appending the hits of each operand to one array and linking runs of them
 * by number, rather than building a merged list at every step. Both operators walk two entry lists
 * in step and link the entries found in both; where a NEAR may drop hits, those kept are copied
 * into new runs. Sorting is put off: marks on the runs say which stretches to sort, and this
 * happens once hits are copied out for the final list or a compaction. Dropped entries leave their
 * hits behind, so the count of hits still in use must be right before the check for waste.
 */
#include "search/results/conjunction.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <span>
#include <utility>

#include "search/results/entryruns.h"
#include "search/results/hitmemory.h"
#include "search/results/nearhits.h"

namespace {

/// How many hits may be held beyond twice those still used, before they are written out. Each hit
/// that is dropped is thereby copied at most once more.
constexpr std::size_t kTolerableWaste = 64;

}  // namespace

Conjunction::Span::Span(const searchResult& hit)
    : lowestWord(hit.wordNumber),
      highestWord(hit.wordNumber),
      lowestTerm(hit.argumentNumber),
      highestTerm(hit.argumentNumber) {}

void Conjunction::Span::widen(const Span& other) {
    lowestWord = std::min(lowestWord, other.lowestWord);
    highestWord = std::max(highestWord, other.highestWord);
    lowestTerm = std::min(lowestTerm, other.lowestTerm);
    highestTerm = std::max(highestTerm, other.highestTerm);
}

// Measures the outermost words of the entry, so a pass holds for every pair in between. A failure
// settles nothing yet: hits at 3, 5, 90 and 92 span 89 words, though each may have a close
// partner. The difference is taken in 64 bits to compare it with a signed allowance.
bool Conjunction::Span::isNear(int distance) const {
    return std::int64_t{highestWord} - lowestWord <=
           allowedWords(lowestTerm, highestTerm, distance);
}

// Takes the hits out of the list, which the caller can no longer read them from. Each entry starts
// as a single run; the sorting comes first because takeEntry groups only neighbours.
Conjunction::Conjunction(C_result_list& list) {
    list.sortIntoEntryOrder();
    needsPostProcessing_ = list.needsPostProcessing;
    hits_ = std::move(list.hits);
    count_ = hits_.size();
    for (std::span<const searchResult> rest = hits_; !rest.empty();) {
        // Read before takeEntry shortens the rest: with 10 hits of which 7 are left, the run
        // begins at 3.
        const std::size_t begin = hits_.size() - rest.size();
        const std::span<const searchResult> run = takeEntry(rest);
        Span span(run.front());
        for (const searchResult& hit : run)
            span.widen(Span(hit));
        // Both numbers are the one that the run gets in the next statement, so the entry has to be
        // added first.
        entries_.push_back({runs_.size(), runs_.size(), run.size(), span});
        runs_.push_back({begin, run.size()});
    }
}

// Entries and the count are not taken over; the callers link the entries anew, with the run
// numbers raised by the returned offset. Sets of words are appended as well, so a caller whose
// operand has some must note the size of words_ beforehand.
std::size_t Conjunction::adopt(Conjunction& other) {
    const std::size_t runOffset = runs_.size();
    const std::size_t hitOffset = hits_.size();
    hits_.insert(hits_.end(), other.hits_.begin(), other.hits_.end());
    for (const Run& run : other.runs_) {
        const auto moved = [runOffset](std::size_t number) {
            // The mark for no run must not be shifted: it is the largest number, and adding 3
            // would wrap it round to run 2.
            return number == kNoRun ? kNoRun : number + runOffset;
        };
        runs_.push_back({run.begin + hitOffset, run.size, moved(run.next), moved(run.sortedUpTo)});
    }
    std::ranges::move(other.words_, std::back_inserter(words_));
    hitsWalked_ += other.hitsWalked_;
    needsPostProcessing_ |= other.needsPostProcessing_;
    return runOffset;
}

// Adds to count_, so the callers set it to zero before they link their entries. No hit moves here;
// only the last run of the front is pointed at the first of the back.
Conjunction::Entry Conjunction::link(const Entry& front, const Entry& back, bool sortFront,
                                     bool sortBack, bool near) {
    // A later mark on the same run spans the earlier one.
    if (sortFront) runs_[front.first].sortedUpTo = front.last;
    if (sortBack) runs_[back.first].sortedUpTo = back.last;
    const std::size_t words = joinWords(front, back);
    runs_[front.last].next = back.first;
    Span span = front.span;
    span.widen(back.span);
    count_ += front.count + back.count;
    // A right part from an earlier NEAR is forgotten here. The list was then unsorted, so the mark
    // set above spans both old parts and has them sorted into one.
    return {front.first, back.last, front.count + back.count, span, near ? back.first : kNoRun,
            words};
}

// Stops at the entry's last run instead of following links to their end. Repeated words enter the
// set once, but every hit counts as walked.
void Conjunction::addWords(std::set<std::uint32_t>& to, const Entry& entry) {
    for (std::size_t run = entry.first;; run = runs_[run].next) {
        const auto begin = hits_.begin() + static_cast<std::ptrdiff_t>(runs_[run].begin);
        for (auto hit = begin; hit != begin + static_cast<std::ptrdiff_t>(runs_[run].size); ++hit)
            to.insert(hit->wordNumber);
        hitsWalked_ += runs_[run].size;
        if (run == entry.last) break;
    }
}

std::size_t Conjunction::joinWords(const Entry& front, const Entry& back) {
    // Entries that always passed the quick check have no set, and none is built for them here.
    if (front.words == kNoRun && back.words == kNoRun) return kNoRun;
    if (front.words == kNoRun || back.words == kNoRun) {
        const bool frontHas = front.words != kNoRun;
        addWords(words_[frontHas ? front.words : back.words], frontHas ? back : front);
        return frontHas ? front.words : back.words;
    }
    // The smaller goes into the larger, so that each word moves a few times at most.
    std::size_t into = front.words;
    std::size_t from = back.words;
    if (words_[into].size() < words_[from].size()) std::swap(into, from);
    // Counted first, since merging takes elements out of this set.
    hitsWalked_ += words_[from].size();
    words_[into].merge(words_[from]);
    // Merging leaves behind the words that both sets had. The emptied slot itself stays, as other
    // entries refer to their sets by position.
    words_[from] = {};
    return into;
}

// Stores the number of a newly built set in `front`, so that link can hand it on to the joined
// entry. When the answer is no, the caller has to empty that set, because it may list words of
// hits about to be dropped.
bool Conjunction::keepsAll(Entry& front, const Entry& back, int distance) {
    if (front.words == kNoRun) {
        front.words = words_.size();
        addWords(words_.emplace_back(), front);
    }
    // Bound only after the set was added, which may have moved all the sets in memory.
    const std::set<std::uint32_t>& words = words_[front.words];
    std::vector<std::int64_t> others;
    for (std::size_t run = back.first;; run = runs_[run].next) {
        const auto begin = hits_.begin() + static_cast<std::ptrdiff_t>(runs_[run].begin);
        for (auto hit = begin; hit != begin + static_cast<std::ptrdiff_t>(runs_[run].size); ++hit)
            others.push_back(hit->wordNumber);
        if (run == back.last) break;
    }
    hitsWalked_ += others.size();
    // The sweep below needs ascending words, so that what lies before the current reach is settled
    // for good.
    std::ranges::sort(others);

    Span both = front.span;
    both.widen(back.span);
    const std::int64_t allowed = allowedWords(both.lowestTerm, both.highestTerm, distance);
    // Whether a word of the front stands from `from` to `to`, both included.
    const auto hasWordIn = [&words](std::int64_t from, std::int64_t to) {
        // The stretch is empty where reaches overlap: with an allowance of 5, words 10 and 12 ask
        // for 16 to 6. It can also lie wholly below the first word.
        if (from > to || to < 0) return false;
        const auto found =
            words.lower_bound(static_cast<std::uint32_t>(std::max<std::int64_t>(from, 0)));
        return found != words.end() && *found <= to;
    };
    // The last position within reach of the words seen so far. With an allowance of 5 and back
    // words 10 and 30, front words may stand at 5 to 15 and 25 to 35; one at 20 falls in the gap
    // from 16 to 24 and ends the check.
    std::int64_t reached = -1;
    for (const std::int64_t word : others) {
        if (!hasWordIn(word - allowed, word + allowed)) return false;
        // No word of the front between the reach of the words before and this one's.
        if (hasWordIn(reached + 1, word - allowed - 1)) return false;
        reached = std::max(reached, word + allowed);
    }
    // What remains are front words behind the last reach, from 36 on in that example.
    return !hasWordIn(reached + 1, std::numeric_limits<std::uint32_t>::max());
}

// Whichever operand is adopted, the front's runs are linked before the back's, so the choice
// affects only the copying and not the order of hits.
Conjunction Conjunction::merge(Conjunction front, Conjunction back) {
    const std::vector<Entry> frontEntries = std::move(front.entries_);
    const std::vector<Entry> backEntries = std::move(back.entries_);
    // A merge sorts an operand that is not known to be in entry order.
    const bool sortFront = !front.sorted_;
    const bool sortBack = !back.sorted_;
    // The one that holds more keeps its numbers, so a long chain copies only the new term's hits.
    const bool frontAdopts = front.hits_.size() >= back.hits_.size();
    Conjunction result = std::move(frontAdopts ? front : back);
    // Must precede adopt, which appends the other operand's sets.
    const std::size_t wordsOffset = result.words_.size();
    const std::size_t offset = result.adopt(frontAdopts ? back : front);
    const auto moved = [](Entry entry, std::size_t runOffset, std::size_t wordsOffset) {
        entry.first += runOffset;
        entry.last += runOffset;
        if (entry.words != kNoRun) entry.words += wordsOffset;
        return entry;
    };

    result.entries_.clear();
    result.count_ = 0;
    auto f = frontEntries.begin();
    auto b = backEntries.begin();
    while (f != frontEntries.end() && b != backEntries.end()) {
        // Only the adopted side is renumbered. If the front holds 4 runs and adopts the back, the
        // back's run 0 becomes run 4.
        const Entry inFront = moved(*f, frontAdopts ? 0 : offset, frontAdopts ? 0 : wordsOffset);
        const Entry inBack = moved(*b, frontAdopts ? offset : 0, frontAdopts ? wordsOffset : 0);
        // The entry that comes first has no partner on the other side and is passed over; its hits
        // stay in the array, unused.
        if (compareEntryPoint(result.firstHit(inFront), result.firstHit(inBack))) {
            ++f;
        } else if (compareEntryPoint(result.firstHit(inBack), result.firstHit(inFront))) {
            ++b;
        } else {
            result.entries_.push_back(result.link(inFront, inBack, sortFront, sortBack, false));
            ++f;
            ++b;
        }
    }
    // As after doAnd, an entry's hits now count as sorted although the front's all precede the
    // back's. The next merge therefore sets no mark and leaves this order alone.
    result.sorted_ = true;
    result.compactIfWasteful();
    return result;
}

void Conjunction::near(C_result_list& next, int distance) {
    // Freshly made from a list, it has no sets of words, so run numbers are all that must be
    // shifted below.
    Conjunction back(next);
    const std::vector<Entry> frontEntries = std::move(entries_);
    const std::size_t offset = adopt(back);

    entries_.clear();
    count_ = 0;
    auto f = frontEntries.begin();
    auto b = back.entries_.begin();
    while (f != frontEntries.end() && b != back.entries_.end()) {
        Entry inBack = *b;
        inBack.first += offset;
        inBack.last += offset;
        if (compareEntryPoint(firstHit(*f), firstHit(inBack))) {
            ++f;
            continue;
        }
        if (compareEntryPoint(firstHit(inBack), firstHit(*f))) {
            ++b;
            continue;
        }
        Span both = f->span;
        both.widen(inBack.span);
        // Then each side's hits all stay and lend nothing.
        Entry front = *f;
        // The cheap check of the spans comes first; hits are walked only where it fails. The right
        // side needs no sorting mark, as its list was sorted when taken in.
        if (both.isNear(distance) || keepsAll(front, inBack, distance)) {
            entries_.push_back(link(front, inBack, !sorted_, false, true));
        } else {
            // Rebuilt from the hits kept, should the entry again stand far apart.
            if (front.words != kNoRun) words_[front.words] = {};
            // No value means that no two hits were near, and the entry drops out.
            if (const std::optional<Entry> kept = nearHits(front, inBack, distance))
                entries_.push_back(*kept);
        }
        ++f;
        ++b;
    }
    // Left and right hits follow each other, each side in its own word order, so the next operator
    // has to sort the two together.
    sorted_ = false;
    compactIfWasteful();
}

std::optional<Conjunction::Entry> Conjunction::nearHits(const Entry& front, const Entry& back,
                                                        int distance) {
    // The hits of each side in the order that a merge takes them in.
    std::vector<searchResult> left;
    // Following links to their end is right only because the two entries have not been linked to
    // each other.
    appendRuns(left, front.first, kNoRun);
    if (!sorted_) std::stable_sort(left.begin(), left.end(), compareEntryPointAndWordNumber);
    std::vector<searchResult> right;
    appendRuns(right, back.first, kNoRun);
    hitsWalked_ += left.size() + right.size();

    std::vector<searchResult> kept;
    // Run once each way, since a call collects hits of its first argument only. The size in
    // between tells where the right side's hits begin.
    collectNearHits(left, right, distance, kept);
    const std::size_t keptOfLeft = kept.size();
    collectNearHits(right, left, distance, kept);
    // Nearness goes both ways, so either both sides keep hits or neither does.
    if (keptOfLeft == 0 || keptOfLeft == kept.size()) return std::nullopt;

    // The old runs are left unused. With 5 hits kept, 2 of them from the left, and 100 hits held
    // before, the new runs cover 100 to 101 and 102 to 104.
    const std::size_t begin = hits_.size();
    hits_.insert(hits_.end(), kept.begin(), kept.end());
    const std::size_t leftRun = runs_.size();
    runs_.push_back({begin, keptOfLeft, leftRun + 1});
    runs_.push_back({begin + keptOfLeft, kept.size() - keptOfLeft});
    Span span(kept.front());
    for (const searchResult& hit : kept)
        span.widen(Span(hit));
    // These entries bypass link, which otherwise does the counting.
    count_ += kept.size();
    return Entry{leftRun, leftRun + 1, kept.size(), span, leftRun + 1};
}

void Conjunction::keepEntries(const std::function<bool(const searchResult&)>& passes) {
    std::erase_if(entries_, [&](const Entry& entry) { return !passes(firstHit(entry)); });
    count_ = 0;
    for (const Entry& entry : entries_)
        count_ += entry.count;
    sorted_ = false;
    compactIfWasteful();
}

// The run `end` itself is left out, so passing an entry's right part writes just its left one.
void Conjunction::appendRuns(std::vector<searchResult>& to, std::size_t first,
                             std::size_t end) const {
    std::size_t sortedUpTo = kNoRun;
    std::size_t sortedFrom = 0;
    for (std::size_t run = first; run != end; run = runs_[run].next) {
        // A mark within the runs that are sorted already changes nothing: sorting the whole stably
        // gives what sorting a part of it first and then the whole gives.
        if (sortedUpTo == kNoRun && runs_[run].sortedUpTo != kNoRun) {
            sortedUpTo = runs_[run].sortedUpTo;
            sortedFrom = to.size();
        }
        const auto begin = hits_.begin() + static_cast<std::ptrdiff_t>(runs_[run].begin);
        to.insert(to.end(), begin, begin + static_cast<std::ptrdiff_t>(runs_[run].size));
        // Sorting waits for the run that the mark names. If run 4 links to 7 and 9 and is marked
        // up to 7, the hits of 4 and 7 are sorted together, and those of 9 follow as they stand.
        if (run != sortedUpTo) continue;
        const auto sorted = to.begin() + static_cast<std::ptrdiff_t>(sortedFrom);
        if (!std::is_sorted(sorted, to.end(), compareEntryPointAndWordNumber))
            std::stable_sort(sorted, to.end(), compareEntryPointAndWordNumber);
        sortedUpTo = kNoRun;
    }
}

std::unique_ptr<C_result_list> Conjunction::writeOut() {
    auto list = std::make_unique<C_result_list>();
    reserveHits(list->hits, count_);
    // Left parts of all entries come before any right part, as a NEAR gives them: A left, B left,
    // A right, B right. After an AND there are no right parts, and this loop writes everything.
    for (const Entry& entry : entries_)
        appendRuns(list->hits, entry.first, entry.rightPart);
    for (const Entry& entry : entries_) {
        if (entry.rightPart != kNoRun) appendRuns(list->hits, entry.rightPart, kNoRun);
    }
    list->needsPostProcessing = needsPostProcessing_;
    list->sorted = sorted_;
    *this = Conjunction();
    return list;
}

void Conjunction::compactIfWasteful() {
    // With 100 hits in use, 264 may be held; the 265th sets off the copying.
    if (hits_.size() <= 2 * count_ + kTolerableWaste) return;
    Conjunction compact;
    reserveHits(compact.hits_, count_);
    // Copying applies the marks, so the new runs carry none.
    const auto intoRun = [&](std::size_t first, std::size_t end) {
        const std::size_t begin = compact.hits_.size();
        appendRuns(compact.hits_, first, end);
        compact.runs_.push_back({begin, compact.hits_.size() - begin});
        return compact.runs_.size() - 1;
    };
    for (const Entry& entry : entries_) {
        Entry kept = entry;
        if (entry.words != kNoRun) {
            // Only sets that a remaining entry refers to move over, which also clears out the
            // emptied slots.
            kept.words = compact.words_.size();
            compact.words_.push_back(std::move(words_[entry.words]));
        }
        // The parts stay separate runs, as writeOut needs to tell them apart. The numbers passed
        // in are read from the old entry, while the copy receives the new ones.
        kept.first = kept.last = intoRun(entry.first, entry.rightPart);
        if (entry.rightPart != kNoRun) {
            kept.rightPart = kept.last = intoRun(entry.rightPart, kNoRun);
            compact.runs_[kept.first].next = kept.rightPart;
        }
        compact.entries_.push_back(kept);
    }
    compact.count_ = count_;
    compact.hitsWalked_ = hitsWalked_;
    compact.needsPostProcessing_ = needsPostProcessing_;
    compact.sorted_ = sorted_;
    *this = std::move(compact);
}
