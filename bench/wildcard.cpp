// Full-text words that begin with a wildcard, beside the same words written out, on the word list
// in ten books. A wildcard has to find its words before it can look them up.

#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kWords = 51;

/// Each word with its first letter put in place by `wildcard`, against the word itself.
bench::Costs measureLeading(char wildcard) {
    const bench::WordListLibrary library(bench::kTenBooks);
    std::vector<std::string> exact = bench::headwordWords(kWords);
    std::vector<std::string> wild;
    for (const std::string& word : exact) {
        wild.push_back(wildcard + word.substr(1));
        bench::require(bench::countOurHits(wild.back()) >= bench::countOurHits(word),
                       "the wildcard finds the word too");
    }
    return {
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(wild[index]); }),
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(exact[index]); }),
        "us"};
}

bench::Costs measureWildcard() {
    return measureLeading('?');
}

/// The star stands for any beginning: "*eitung" finds "Zeitung" and "Vorbereitung" alike.
bench::Costs measureStar() {
    return measureLeading('*');
}

const bench::Row kWildcard("wildcard", "the exact word", 100.0, measureWildcard);
const bench::Row kWildcardStar("wildcard-star", "the exact word", 200.0, measureStar);

}  // namespace
