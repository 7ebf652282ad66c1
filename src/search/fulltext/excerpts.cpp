// Excerpts of an entry around its hits.

#include <algorithm>
#include <deque>

#include "search/fulltext/staticfulltext.h"
#include "search/fulltext/wordlistsearchers.h"
#include "search/text/splittext.h"
#include "search/text/wordextractor.h"

namespace {

/// Offsets into the entry. Both ends lie behind what they end.
struct Excerpt {
    std::size_t start;
    std::size_t hitStart;
    std::size_t hitEnd;
    std::size_t end;
};

// The extractor is a copy, so looking ahead does not move the caller's. At the end of the text it
// stops with fewer words.
std::size_t positionAfter(WordExtractor extractor, int words) {
    std::string word;
    while (words > 0 && extractor.extractWord(word) > 0)
        --words;
    return extractor.position();
}

std::vector<Excerpt> findExcerpts(int wordsBefore, int wordsAfter, int maximumHits,
                                  std::string_view searchWords, std::string_view text) {
    WordlistSearcher searcher;
    searcher.prepareSearchString(searchWords);

    std::vector<Excerpt> excerpts;
    std::deque<std::size_t> latestStarts;
    bool reachesTextStart = true;
    WordExtractor extractor(text);
    std::string word;
    while (std::ssize(excerpts) < maximumHits) {
        const std::size_t wordStart = extractor.position();
        if (extractor.extractWord(word) == 0) break;
        const std::string form = searcher.normalized(word);
        // What has no normal form, such as mere punctuation, does not count among the words before
        // a hit.
        if (form.empty()) continue;

        // The current word is among those kept: with `wordsBefore` at 3, an excerpt starts with
        // the second word before the hit. Until a start falls out, excerpts go back to offset 0
        // and so take in what precedes the first word.
        latestStarts.push_back(wordStart);
        if (std::ssize(latestStarts) > std::max(wordsBefore, 1)) {
            latestStarts.pop_front();
            reachesTextStart = false;
        }
        if (!searcher.compareWord(form)) continue;
        excerpts.push_back({reachesTextStart ? 0 : latestStarts.front(),
                            static_cast<std::size_t>(extractor.getLastWordStartPosition()),
                            extractor.position(), positionAfter(extractor, wordsAfter)});
    }
    return excerpts;
}

void joinOverlapping(std::vector<Excerpt>& excerpts) {
    for (std::size_t i = 1; i < excerpts.size(); ++i) {
        Excerpt& previous = excerpts[i - 1];
        // The earlier excerpt ends at the later hit at the latest, and the later one starts no
        // sooner than that end. With a first end of 150, a second hit at 130 and a second start of
        // 80, both become 130, so no text is written twice.
        previous.end = std::min(previous.end, excerpts[i].hitStart);
        excerpts[i].start = std::max(excerpts[i].start, previous.end);
    }
}

std::string writeExcerpts(const std::vector<Excerpt>& excerpts, std::string_view text) {
    const auto part = [text](std::size_t start, std::size_t end) {
        return staticFullText::cleanUTFData(text.substr(start, end - start));
    };
    constexpr std::string_view kResumption = "... ";
    constexpr std::string_view kBreakOff = "...\\\\";

    std::string markup;
    std::size_t written = 0;
    for (const Excerpt& excerpt : excerpts) {
        // Text was left out. Between two excerpts this gives a break-off and a resumption, in
        // front of the first only the resumption; excerpts that touch get neither.
        if (excerpt.start > written) {
            if (!markup.empty()) markup += kBreakOff;
            markup += kResumption;
        }
        markup += part(excerpt.start, excerpt.hitStart);
        // The tags are added after the cleaning, which would drop "@4".
        markup += "@4" + part(excerpt.hitStart, excerpt.hitEnd) + "@0";
        markup += part(excerpt.hitEnd, excerpt.end);
        written = excerpt.end;
    }
    if (!excerpts.empty() && written < text.size()) markup += kBreakOff;
    // If there is nothing but blanks, `npos` + 1 is 0 and the whole string is erased.
    markup.erase(markup.find_last_not_of(' ') + 1);
    return markup;
}

// "@1Title@2Text" gives "Text": "@1" is passed over and "@2" ends the title. Without such a tag
// the whole text comes back.
std::string_view withoutTitle(std::string_view text) {
    constexpr std::string_view kTitleEnds = "0237";
    std::string_view rest = text;
    for (std::size_t at; (at = findInBookText(rest, "@")) < rest.size() && at + 1 < rest.size();) {
        const char tag = rest[at + 1];
        rest.remove_prefix(at + 2);
        if (kTitleEnds.find(tag) != kTitleEnds.npos) return rest;
    }
    return text;
}

}  // namespace

std::string staticFullText::fulltextSearchContext(int wordsBefore, int wordsAfter, int maximumHits,
                                                  TextRef searchWords, TextRef text) {
    std::vector<Excerpt> excerpts =
        findExcerpts(wordsBefore, wordsAfter, maximumHits, searchWords, text);
    joinOverlapping(excerpts);
    return writeExcerpts(excerpts, text.untilNul());
}

std::string staticFullText::fulltextSearchContextWithoutTitle(int wordsBefore, int wordsAfter,
                                                              int maximumHits, TextRef searchWords,
                                                              TextRef text) {
    // Offsets now count from behind the title, so an excerpt at the start of what remains has no
    // "... " in front.
    return fulltextSearchContext(wordsBefore, wordsAfter, maximumHits, searchWords,
                                 withoutTitle(text.untilNul()));
}
