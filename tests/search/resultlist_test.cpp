#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <span>

#include "config/options/optionssearch.h"
#include "objects/core/hit.h"
#include "search/query/searchvalues.h"
#include "search/relevance/relevanceparameters.h"
#include "search/results/conjunction.h"
#include "search/results/resultmanager.h"

namespace {

using enum S_search_str::opCode;

constexpr int kBook = 40;

searchResult hitAt(unsigned entry, unsigned word, unsigned term = 1, int book = kBook) {
    return {.argumentNumber = term,
            .entryPoint = entry,
            .wordNumber = word,
            .relevance = 1,
            .lexId = book};
}

C_result_list listOf(std::initializer_list<searchResult> hits) {
    C_result_list list;
    for (const searchResult& hit : hits)
        list.insert(hit);
    return list;
}

/// "entry.word" for each hit.
std::string places(const C_result_list& list) {
    std::string text;
    for (const searchResult& hit : list.allHits()) {
        if (!text.empty()) text += ' ';
        text += std::to_string(hit.entryPoint) + '.' + std::to_string(hit.wordNumber);
    }
    return text;
}

/// Entries 1 to 6. Every letter is a word.
constexpr std::string_view kEntries[] = {"abc", "cba", "axbxxxc", "a", "bxxxxa", "xabxab"};

/// The entries are walked backwards, so that every merge has to sort.
void lookUp(const S_search_str& term, int number, int book, C_result_list& list) {
    for (unsigned entry = std::size(kEntries); entry >= 1; --entry) {
        const std::string_view text = kEntries[entry - 1];
        for (unsigned word = 1; word <= text.size(); ++word) {
            if (term.text == text.substr(word - 1, 1))
                list.insertWithRelevances({.value = entry, .extra = word}, book, 0, number,
                                          term.value);
        }
    }
}

C_result_list evaluate(const C_search_values& query, int book = kBook) {
    ResultManager stack;
    int number = 0;
    for (const S_search_str& item : query.items) {
        if (item.isTerm()) lookUp(item, ++number, book, *stack.createNewList());
        if (item.op == opPhrase) stack.doPhrase();
        if (item.op == opAnd) stack.doAnd();
        if (item.op == opNear) stack.doNearby(item.value);
        if (item.op == opAndNot) stack.doAndNot();
        if (item.op == opChangeRelevance) stack.doChangeRelevance();
        if (item.op == opOr) stack.doOr(number = item.value);
        if (item.op == opOrSeparate) --number, stack.doOr(0);
    }
    C_result_list result;
    if (stack.top()) result.append(std::move(*stack.top()));
    return result;
}

/// Near means at most two words on.
C_result_list search(const char* text, int book = kBook) {
    COptionsSearch options;
    options.setWordDistance(1);
    C_search_values query;
    EXPECT_TRUE(query.parse_search_values(text, &options));
    return evaluate(query, book);
}

TEST(Merges, EveryOperatorKeepsTheRightHits) {
    const std::pair<const char*, const char*> cases[] = {
        {"a c", "1.3 1.1 2.1 2.3 3.7 3.1"},  // The shorter list comes first.
        {"a z", ""},
        {"c | z", "3.7 2.1 1.3"},
        {"a !c", "4.1 5.6 6.2 6.5"},
        {"c !z", "1.3 2.1 3.7"},
        {"c %a", "1.3 2.1 3.7"},
        {"\"a b\"", "1.1 1.2 6.2 6.3 6.5 6.6"},
        {"\"a b c\"", "1.1 1.2 1.3"},
        {"\"b a\"", "2.2 2.3"},
        {"\"(a|x) c\"", "3.6 3.7"},
        {"b#c", "1.2 2.2 1.3 2.1"},
        {"a#b#c", "1.1 1.2 2.2 2.3 3.3 1.3 2.1 3.7"},  // Three terms double the distance.
        {"!c", "3.7 2.1 1.3"},
    };
    for (const auto& [query, hits] : cases)
        EXPECT_EQ(places(search(query)), hits) << query;
}

TEST(Merges, KeepTheMarkOfTheUsersOwnBooks) {
    for (const char* query : {"a b", "a|b", "a!b", "a#b", "\"a b\"", "a%b"}) {
        EXPECT_TRUE(search(query, 29).postProcessingNecessary()) << query;
        EXPECT_FALSE(search(query, 30).postProcessingNecessary()) << query;
    }
}

TEST(Merges, APhraseToleratesAMissingWordButNoFurtherGap) {
    for (const auto& [word, matches] :
         {std::pair{10u, false}, {11, true}, {12, true}, {13, false}}) {
        C_result_list first = listOf({hitAt(1, 10, 1)});
        C_result_list third = listOf({hitAt(1, word, 3)});
        EXPECT_EQ(C_result_list().doPhrase(first, third).totalResultCount(), matches ? 2u : 0u);
    }
}

TEST(Merges, AndTellsBooksApart) {
    C_result_list first = listOf({hitAt(1, 1, 1, 41), hitAt(9, 2), hitAt(5, 3)});
    C_result_list second = listOf({hitAt(9, 4), hitAt(5, 5, 1, 41), hitAt(1, 6, 1, 41)});
    EXPECT_EQ(places(C_result_list().doAnd(first, second)), "9.2 9.4 1.1 1.6");
}

TEST(Merges, ADroppedHeadingHitLendsItsFlagsToTheNextNearHit) {
    searchResult heading = hitAt(1, 1);
    heading.keyFlags = kKeyMultipleHeading;
    heading.matchType = 2;
    heading.keyExtra = 3;
    C_result_list first = listOf({heading, hitAt(1, 100), hitAt(1, 101), hitAt(2, 100)});
    C_result_list second = listOf({hitAt(1, 105, 2), hitAt(2, 106, 2)});
    C_result_list near;
    near.doNearBy(first, second, 5);

    ASSERT_EQ(places(near), "1.100 1.101 1.105");
    heading.wordNumber = 100;
    EXPECT_EQ(near.allHits()[0], heading);
    EXPECT_EQ(near.allHits()[1], hitAt(1, 101));
}

TEST(Merges, FeedbackAddsUpHitsOnTheSameWord) {
    searchResult feedback = hitAt(1, 5, 2);
    feedback.keyFlags = kKeyHeading;
    C_result_list first = listOf({hitAt(1, 4), hitAt(1, 5)});
    C_result_list second = listOf({hitAt(1, 3, 2), feedback});
    C_result_list result;
    result.doChangeRelevance(first, second);

    searchResult sum = hitAt(1, 5);
    sum.relevance = 2;
    sum.hitCount = 2;
    sum.keyFlags = kKeyHeading;
    ASSERT_EQ(result.totalResultCount(), 2u);
    EXPECT_EQ(result.allHits()[0], hitAt(1, 4));
    EXPECT_EQ(result.allHits()[1], sum);
}

TEST(Merges, EveryPrefixOfAQueryRanksUnderEveryMethod) {
    RelevanceParameters parameters;
    parameters.relevanceLogging = true;
    unsigned ranked = 0;
    for (const std::string whole :
         {"(a b|c^150) \"a b\" !(x#b#c || a*) %b :ZEIT=>1<2 <n> \xA0\xFC?", "||||||a#b#a",
          "a b| c"}) {
        for (std::size_t length = 1; length <= whole.size(); ++length) {
            C_search_values query;
            if (!query.parse_search_values(whole.substr(0, length).c_str(), nullptr)) continue;
            for (int method = 0; method < 4; ++method) {
                C_result_list::setRelevanceMethod(method);
                C_result_list list = evaluate(query);
                list.RemoveDuplicatesAndComputeRelevanceCounts(query.relevantWords(), parameters);
                for (const searchResult& hit : list.allHits())
                    EXPECT_TRUE(hit.relevance >= 0 && hit.relevance < 2) << whole.substr(0, length);
                ranked += list.totalResultCount();
            }
        }
    }
    EXPECT_GT(ranked, 0u);
}

/// What the operand stack gives for AND, OR and AND-NOT, written the plainest way: the judge of
/// the stack's own ways of keeping long chains of them.
class PlainStack {
public:
    void push(std::vector<searchResult> hits) { operands_.push_back({std::move(hits)}); }

