// A prefix and a full-text word on a book five times the word list, beside the word list itself.
// Its copies have words of their own, so that a word has as many hits in both: what grows is the
// index.

#include <vector>

#include "bench/harness.h"
#include "bench/lookups.h"
#include "bench/wordlistlibrary.h"

namespace {

constexpr int kKeystrokes = 1001;
constexpr int kWords = 501;

struct LookUps {
    double keystroke = 0;
    double word = 0;
    std::vector<int> hits;
};

LookUps timeOn(const bench::LibraryShape& shape, const std::vector<std::string>& prefixes,
               const std::vector<std::string>& words) {
    const bench::WordListLibrary library(shape);
    LookUps costs;
    for (const std::string& word : words)
        costs.hits.push_back(bench::countOurHits(word));
    costs.keystroke = bench::keystrokeMicroseconds(prefixes);
    costs.word =
        bench::medianMicroseconds(kWords, [&](int index) { bench::countOurHits(words[index]); });
    return costs;
}

bench::Costs measureBookSize() {
    const std::vector<std::string> prefixes = bench::typedPrefixes(kKeystrokes);
    const std::vector<std::string> words = bench::headwordWords(kWords);
    const LookUps small = timeOn({}, prefixes, words);
    const LookUps large = timeOn(bench::kFiveTimes, prefixes, words);
    bench::require(large.hits == small.hits, "a word has as many hits in the large book");
    std::fprintf(stderr, "book-size: keystroke %.1f / %.1f us, word %.1f / %.1f us\n",
                 large.keystroke, small.keystroke, large.word, small.word);
    return {large.keystroke + large.word, small.keystroke + small.word, "us"};
}

const bench::Row kBookSize("book-size", "the word list", 1.5, measureBookSize);

}  // namespace
