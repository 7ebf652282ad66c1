// A full-text word whose first letter is a wildcard, beside the same word written out, on the word
// list in ten books. The wildcard has to find its words before it can look them up.

#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kWords = 51;

bench::Costs measureWildcard() {
    const bench::WordListLibrary library(bench::kTenBooks);
    std::vector<std::string> exact = bench::headwordWords(kWords);
    std::vector<std::string> wild;
    for (const std::string& word : exact) {
        wild.push_back('?' + word.substr(1));
        bench::require(bench::countOurHits(wild.back()) >= bench::countOurHits(word),
                       "the wildcard finds the word too");
    }
    return {
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(wild[index]); }),
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(exact[index]); }),
        "us"};
}

const bench::Row kWildcard("wildcard", "the exact word", 100.0, measureWildcard);

}  // namespace