    void doAnd() {
        Operand larger = pop();
        Operand smaller = pop();
        if (larger.hits.size() < smaller.hits.size()) std::swap(smaller, larger);
        if (!smaller.hits.empty()) {
            Operand result{{}, true, smaller.post || larger.post};
            for (const auto& key : keysOf(smaller)) {
                if (!keysOf(larger).contains(key)) continue;
                append(result.hits, hitsOf(smaller, key));
                append(result.hits, hitsOf(larger, key));
            }
            smaller = result;
        }
        operands_.push_back(smaller);
    }

    void doOr(unsigned argumentNumber) {
        Operand second = pop(false);
        Operand first = pop(false);
        append(first.hits, second.hits);
        for (searchResult& hit : first.hits)
            hit.argumentNumber = argumentNumber == 0 ? hit.argumentNumber : argumentNumber;
        operands_.push_back({first.hits, false, first.post || second.post});
    }

    void doAndNot() {
        Operand second = pop();
        Operand first = pop();
        Operand result{{}, true, first.post || second.post};
        for (const auto& key : keysOf(first)) {
            if (!keysOf(second).contains(key)) append(result.hits, hitsOf(first, key));
        }
        operands_.push_back(result);
    }

    void doNearby(int distance) {
        Operand second = pop();
        Operand first = pop();
        Operand result{nearHits(first, second, distance), false, first.post || second.post};
        append(result.hits, nearHits(second, first, distance));
        operands_.push_back(result);
    }

    template <class Passes>
    void keepEntries(Passes passes) {
        std::erase_if(operands_.back().hits, [&](const searchResult& hit) { return !passes(hit); });
        // A filter makes a new list of the hits that pass, which the next merge sorts.
        operands_.back().sorted = false;
    }

    std::size_t size() const { return operands_.size(); }
    const std::vector<searchResult>& hits() const { return operands_.back().hits; }
    bool post() const { return operands_.back().post; }

private:
    using Key = std::pair<std::int32_t, std::uint32_t>;
    struct Operand {
        std::vector<searchResult> hits;
        bool sorted = false;
        bool post =
            std::ranges::any_of(hits, [](const searchResult& hit) { return hit.lexId < 30; });
    };

    /// AND and AND-NOT sort their operands into entry order; OR takes them as they are.
    Operand pop(bool sort = true) {
        Operand operand = operands_.back();
        operands_.pop_back();
        if (!sort) return operand;
        if (!operand.sorted) {
            std::ranges::stable_sort(operand.hits,
                                     [](const searchResult& a, const searchResult& b) {
                                         return std::tie(a.lexId, a.entryPoint, a.wordNumber) <
                                                std::tie(b.lexId, b.entryPoint, b.wordNumber);
                                     });
        }
        operand.sorted = true;
        return operand;
    }

    static std::set<Key> keysOf(const Operand& operand) {
        std::set<Key> keys;
        for (const searchResult& hit : operand.hits)
            keys.emplace(hit.lexId, hit.entryPoint);
        return keys;
    }

