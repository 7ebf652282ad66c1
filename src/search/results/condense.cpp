// From one hit for each occurrence to one for each entry.

#include <algorithm>
#include <utility>

#include "search/relevance/methods.h"
#include "search/results/entryruns.h"
#include "search/results/hitmemory.h"
#include "search/results/resultlist.h"

namespace {

// One choice for the whole process, not one for each list: a call of setRelevanceMethod on any
// list changes how every list condensed afterwards is ranked. It is set before any code runs, so
// there is a method even if none was chosen.
constinit auto* computeRelevanceForOneEntry = &computeRelevanceForOneEntryDorvasin;

}  // namespace

void C_result_list::setRelevanceMethod(int method) {
    switch (method) {
        case kRelevanceZMD6WithPhrases:
            computeRelevanceForOneEntry = computeRelevanceForOneEntryZMD6WithPhrases;
            break;
        case kRelevanceZMD6: computeRelevanceForOneEntry = computeRelevanceForOneEntryZMD6; break;
        case kRelevanceDorvasin:
            computeRelevanceForOneEntry = computeRelevanceForOneEntryDorvasin;
            break;
        default: computeRelevanceForOneEntry = computeRelevanceForOneEntryTulm;
    }
}

int C_result_list::RemoveDuplicatesSimply() {
    sortIntoEntryOrder();
    wordHits = std::vector<searchResult>();
    // Compares neighbours only, hence the sorting above. Of hits of entries A, A, B it keeps the
    // first A and B.
    hits.erase(std::unique(hits.begin(), hits.end(), isSameEntry), hits.end());
    hits.shrink_to_fit();
    return 0;
}

int C_result_list::RemoveDuplicatesAndComputeRelevanceCounts(unsigned wordCount,
                                                             RelevanceParameters& parameters) {
    sortIntoEntryOrder();
    // The spans taken below point into wordHits, so appending to hits leaves them intact.
    wordHits = std::exchange(hits, {});
    // More than needed, but pages that are never touched cost nothing, and counting takes a pass.
    reserveHits(hits, wordHits.size());
    for (EntryHits rest = wordHits; !rest.empty();) {
        const EntryHits entry = takeEntry(rest);
        hits.push_back(computeRelevanceForOneEntry(entry, wordCount, parameters));
        // Only after the ranking, which is handed the hits with the flags and word numbers they
        // came with.
        for (searchResult& hit : entry) {
            hit.keyFlags = kKeyWordHit;
            hit.wordNumber = hit.wordPosition();
        }
    }
    sorted = false;
    return 0;
}
