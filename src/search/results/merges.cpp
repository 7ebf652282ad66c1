// The operators of the query language on two result lists, except for NEAR.

#include <algorithm>

#include "search/results/entryruns.h"
#include "search/results/hitmemory.h"
#include "search/results/resultlist.h"

namespace {

using Hits = std::span<const searchResult>;

/// Two hits of an entry are equivalent when they stand in the order of their terms and no further
/// apart than these.
constexpr auto phraseCompare = [](const searchResult& a, const searchResult& b) {
    if (!isSameEntry(a, b)) return compareEntryPoint(a, b);
    // The unsigned difference may wrap, and the cast turns it into a negative number: 3 minus 5
    // gives -2.
    const auto words = static_cast<std::int32_t>(a.wordNumber - b.wordNumber);
    const auto terms = static_cast<std::int32_t>(a.argumentNumber - b.argumentNumber);
    // Term 1 at word 5 and term 2 at word 6 differ by -1 in both, so neither is less and they
    // match. With term 2 at word 8, -3 is less than -1 and the first hit is passed over; with term
    // 2 at word 4, the second one is.
    return words <= 0 && words < terms;
};

/// Wherever the two sides meet in equivalent hits, appends those of `first`, then of `second`.
template <class Less>
void intersect(Hits first, Hits second, Less less, std::vector<searchResult>& result) {
    // The front hit is known to match, so it is taken before anything is tested. Later ones are
    // compared with the same partner, not with each other.
    const auto takeEquivalents = [&](Hits& hits, const searchResult& partner) {
        do {
            result.push_back(hits.front());
            hits = hits.subspan(1);
        } while (!hits.empty() && !less(hits.front(), partner) && !less(partner, hits.front()));
    };
    while (!first.empty() && !second.empty()) {
        const searchResult& left = first.front();
        const searchResult& right = second.front();
        if (less(left, right)) {
            first = first.subspan(1);
        } else if (less(right, left)) {
            second = second.subspan(1);
        } else {
            takeEquivalents(first, right);
            // `left` still refers to the hit in its list, although the span has moved past it.
            takeEquivalents(second, left);
        }
    }
}

}  // namespace

// Empties this list before the operands are read, so neither of them may be this list. A need for
// post-processing that was already set stays set.
void C_result_list::startMerge(const C_result_list& first, const C_result_list& second,
                               std::size_t room) {
    hits.clear();
    reserveHits(hits, room);
    needsPostProcessing |= first.needsPostProcessing || second.needsPostProcessing;
}

C_result_list& C_result_list::doAnd(C_result_list& first, C_result_list& second) {
    first.sortIntoEntryOrder();
    second.sortIntoEntryOrder();
    // No hit is taken twice, so this room is enough for any outcome. An entry with 2 hits in one
    // list and 3 in the other gives all 5.
    startMerge(first, second, first.hits.size() + second.hits.size());
    intersect(first.hits, second.hits, compareEntryPoint, hits);
    sorted = true;
    return *this;
}

C_result_list& C_result_list::doPhrase(C_result_list& first, C_result_list& second) {
    first.sortIntoEntryOrder();
    second.sortIntoEntryOrder();
    startMerge(first, second, first.hits.size() + second.hits.size());
    intersect(first.hits, second.hits, phraseCompare, hits);
    sorted = true;
    return *this;
}

C_result_list& C_result_list::doOr(const C_result_list& first, const C_result_list& second,
                                   unsigned argumentNumber) {
    startMerge(first, second, first.hits.size() + second.hits.size());
    hits.insert(hits.end(), first.hits.begin(), first.hits.end());
    return addAlternatives(second, argumentNumber, 0);
}

C_result_list& C_result_list::doOr(C_result_list&& first, const C_result_list& second,
                                   unsigned argumentNumber, bool firstIsNumbered) {
    // No room is asked for, because the first list's own memory is taken over next.
    startMerge(first, second, 0);
    hits = std::move(first.hits);
    // Growing by a factor, a long chain of alternatives copies each hit only a few times.
    const std::size_t room = hits.size() + second.hits.size();
    // Holding 90 hits with a capacity of 100, 20 more need 110 and get 200.
    if (room > hits.capacity()) reserveHits(hits, std::max(room, 2 * hits.capacity()));
    // The size is read before the second list is appended, so numbering starts at its first hit.
    return addAlternatives(second, argumentNumber, firstIsNumbered ? hits.size() : 0);
}

// An argument number of 0 leaves all hits with the numbers they have.
C_result_list& C_result_list::addAlternatives(const C_result_list& other, unsigned argumentNumber,
                                              std::size_t numberFrom) {
    hits.insert(hits.end(), other.hits.begin(), other.hits.end());
    if (argumentNumber != 0) {
        for (auto hit = hits.begin() + static_cast<std::ptrdiff_t>(numberFrom); hit != hits.end();
             ++hit)
            hit->argumentNumber = argumentNumber;
    }
    sorted = false;
    return *this;
}

void C_result_list::doAndNot(C_result_list& first, C_result_list& second) {
    first.sortIntoEntryOrder();
    second.sortIntoEntryOrder();
    startMerge(first, second, first.hits.size());
    const Hits excluded = second.hits;
    for (Hits rest = first.hits; !rest.empty();) {
        const Hits entry = takeEntry(rest);
        // One search settles a whole entry, however many hits it has. It relies on the second list
        // being in entry order.
        if (!std::binary_search(excluded.begin(), excluded.end(), entry.front(), compareEntryPoint))
            hits.insert(hits.end(), entry.begin(), entry.end());
    }
    sorted = true;
}

void C_result_list::doChangeRelevance(C_result_list& first, C_result_list& second) {
    first.sortIntoEntryOrder();
    second.sortIntoEntryOrder();
    startMerge(first, second, first.hits.size());
    auto other = second.hits.cbegin();
    const auto end = second.hits.cend();
    // Works on a copy, so the first list keeps its values. Each of its hits is written out, raised
    // or not.
    for (searchResult hit : first.hits) {
        while (other != end && compareEntryPointAndWordNumber(*other, hit))
            ++other;
        // Neither hit comes before the other, so they share entry and word.
        if (other != end && !compareEntryPointAndWordNumber(hit, *other)) {
            hit.relevance += other->relevance;
            hit.hitCount += other->hitCount;
            hit.keyFlags |= other->keyFlags;
            // A hit of the second list counts once: if two hits of the first match it, only the
            // earlier is raised.
            ++other;
        }
        hits.push_back(hit);
    }
    sorted = true;
}