    static std::vector<searchResult> hitsOf(const Operand& operand, Key key) {
        std::vector<searchResult> hits;
        for (const searchResult& hit : operand.hits) {
            if (Key(hit.lexId, hit.entryPoint) == key) hits.push_back(hit);
        }
        return hits;
    }

    /// Each pair of hits is compared. A heading hit that is not near lends its flags to the next
    /// hit of its term that is.
    static std::vector<searchResult> nearHits(const Operand& own, const Operand& other,
                                              int distance) {
        std::vector<searchResult> result;
        for (const auto& key : keysOf(own)) {
            const std::vector<searchResult> ours = hitsOf(own, key);
            const std::vector<searchResult> theirs = hitsOf(other, key);
            std::uint32_t lowest = UINT32_MAX, highest = 0;
            for (const auto* side : {&ours, &theirs}) {
                for (const searchResult& hit : *side) {
                    lowest = std::min(lowest, hit.argumentNumber);
                    highest = std::max(highest, hit.argumentNumber);
                }
            }
            const std::int64_t allowed =
                std::min(std::int64_t{highest - lowest} * distance, std::int64_t{INT32_MAX});
            std::map<std::uint32_t, searchResult> headings;
            for (searchResult hit : ours) {
                const bool near = std::ranges::any_of(theirs, [&](const searchResult& their) {
                    return std::abs(std::int64_t{hit.wordNumber} - their.wordNumber) <= allowed;
                });
                if (!near) {
                    searchResult& heading = headings[hit.argumentNumber];
                    if (hit.keyFlags & (kKeyHeading | kKeyMultipleHeading) &&
                        heading.wordNumber == 0)
                        heading = hit;
                    continue;
                }
                if (const auto found = headings.find(hit.argumentNumber);
                    found != headings.end() && found->second.keyFlags != 0) {
                    hit.keyFlags |= found->second.keyFlags;
                    hit.matchType = found->second.matchType;
                    hit.keyExtra = found->second.keyExtra;
                    found->second.keyFlags = 0;
                }
                result.push_back(hit);
            }
        }
        return result;
    }

    static void append(std::vector<searchResult>& to, const std::vector<searchResult>& hits) {
        to.insert(to.end(), hits.begin(), hits.end());
    }

    std::vector<Operand> operands_;
};

/// Pushes the same hits onto the stack under test and onto its judge.
void pushOnBoth(ResultManager& stack, PlainStack& judge, const std::vector<searchResult>& hits) {
    C_result_list& list = *stack.createNewList();
    for (const searchResult& hit : hits)
        list.insert(hit);
    judge.push(hits);
}

/// Filters the top of the stack under test and of its judge alike, counting the stack's questions.
template <class Passes>
void filterBoth(ResultManager& stack, PlainStack& judge, Passes passes, std::size_t& asked) {
    stack.keepEntriesOfTop([&](const searchResult& hit) {
        ++asked;
        return passes(hit);
    });
    judge.keepEntries(passes);
}

TEST(Merges, LongChainsGiveWhatOneMergeAfterAnotherGives) {
    std::mt19937 random(7);
    const auto below = [&random](unsigned bound) {
        return static_cast<unsigned>(random() % bound);
    };
    // In a long chain every term is found in the first entry, and elsewhere in hits that the
    // chain drops.
    const auto randomHits = [&](bool longChain) {
        std::vector<searchResult> hits(longChain ? 1 + below(12) : below(12));
        for (searchResult& hit : hits) {
            hit = hitAt(1 + below(longChain ? 40 : 6), below(4), 1 + below(5),
                        below(8) == 0 ? 29 : kBook);
            hit.relevance = static_cast<float>(below(3));
            hit.keyFlags = static_cast<std::int32_t>(below(2)) * kKeyHeading;
        }
        if (longChain) hits[0].entryPoint = 1, hits[0].lexId = kBook;
        return hits;
    };

    enum Step { kTerm, kAnd, kNear, kOr, kAndNot };
    // Mostly terms and one operator, or any mix.
    const auto randomStep = [&](Step chained) {
        const unsigned draw = below(20);
        if (chained != kTerm)
            return draw >= 18 ? Step(kOr + draw - 18) : draw % 2 ? chained : kTerm;
        return draw < 8 ? kTerm : Step(1 + draw % 4);
    };

    for (int round = 0; round < 600; ++round) {
        ResultManager stack;
        PlainStack judge;
        std::string program;
        const Step chained = round % 3 == 0 ? Step(1 + round / 3 % 2) : kTerm;
        const bool longChain = chained != kTerm;
        const unsigned steps = 1 + below(longChain ? 200 : 30);
        for (unsigned step = 0; step < steps; ++step) {
            const Step next = judge.size() < 2 ? kTerm : randomStep(chained);
            if (next == kTerm) {
                const std::vector<searchResult> hits = randomHits(longChain);
                pushOnBoth(stack, judge, hits);
                program += 't';
            } else if (next == kAnd) {
                stack.doAnd();
                judge.doAnd();
                program += '&';
            } else if (next == kNear) {
                const int distance = static_cast<int>(below(4));
                stack.doNearby(distance);
                judge.doNearby(distance);
                program += '#' + std::to_string(distance);
            } else if (next == kOr) {
                const unsigned argumentNumber = below(2) * 3;
                stack.doOr(argumentNumber);
                judge.doOr(argumentNumber);
                program += '|';
            } else {
                stack.doAndNot();
                judge.doAndNot();
                program += '!';
            }
        }
        ASSERT_EQ(stack.size(), judge.size()) << program;
        const C_result_list* result = stack.top();
        EXPECT_TRUE(std::ranges::equal(result->allHits(), judge.hits())) << program;
        EXPECT_EQ(result->postProcessingNecessary(), judge.post()) << program;
    }
}

// As a search does with the words of the query's text, when the book's index cannot tell them.
TEST(Merges, FilteringAChainAfterEveryTermKeepsWhatFilteringItsWrittenHitsKeeps) {
    std::mt19937 random(11);
    const auto below = [&random](unsigned bound) {
        return static_cast<unsigned>(random() % bound);
    };
    for (int round = 0; round < 300; ++round) {
        ResultManager stack;
        PlainStack judge;
        std::string program;
        const unsigned terms = 2 + below(60);
        // Hits on two neighbouring words of a few entries are all near each other, and keep a
        // chain of NEARs.
        const bool near = round % 4 == 3;
        for (unsigned term = 1; term <= terms; ++term) {
            std::vector<searchResult> hits(1 + below(10));
            for (searchResult& hit : hits)
                hit = hitAt(1 + below(near ? 8 : 30), below(near ? 2 : 6), term,
                            below(8) == 0 ? 29 : kBook);
            for (unsigned entry = 1; near && entry <= 6; ++entry)
                hits.push_back(hitAt(entry, below(2), term));
            pushOnBoth(stack, judge, hits);
            program += 't';
            if (term > 1) {
                near ? stack.doNearby(2) : stack.doAnd();
                near ? judge.doNearby(2) : judge.doAnd();
                program += near ? '#' : '&';
            }
            if (below(3) == 0) continue;
            // Mostly the same filter again, which drops nothing more, and now and then another.
            const unsigned dropped = below(4) == 0 ? 2 + below(5) : 7;
            const auto passes = [dropped](const searchResult& hit) {
                return hit.entryPoint % dropped != 0;
            };
            stack.keepEntriesOfTop(passes);
            judge.keepEntries(passes);
            program += "f" + std::to_string(dropped);
        }
        // A last filter leaves its hits to be sorted by what comes after it: here an AND with a
        // hit in every entry, as a search's condensing does.
        std::vector<searchResult> everyEntry;
        for (unsigned entry = 1; entry <= 30; ++entry)
            everyEntry.push_back(hitAt(entry, 0, terms + 1));
        pushOnBoth(stack, judge, everyEntry);
        stack.doAnd();
        judge.doAnd();
        ASSERT_EQ(stack.size(), 1u) << program;
        EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits())) << program;
        EXPECT_EQ(stack.top()->totalResultCount(), judge.hits().size()) << program;
    }
}

// A case-sensitive query of one word joined by '#' many times over filters its NEAR chain after
// every term. Each filter asks about the entries the chain holds, not about every hit so far.
TEST(Merges, FilteringAChainOfNearsAsksOncePerEntry) {
    constexpr unsigned kTerms = 200;
    constexpr unsigned kEntries = 6;
    ResultManager stack;
    PlainStack judge;
    std::size_t asked = 0;
    const auto passes = [&asked](const searchResult& hit) {
        ++asked;
        return hit.entryPoint != 4;
    };
    for (unsigned term = 1; term <= kTerms; ++term) {
        std::vector<searchResult> hits;
        for (unsigned entry = 1; entry <= kEntries; ++entry)
            hits.push_back(hitAt(entry, 2 + term % 2, term));
        pushOnBoth(stack, judge, hits);
        if (term == 1) continue;
        stack.doNearby(3);
        judge.doNearby(3);
        stack.keepEntriesOfTop(passes);
        judge.keepEntries([](const searchResult& hit) { return hit.entryPoint != 4; });
    }
    EXPECT_LE(asked, 2 * kTerms * kEntries);
    EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits()));
    EXPECT_EQ(stack.top()->totalResultCount(), (kEntries - 1) * kTerms);
}

// A filter by the words of the query's text makes a new list of the hits that pass, which the next
// merge sorts into entry order anew: a filter in place must leave the same hits in the same order.
TEST(Merges, AFilterInPlaceGivesWhatANewListOfThePassingHitsGives) {
    // Hits of each term out of word order within entries 1 and 2; entry 3 fails the filter.
    const std::map<char, std::vector<searchResult>> terms{
        {'a', {hitAt(1, 9, 1), hitAt(2, 4, 1), hitAt(3, 1, 1), hitAt(1, 2, 1)}},
        {'b', {hitAt(1, 5, 2), hitAt(2, 1, 2), hitAt(3, 2, 2), hitAt(2, 7, 2)}},
        {'c', {hitAt(1, 3, 3), hitAt(2, 6, 3), hitAt(3, 3, 3), hitAt(1, 8, 3), hitAt(2, 2, 3)}},
        {'d', {hitAt(1, 1, 4), hitAt(3, 4, 4), hitAt(2, 3, 4)}},
        {'e', {hitAt(1, 7, 5), hitAt(1, 6, 5), hitAt(2, 5, 5), hitAt(2, 8, 5)}},
    };
    const auto passes = [](const searchResult& hit) { return hit.entryPoint != 3; };
    const auto run = [&](std::string_view program, bool inPlace) {
        ResultManager stack;
        for (const char step : program) {
            switch (step) {
                case '&': stack.doAnd(); break;
                case '|': stack.doOr(0); break;
                case '!': stack.doAndNot(); break;
                case '#': stack.doNearby(3); break;
                case 'f':
                    if (inPlace) {
                        stack.keepEntriesOfTop(passes);
                    } else if (const auto candidates = stack.pop()) {
                        C_result_list& kept = *stack.createNewList();
                        for (const searchResult& hit : candidates->allHits()) {
                            if (passes(hit)) kept.insert(hit);
                        }
                    }
                    break;
                default: {
                    C_result_list& list = *stack.createNewList();
                    for (const searchResult& hit : terms.at(step))
                        list.insert(hit);
                }
            }
        }
        // As a search condenses it: the first hit of each entry, or the entry's rank and place.
        C_result_list first = *stack.top();
        first.RemoveDuplicatesSimply();
        C_result_list ranked = *stack.top();
        RelevanceParameters parameters;
        ranked.RemoveDuplicatesAndComputeRelevanceCounts(5, parameters);
        return std::pair(std::vector(first.allHits().begin(), first.allHits().end()),
                         std::vector(ranked.allHits().begin(), ranked.allHits().end()));
    };
    for (const std::string_view program :
         {"abf",         "ab&f",      "ab&fc&",     "ab&fc&f",    "ab&fc&fd&fe&f", "ab&c&fd&",
          "ab&c&fd&fe&", "ab&fc#",    "ab&fc&fd#",  "ab#fc&",     "ab#fc&fd&f",    "ab|fc&fd&",
          "ab&fc|d&f",   "ab&fc!d&f", "ab&c&fd!",   "ab&c&fde&|", "ab&fc&d!fe&f",  "af",
          "afb&fc&f",    "ab#fc#",    "ab#fc#fd#f", "ab#fc#fd&f", "ab#c#fd#fe#f",  "ab&fc#fd#f"}) {
        EXPECT_EQ(run(program, true), run(program, false)) << program;
    }
}

// A case-sensitive query of words joined by '#' and blanks in turn filters after every term, and
// so joins its words by NEAR and AND in turn. Each filter asks about the entries the chain holds,
// not about every hit so far.
TEST(Merges, FilteringAChainOfNearsAndAndsAsksOncePerEntry) {
    constexpr unsigned kTerms = 200;
    constexpr unsigned kEntries = 6;
    ResultManager stack;
    PlainStack judge;
    std::size_t asked = 0;
    const auto passes = [](const searchResult& hit) { return hit.entryPoint != 4; };
    for (unsigned term = 1; term <= kTerms; ++term) {
        std::vector<searchResult> hits;
        for (unsigned entry = 1; entry <= kEntries; ++entry)
            hits.push_back(hitAt(entry, 2 + term % 2, term));
        pushOnBoth(stack, judge, hits);
        if (term == 1) continue;
        term % 2 == 0 ? stack.doNearby(3) : stack.doAnd();
        term % 2 == 0 ? judge.doNearby(3) : judge.doAnd();
        filterBoth(stack, judge, passes, asked);
    }
    EXPECT_LE(asked, 2 * kTerms * kEntries);
    EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits()));
    EXPECT_EQ(stack.top()->totalResultCount(), (kEntries - 1) * kTerms);
}

// Letters are terms, each found in several entries, written to the list out of entry and word
// order: in entries 1 and 2 a letter stands near every other, in entry 4 at its first word and far
// behind it, in entry 5 three of the five letters lend a heading hit that is far from the others,
// entry 6 holds only some of them, and one hit of 'e' is in the user's own book. 'f' is a filter
// that drops entry 3, 'g' one that drops entry 2, 'h' one that keeps only entries 1 and 5.
std::vector<searchResult> hitsOfLetter(char letter, unsigned term) {
    const unsigned index = static_cast<unsigned>(letter - 'a');
    searchResult heading = hitAt(5, 1, term);
    heading.keyFlags = kKeyHeading;
    heading.matchType = index;
    std::vector<searchResult> hits{hitAt(6, 7, term),
                                   hitAt(5, 60 + index % 2, term),
                                   hitAt(4, 48 + index, term),
                                   hitAt(3, 2, term),
                                   hitAt(2, 3 - index % 2, term),
                                   hitAt(2, 1 + index % 3, term),
                                   hitAt(1, 2, term),
                                   hitAt(4, 1, term)};
    if (index % 2 == 0) hits.push_back(heading);
    if (index % 3 == 1) hits.erase(hits.begin());
    if (letter == 'e') hits.push_back(hitAt(7, 1, term, 29));
    return hits;
}

TEST(Merges, ChainsOfNearsAndAndsGiveWhatOneMergeAfterAnotherGives) {
    const auto repeated = [](std::string_view part, int times) {
        std::string program;
        for (int time = 0; time < times; ++time)
            program += part;
        return program;
    };
    const auto passes = [](char filter) {
        return [filter](const searchResult& hit) {
            if (filter == 'h') return hit.entryPoint == 1 || hit.entryPoint == 5;
            return hit.entryPoint != (filter == 'f' ? 3u : 2u);
        };
    };
    const std::string programs[] = {
        // Without a filter, as a query without case.
        "ab#c&",
        "ab#c&d#e&",
        "ab&c#d&e#",
        "ab&c#d#e&",
        "ab#c#d&e&",
        "cd&e&ab#c#&",
        "ab&cd#e#&",
        "ab&cd#" + repeated("e#", 25) + "&",
        "ab#cd&e&&",
        "ab#" + repeated("c&d#", 12),
        "ab&" + repeated("c#d&", 12),
        "ab#" + repeated("c&e#", 30),
        "ab#" + repeated("c#d#", 15) + "e&",
        // A filter after every term, as a query with case gives.
        "ab#fc&f",
        "ab#fc&fd#f",
        "ab#fc&fd#fe&f",
        "ab&fc#fd&fe#f",
        "ab&fcd#fe#f&",
        "ab&fcd#f" + repeated("e#f", 25) + "&",
        "ab#f" + repeated("c&fd#f", 30),
        "ab#f" + repeated("c&fe#f", 30),
        "ab&f" + repeated("d#fc&f", 30),
        "ab#f" + repeated("c#fd#f", 15) + "e&f",
        // Entries that fail a filter in the middle of a chain.
        "ab#c&d#gfe&",
        "ab#" + repeated("c&d#", 10) + "g" + repeated("e&c#", 10),
        "ab#f" + repeated("c&fd#f", 10) + "g" + repeated("e&fc#f", 10) + "g",
        "ab#" + repeated("c&d#", 10) + "ge&",
        "ab#" + repeated("c&d#", 20) + "h",
        "ab#f" + repeated("c&fd#f", 20) + "h",
        "ab#f" + repeated("c&fd#f", 20) + "hc&f",
        "ab&" + repeated("c#d&", 10) + "gc#",
        // Other merges after a chain.
        "ab#fc&fd#f" + repeated("e&fc#f", 8) + "d|",
        "ab#fc&fd#f" + repeated("e&fc#f", 8) + "d!",
        "d" + repeated("ab#fc&f", 8) + "&",
    };
    for (const std::string& program : programs) {
        ResultManager stack;
        PlainStack judge;
        unsigned term = 0;
        for (const char step : program) {
            switch (step) {
                case '&': stack.doAnd(), judge.doAnd(); break;
                case '#': stack.doNearby(3), judge.doNearby(3); break;
                case '|': stack.doOr(0), judge.doOr(0); break;
                case '!': stack.doAndNot(), judge.doAndNot(); break;
                case 'f':
                case 'g':
                case 'h':
                    stack.keepEntriesOfTop(passes(step));
                    judge.keepEntries(passes(step));
                    break;
                default: {
                    const std::vector<searchResult> hits = hitsOfLetter(step, ++term);
                    pushOnBoth(stack, judge, hits);
                }
            }
        }
        ASSERT_EQ(stack.size(), judge.size()) << program;
        EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits())) << program;
        EXPECT_EQ(stack.top()->postProcessingNecessary(), judge.post()) << program;
        // Whether the next merge sorts the hits into entry order again, as it does after a filter
        // or a NEAR, and keeps them as they are after an AND.
        std::vector<searchResult> everyEntry;
        for (unsigned entry = 1; entry <= 7; ++entry)
            everyEntry.push_back(hitAt(entry, 0, term + 1, entry == 7 ? 29 : kBook));
        pushOnBoth(stack, judge, everyEntry);
        stack.doAnd();
        judge.doAnd();
        EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits())) << program;
    }
}

// A chain takes in the hits of a NEAR as they are only where every hit stands near every other
// one. Three terms with distance 3 may stand 6 words apart, and no further.
TEST(Merges, AChainOfNearsKeepsWordsAtTheDistanceOfTheirTermsAndNoFurther) {
    for (const std::string_view program : {"ab&c#", "ab#c#", "ab&fc#", "ab#fc#f"}) {
        for (const auto& [word, kept] : {std::pair{7u, 3u}, {8u, 0u}}) {
            const std::map<char, searchResult> terms{
                {'a', hitAt(1, 1, 1)}, {'b', hitAt(1, 1, 2)}, {'c', hitAt(1, word, 3)}};
            const auto passes = [](const searchResult& hit) { return hit.entryPoint == 1; };
            ResultManager stack;
            PlainStack judge;
            for (const char step : program) {
                if (step == '&') stack.doAnd(), judge.doAnd();
                if (step == '#') stack.doNearby(3), judge.doNearby(3);
                if (step == 'f') stack.keepEntriesOfTop(passes), judge.keepEntries(passes);
                if (!terms.contains(step)) continue;
                stack.createNewList()->insert(terms.at(step));
                judge.push({terms.at(step)});
            }
            EXPECT_EQ(stack.top()->totalResultCount(), kept) << program << ' ' << word;
            EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits()))
                << program << ' ' << word;
        }
    }
}

// A long query of words joined by AND and NEAR in turn, over an entry where each word stands once
// near the start and once far behind it: the NEARs keep every hit long before the distance of
// their terms spans the gap. Each NEAR should then go through what it adds, not through all that
// the entry has gathered. Where the far words stop coming, a NEAR drops them.
TEST(Merges, AChainOverHitsFarApartGoesThroughWhatEachTermAdds) {
    constexpr unsigned kTerms = 500;
    constexpr unsigned kGap = 400;
    constexpr int kDistance = 2;
    for (const unsigned farUpTo : {kTerms, 150u}) {
        PlainStack judge;
        std::optional<Conjunction> chain;
        std::size_t held = 0;
        for (unsigned term = 1; term <= kTerms; ++term) {
            std::vector<searchResult> hits{hitAt(2, term, term), hitAt(1, term, term)};
            if (term <= farUpTo) hits.push_back(hitAt(1, kGap + term, term));
            C_result_list list;
            for (const searchResult& hit : hits)
                list.insert(hit);
            judge.push(hits);
            if (term == 1) {
                chain.emplace(list);
            } else if (term % 2 == 0) {
                judge.doNearby(kDistance);
                chain->near(list, kDistance);
            } else {
                judge.doAnd();
                // The smaller goes first, as in the stack.
                Conjunction next(list);
                const bool chainFirst = chain->totalResultCount() <= hits.size();
                chain = chainFirst ? Conjunction::merge(std::move(*chain), std::move(next))
                                   : Conjunction::merge(std::move(next), std::move(*chain));
            }
            held += hits.size();
        }
        EXPECT_LE(chain->hitsWalked(), 4 * held) << farUpTo;
        EXPECT_TRUE(std::ranges::equal(chain->writeOut()->allHits(), judge.hits())) << farUpTo;
    }
}

// The same with NEAR alone and a filter after every term, as a case-sensitive query gives: the
// chain stays a chain once its hits stand too far apart, so each filter asks once per entry.
TEST(Merges, FilteringAChainOfNearsOverHitsFarApartAsksOncePerEntry) {
    constexpr unsigned kTerms = 300;
    constexpr unsigned kGap = 200;
    ResultManager stack;
    PlainStack judge;
    std::size_t asked = 0;
    const auto passes = [](const searchResult& hit) { return hit.entryPoint != 3; };
    for (unsigned term = 1; term <= kTerms; ++term) {
        std::vector<searchResult> hits{hitAt(3, term, term), hitAt(2, term, term),
                                       hitAt(1, term, term)};
        if (term <= kTerms / 2) hits.push_back(hitAt(1, kGap + term, term));
        pushOnBoth(stack, judge, hits);
        if (term == 1) continue;
        stack.doNearby(2);
        judge.doNearby(2);
        filterBoth(stack, judge, passes, asked);
    }
    EXPECT_LE(asked, 3 * kTerms);
    EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits()));
}

// Two chains of NEARs whose hits stand in clusters far apart, so that both keep their entries'
// words, joined by AND and followed by more NEARs. Each term stands in some clusters of each
// entry, one word further on in each than the term before it. After the AND, an entry's words
// are those of both chains: a NEAR that lacks a cluster of either chain drops its hits.
TEST(Merges, TwoChainsOverHitsFarApartJoinedByAndGiveWhatOneMergeAfterAnotherGives) {
    constexpr std::pair<char, unsigned> kClusters[] = {{'P', 10}, {'Q', 1000}, {'R', 2000}};
    // Clusters of entries 1 to 4 for each letter. In entry 1 both chains stand far apart, in
    // entries 2 and 3 one of them, in entry 4 neither. After the AND, x stands in every cluster,
    // y lacks the first chain's far cluster and z the second's.
    const std::map<char, std::array<std::string_view, 4>> layouts{
        {'a', {"PQ", "PQ", "P", "P"}},     {'e', {"PR", "R", "PR", "P"}},
        {'x', {"PQR", "PQR", "PQR", "P"}}, {'y', {"PR", "PR", "PR", "PR"}},
        {'z', {"PQ", "PQ", "PQ", "PQ"}},
    };
    const std::string first = "aa#a#a#";
    const std::string second = "ee#e#e#";
    const std::string programs[] = {
        first + second + "&y#",
        first + second + "&z#",
        second + first + "&y#",
        second + first + "&z#",
        first + second + "&x#y#x#z#",
        first + second + "&x#z#x#x#y#",
        first + second + "&" + first + "&z#x#y#",
        second + first + "&" + second + "&y#x#z#",
    };
    for (const std::string& program : programs) {
        ResultManager stack;
        PlainStack judge;
        unsigned term = 0;
        for (const char step : program) {
            if (step == '&') {
                stack.doAnd(), judge.doAnd();
                continue;
            }
            if (step == '#') {
                stack.doNearby(2), judge.doNearby(2);
                continue;
            }
            ++term;
            std::vector<searchResult> hits;
            for (unsigned entry = 4; entry >= 1; --entry) {
                for (const auto& [cluster, base] : kClusters) {
                    if (layouts.at(step)[entry - 1].find(cluster) != std::string_view::npos)
                        hits.push_back(hitAt(entry, base + term, term));
                }
            }
            pushOnBoth(stack, judge, hits);
        }
        ASSERT_EQ(stack.size(), 1u) << program;
        EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits()))
            << program << '\n'
            << places(*stack.top());
    }
}

TEST(Merges, ChainsThatDropAnEntryGiveWhatOneMergeAfterAnotherGives) {
    // Entry 2 gathers many hits, which the last terms drop; what is held is then written out anew.
    for (const bool near : {false, true}) {
        ResultManager stack;
        PlainStack judge;
        for (unsigned term = 1; term <= 60; ++term) {
            std::vector<searchResult> hits{hitAt(1, 3, term)};
            for (unsigned word = 1; term <= 40 && word <= 5; ++word)
                hits.push_back(hitAt(2, word, term));
            pushOnBoth(stack, judge, hits);
            if (term == 1) continue;
            near ? stack.doNearby(3) : stack.doAnd();
            near ? judge.doNearby(3) : judge.doAnd();
        }
        EXPECT_TRUE(std::ranges::equal(stack.top()->allHits(), judge.hits())) << near;
        EXPECT_EQ(stack.top()->totalResultCount(), 60u) << near;
    }
}

TEST(ResultList, CountsHitsFromOne) {
    C_result_list list;
    const S_key_data key{.flags = 0x35, .info = kBook, .value = 7, .extra = 3};
    EXPECT_EQ(list.insertIfNotDuplicate(key), 0);
    EXPECT_EQ(list.insertIfNotDuplicate(key), -1);
    list.insertWithRelevances({.info = 2, .value = 8}, kBook, kMatchFieldTerm, 1, 150);
    EXPECT_EQ(list.insertIfNotDuplicate(key), 0);

    S_key_data read;
    searchResult hit;
    ASSERT_EQ(list.getKeyData(read, 1), 0);
    EXPECT_EQ(read, key);
    ASSERT_TRUE(list.getSearchResult(hit, 2));
    EXPECT_EQ(hit.matchType, 0x102u);
    EXPECT_EQ(list.getRelevance(2), 1.5f);
    EXPECT_EQ(list.getNormalizedRelevance(2), 1.0f);
    for (const int outside : {0, 4}) {
        EXPECT_EQ(list.getKeyData(read, outside), -1);
        EXPECT_FALSE(list.getSearchResult(hit, outside));
        EXPECT_EQ(C_result_list::integerRelevance(list.getNormalizedRelevance(outside)), -1);
        list.markAsDeleted(outside);
    }
    list.markAsDeleted(2);
    list.removeDeleted();
    EXPECT_EQ(places(list), "7.3 7.3");

    for (const auto& [relevance, percent] : {std::pair{0.994f, 99}, {0.995f, 100}, {1e30f, 100}})
        EXPECT_EQ(C_result_list::integerRelevance(relevance), percent);
}

TEST(ResultList, CondensesAgainAfterHitsWereAppended) {
    C_result_list list = listOf({hitAt(5, 9), hitAt(2, 1, 1, 41), hitAt(5, 3)});
    list.RemoveDuplicatesSimply();
    EXPECT_EQ(places(list), "5.3 2.1");
    list.append(listOf({hitAt(5, 4), hitAt(1, 1)}));
    list.RemoveDuplicatesSimply();
    EXPECT_EQ(places(list), "1.1 5.3 2.1");
}

TEST(ResultList, RanksEntriesAndRemembersTheirWords) {
    C_result_list::setRelevanceMethod(kRelevanceTulm);
    RelevanceParameters parameters = RelevanceParameters::tulmDefaults();
    C_result_list list =
        listOf({hitAt(3, 1), hitAt(2, 9), hitAt(1, 1), hitAt(2, 4 | kMediaTextBit), hitAt(2, 6)});
    list.RemoveDuplicatesAndComputeRelevanceCounts(1, parameters);
    list.sortRelevances();
    EXPECT_EQ(places(list), "2.6 1.1 3.1");

    std::vector<int> positions{99};
    list.getWordPositions(positions, S_result(0, kBook + 1, 2));
    EXPECT_EQ(positions, std::vector{99});
    list.getWordPositions(positions, S_result(0, kBook, 2));
    EXPECT_EQ(positions, (std::vector{4, 6, 9}));
}

TEST(ResultList, RanksAsAStableSortByRelevanceAndOccurrences) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kTiny = std::numeric_limits<float>::denorm_min();
    const auto ranked = [](std::vector<std::pair<float, std::uint32_t>> ranks) {
        std::vector<searchResult> hits;
        for (const auto& [relevance, count] : ranks) {
            hits.push_back(hitAt(static_cast<unsigned>(hits.size()), 1));
            hits.back().relevance = relevance;
            hits.back().hitCount = count;
        }
        return hits;
    };
    std::mt19937 random(7);
    std::vector<std::pair<float, std::uint32_t>> few;
    std::vector<std::pair<float, std::uint32_t>> many;
    // Keys that share most of their bytes, which the long sort passes over.
    std::vector<std::pair<float, std::uint32_t>> alike;
    for (int index = 0; index < 3000; ++index) {
        constexpr std::array kRelevances{0.0f, -0.0f, 0.5f, -1.5f, kInfinity, kTiny};
        constexpr std::array<std::uint32_t, 4> kCounts{0, 1, 0x100, 0xffffffff};
        few.emplace_back(kRelevances[random() % kRelevances.size()],
                         kCounts[random() % kCounts.size()]);
        many.emplace_back(std::uniform_real_distribution<float>(-2, 2)(random), random());
    }
    for (int index = 0; index < 3000; ++index)
        alike.emplace_back(random() % 8 == 0 ? 0.25f : 0.75f, random() % 200);
    const std::vector<std::vector<searchResult>> cases = {
        ranked({{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}),
        ranked({{0.0f, 2}, {-0.0f, 2}, {0.0f, 2}, {-0.0f, 3}}),
        ranked({{-1.5f, 1},
                {-0.25f, 1},
                {kTiny, 1},
                {-kTiny, 1},
                {kInfinity, 1},
                {-kInfinity, 1},
                {3e38f, 1}}),
        ranked({{1, 0}, {1, 0xffffffff}, {1, 0x100}, {1, 0xff}, {1, 0x10000}, {1, 0}}),
        ranked(few),
        ranked(many),
        ranked(alike),
    };
    for (const std::vector<searchResult>& hits : cases) {
        C_result_list list;
        for (const searchResult& hit : hits)
            list.insert(hit);
        list.sortRelevances();
        std::vector<searchResult> judged = hits;
        std::ranges::stable_sort(judged, compareRelevances);
        ASSERT_EQ(std::vector(list.allHits().begin(), list.allHits().end()), judged);
    }
}

// A relevance that is no number cannot be compared, so it ranks after every other, whatever its
// occurrences, and such hits keep their order among themselves: in a short list and in a long one.
TEST(ResultList, RanksHitsWithoutANumberForRelevanceLast) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (const std::uint32_t size : {7u, 600u}) {
        C_result_list list;
        for (std::uint32_t entry = 0; entry < size; ++entry) {
            searchResult hit = hitAt(entry, 1);
            const std::array kRelevances{kNaN, -kInfinity, -kNaN, 0.5f, -0.0f, kNaN, 2.0f};
            hit.relevance = kRelevances[entry % kRelevances.size()];
            hit.hitCount = entry % 5 == 0 ? 0xffffffff : entry % 3;
            list.insert(hit);
        }
        list.sortRelevances();
        const std::span<const searchResult> hits = list.allHits();
        const auto firstWithout = std::ranges::find_if(
            hits, [](const searchResult& hit) { return std::isnan(hit.relevance); });
        const std::span<const searchResult> ranked(hits.begin(), firstWithout);
        const std::span<const searchResult> rest(firstWithout, hits.end());
        EXPECT_EQ(rest.size(), (size + 6) / 7 + (size + 4) / 7 + (size + 1) / 7) << size;
        EXPECT_TRUE(std::ranges::all_of(
            rest, [](const searchResult& hit) { return std::isnan(hit.relevance); }));
        EXPECT_TRUE(std::ranges::is_sorted(rest, {}, &searchResult::entryPoint)) << size;
        EXPECT_TRUE(std::ranges::is_sorted(ranked, compareRelevances)) << size;
    }
}

}  // namespace
