/*
 * Checks automata that store sorted word lists as arrays of 32-bit numbers, from building and
 * writing them to reading, walking and refusing them. Typically a test encodes a word list, writes
 * it to a file, opens that file and compares what a walk reports with a plain loop over the same
 * words. Hand-made arrays supply cycles, wrong counts and more words than could ever be listed.
 * The tests of sound-alike words use state shared by the whole process, so their fixture closes it
 * after each one.
 */
#include <fnmatch.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <random>

#include "base/util/byteorder.h"
#include "base/util/latin1.h"
#include "bookmaker/automatonwriter.h"
#include "search/automaton/automatonbuilder.h"
#include "search/automaton/distance.h"
#include "search/automaton/keylexicon.h"
#include "search/automaton/patternfsa.h"
#include "search/automaton/wordfsa.h"
#include "search/automaton/zmdautomat.h"
#include "search/query/specialwildcards.h"
#include "search/query/wildcardautomaton.h"
#include "support/configuration.h"

using automaton::Transition;
using bookmaker::encodeAutomaton;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using Words = std::set<std::string>;

std::string bytesOf(const std::vector<std::uint32_t>& array) {
    std::string bytes;
    for (std::uint32_t word : array)
        appendLittle32(bytes, word);
    return bytes;
}

// The path is the same at each call, so a second load overwrites the file of the first, while a
// test may go on using the first lexicon.
bool load(fsa& lexicon, const std::string& bytes) {
    support::writeFile(support::sandboxPath("words.fsa"), bytes);
    return lexicon.read_automat(support::sandboxPath("words.fsa"));
}

// The words land in a set, so their order and any repeats leave no trace. The parameter pack takes
// whatever else a walk passes along. The set is held by reference and must outlive the returned
// function.
auto into(Words& words) {
    return [&words](std::string_view word, auto...) { words.emplace(word); };
}

// Words have one to six letters, so tests add the empty one by hand. Repeated draws fall together,
// which makes count an upper bound. With a fixed seed std::mt19937 yields the same words at each
// run.
Words randomWords(std::string_view alphabet, int count, unsigned seed) {
    std::mt19937 random(seed);
    Words words;
    while (count-- > 0) {
        std::string word(1 + random() % 6, ' ');
        for (char& character : word)
            character = alphabet[random() % alphabet.size()];
        words.insert(word);
    }
    return words;
}

Words selected(Words words, const std::function<bool(const std::string&)>& wanted) {
    std::erase_if(words, std::not_fn(wanted));
    return words;
}

}  // namespace

// Swapped letters can't be edited again: "CA" to "ABC" is 3, although swapping to "AC" and then
// inserting "B" would take two steps. In the long pair, one swap and two dropped letters make 3.
TEST(Distance, CountsEditsAndSwapsOfNeighbours) {
    const struct {
        std::string first, second;
        unsigned distance;
    } cases[] = {
        {"ABC", "ACB", 1},
        {"ABC", "BCA", 2},
        {"CA", "ABC", 3},
        {"", "ABC", 3},
        {"KITTEN", "SITTING", 3},
        {"abc", "ABc", 2},
        {"AB" + std::string(200, 'X'), "BA" + std::string(198, 'X'), 3},
    };
    for (const auto& [first, second, distance] : cases) {
        EXPECT_EQ(Distance::LevenshteinDistance(first, second), distance) << first;
        EXPECT_EQ(Distance::LevenshteinDistance(second, first), distance) << first;
    }
    EXPECT_EQ(Distance::LevenshteinDistance("ABC", 2, "AB"), 0u);
}

// The first number is the index of the start state. A state is a header, with the number of its
// transitions in the low bits and the number of words below it from bit 8 on, then its
// transitions. A transition holds its letter, 0x100 if a word ends there, and its target from bit
// 9 on. So 0x302 at index 5 means two transitions and three words, 0x641 is 'A' to state 3, and
// 0x743 is 'C' to state 3, ending a word.
TEST(Automaton, IsWrittenMinimalWithWeights) {
    // The start state is last; "AB" and "CB" share what follows their first letter.
    EXPECT_EQ(encodeAutomaton({"AB", "C", "CB"}),
              bytesOf({5, 0x001, 0, 0x101, 0x342, 0x302, 0x641, 0x743}));
}

TEST(Automaton, BuildingFailsOnUnsortedWordsAndWithoutRoom) {
    // Adding returns no verdict that is looked at here: a failure shows at finish(), which then
    // gives an empty result, and failure() tells the reason.
    AutomatonBuilder unsorted(100), small(6);
    for (const char* word : {"B", "A"})
        unsorted.add(word);
    small.add("ABC");
    EXPECT_THAT(unsorted.finish(), IsEmpty());
    EXPECT_STREQ(unsorted.failure(), "Strings in the lexicon file are unsorted.");
    EXPECT_THAT(small.finish(), IsEmpty());
    EXPECT_STREQ(small.failure(), "The automaton grew too large.");
}

TEST(Automaton, WalksEqualBruteForce) {
    const Words words = randomWords("ABCÄ"_l1, 400, 1);
    fsa lexicon;
    ASSERT_TRUE(load(lexicon, encodeAutomaton(words)));

    // Indexes count from 1 in the order of the set, and 0 means that the word is absent.
    // std::string compares bytes as unsigned, so "Ä" sorts after "C".
    std::uint32_t index = 0;
    for (const std::string& word : words)
        EXPECT_EQ(lexicon.word_to_index(word), ++index);
    EXPECT_EQ(lexicon.word_to_index("AX"), 0u);

    Words patterns = randomWords("ABÄ*?"_l1, 300, 2);
    patterns.insert({"", "*", "?", "A?*", "A**"});
    for (const std::string& pattern : patterns) {
        Words found;
        lexicon.match_string(pattern, into(found));
        EXPECT_EQ(found, selected(words,
                                  [&](const std::string& word) {
                                      return fnmatch(pattern.c_str(), word.c_str(), 0) == 0;
                                  }))
            << pattern;
    }

    // No stored word has an X, so each one in a query costs an edit. The empty query finds the
    // words no longer than the distance.
    Words queries = randomWords("ABCX", 30, 3);
    queries.insert("");
    for (const std::string& query : queries) {
        for (unsigned distance : {0, 1, 2}) {
            Words found;
            lexicon.find_string(query, distance, into(found));
            EXPECT_EQ(found, selected(words,
                                      [&](const std::string& word) {
                                          return Distance::LevenshteinDistance(query, word) <=
                                                 distance;
                                      }))
                << query << distance;
        }
    }

    const Words others = randomWords("ABCD", 400, 4);
    fsa other;
    ASSERT_TRUE(load(other, encodeAutomaton(others)));
    Words common;
    lexicon.intersect(other, into(common));
    EXPECT_EQ(common, selected(words, [&](const std::string& word) { return others.count(word); }));
}

TEST(Automaton, RefusesAFileWithoutAStartState) {
    fsa lexicon;
    for (const std::string& bytes : {std::string(), bytesOf({0}), bytesOf({2, 0})}) {
        ASSERT_TRUE(load(lexicon, encodeAutomaton({"A"})));
        // A file that can't be opened leaves the loaded words as they were, whereas one that is
        // read and refused leaves the lexicon empty, so "A" loses its index.
        EXPECT_FALSE(lexicon.read_automat(support::sandboxPath("missing")));
        EXPECT_EQ(lexicon.word_to_index("A"), 1u);
        EXPECT_FALSE(load(lexicon, bytes));
        EXPECT_EQ(lexicon.word_to_index("A"), 0u);
    }
}

TEST(Automaton, ADamagedFileDoesNoHarm) {
    const std::string sound = encodeAutomaton({"AB", "ABBA", "BA", "BAB"});
    // In the first array both transitions lead back to their own state, so its words never end.
    // The second claims 255 transitions where one follows, and that one points far beyond the
    // array.
    std::vector<std::string> files = {
        bytesOf({1, 2, Transition('A', true, 1).bits(), Transition('B', true, 1).bits()}),
        bytesOf({1, 255, Transition('A', true, 9999).bits()}),
    };
    for (std::size_t bit = 0; bit < 8 * sound.size(); ++bit)
        files.emplace_back(sound)[bit / 8] ^= static_cast<char>(1 << bit % 8);

    pattern_fsa patterns;
    word_fsa spellings;
    spellings.make_patterns("ABA", patterns);
    // In a cycle a walk could build ever longer words, and this bound fails the test if it does.
    // ASSERT_LE needs a function that returns void, as this lambda does.
    const auto check = [](std::string_view word, auto...) { ASSERT_LE(word.size(), 300u); };
    for (const std::string& bytes : files) {
        fsa lexicon;
        // The result is ignored, since a flipped bit may just give another well-formed automaton.
        // What counts is that the calls below return, even on a refused lexicon.
        load(lexicon, bytes);
        lexicon.match_string("*B*", check);
        lexicon.find_string("ABBA", 2, check);
        lexicon.intersect(spellings, check);
        lexicon.word_to_index("BAB");
        lexicon.make_weights(lexicon.startState());
    }
}

namespace {

/// Sixty levels of "A" or "B", each a word: more words than any lexicon has.
std::vector<std::uint32_t> sixtyLevelsOfTwoLetters() {
    // A level takes three entries, so the next one begins at the current size plus 3: the levels
    // are at 1, 4, 7 and so on up to 178, which leads to 0, where nothing follows. Both letters
    // share a target, so 181 numbers spell 2^61 - 2 words.
    std::vector<std::uint32_t> array = {1};
    for (int level = 0; level < 60; ++level) {
        const automaton::State next = level < 59 ? array.size() + 3 : 0;
        array.insert(array.end(),
                     {2, Transition('A', true, next).bits(), Transition('B', true, next).bits()});
    }
    return array;
}

}  // namespace

TEST(Automaton, StopsListingMoreWordsThanAnyLexiconHas) {
    fsa lexicon;
    ASSERT_TRUE(load(lexicon, bytesOf(sixtyLevelsOfTwoLetters())));
    lexicon.match_string("*", [](std::string_view) {});
    EXPECT_EQ(lexicon.lastError(), "Error in automat file.");
}

// A leading star reaches each state along ever more beginnings, and only a walk that looks beyond a
// state once for each rest of the pattern ends.
TEST(Automaton, LooksForALeadingStarBeyondEachStateOnce) {
    fsa lexicon;
    ASSERT_TRUE(load(lexicon, bytesOf(sixtyLevelsOfTwoLetters())));

    // No word has an X, so nothing is found. The empty lastError() shows that the walk came to its
    // own end instead of running into the limit on words.
    for (const std::string_view pattern : {"*X", "*A?X", "*A*X", "?*BX*"}) {
        Words found;
        lexicon.match_string(pattern, into(found));
        EXPECT_THAT(found, IsEmpty()) << pattern;
        EXPECT_EQ(lexicon.lastError(), "") << pattern;
    }
}

// The lexica and the set of matches are static in ZMDautomat and outlast a test. Without TearDown,
// a lexicon kept from one test could answer in the next.
class Expansion : public testing::Test {
protected:
    void TearDown() override { ZMDautomat::close(); }

    void install(const std::string& name, const Words& words) const {
        support::writeFile(folder_ + "/data/" + name + ".fsa", encodeAutomaton(words));
    }

    // std::exchange hands out the matches and leaves an empty set behind, so one query's result
    // can't mix with the next.
    static Words matches(std::string_view word, int flags) {
        ZMDautomat::getPhoneticMatches(word, flags);
        return std::exchange(ZMDautomat::automatMatchingStrings, {});
    }

    /// The names of the files of base forms that this process holds open.
    static Words openBaseForms() {
        Words names;
        // On Linux this folder has a symbolic link for each open descriptor. A link may be gone by
        // the time it is read, hence the error code in place of an exception.
        for (const auto& link : std::filesystem::directory_iterator("/proc/self/fd")) {
            std::error_code error;
            const std::filesystem::path target = std::filesystem::read_symlink(link.path(), error);
            if (!error && target.extension().string().starts_with(".fi"))
                names.insert(target.filename());
        }
        return names;
    }

    const std::string folder_ = support::useDataDirectory();
};

// Flag 1 asks for words that sound alike, 2 for words one edit away, 3 for both. "MOTTO" is two
// edits from "FOTO" and stays out. Matches come back with umlauts and ß respelled: "MAßE" as
// "MASSE", "KÄSE" as "KASE".
TEST_F(Expansion, FindsWordsThatSoundOrLookAlike) {
    install("wb", {"PHOTO", "FOTOS", "MOTTO", "MASE", "MAßE"_l1, "MASKE", "HAUT", "HAUSE", "HUT",
                   "HOUS", "MAYER", "DSCHELLO", "KÄSE"_l1, "FUß"_l1});
    ASSERT_TRUE(ZMDautomat::open("WB"));

    EXPECT_THAT(matches("FOTO", 1), ElementsAre("PHOTO"));
    EXPECT_THAT(matches("FOTO", 2), ElementsAre("FOTOS"));
    EXPECT_THAT(matches("FOTO", 3), ElementsAre("FOTOS", "PHOTO"));
    EXPECT_THAT(matches("FOTO", 0), IsEmpty());
    EXPECT_THAT(matches("HAUS", 2), ElementsAre("HAUSE", "HAUT", "HOUS"));
    EXPECT_THAT(matches("MASSE", 1), ElementsAre("MASE", "MASSE"));
    EXPECT_THAT(matches("MEIER", 1), ElementsAre("MAYER"));
    EXPECT_THAT(matches("CELO", 1), ElementsAre("DSCHELLO"));
    EXPECT_THAT(matches("KESE", 1), ElementsAre("KASE"));
    EXPECT_THAT(matches("FUß"_l1, 1), ElementsAre("FUSS"));
    EXPECT_THAT(matches("", 1), IsEmpty());

    // With just two spellings for each of the 400 letters there would be 2^400 variants, so the
    // query has to give up and find nothing.
    std::string tooManyVariants;
    for (int i = 0; i < 200; ++i)
        tooManyVariants += "CZ";
    EXPECT_THAT(matches(tooManyVariants, 3), IsEmpty());
}

// Each lexicon here holds a single letter, which is one replacement away from "X", so the answer
// to "X" tells which lexicon is in use. The first open fails because neither the book's own file
// nor the default one exists yet.
TEST_F(Expansion, ReadsALexiconOnceAndFallsBackOnTheDefaultOne) {
    EXPECT_FALSE(ZMDautomat::open("LEX"));
    install("", {"B"});
    install("wb", {"A"});
    ASSERT_TRUE(ZMDautomat::open("WB"));
    install("wb", {"C"});
    ASSERT_TRUE(ZMDautomat::open("wb"));
    EXPECT_THAT(matches("X", 2), ElementsAre("A"));
    ASSERT_TRUE(ZMDautomat::open("LEX"));
    EXPECT_THAT(matches("X", 2), ElementsAre("B"));
}

// A search over all books takes each book's lexicon in turn, at every query.
TEST_F(Expansion, KeepsTheLexicaOfSeveralBooksUntilClosed) {
    install("", {"D"});
    install("wb", {"A"});
    install("lex", {"B"});
    const auto inTurn = [] {
        Words found;
        for (const char* book : {"WB", "LEX", "BIO", "WB"}) {
            if (!ZMDautomat::open(book)) return Words{"not opened"};
            found.merge(matches("X", 2));
        }
        return found;
    };
    EXPECT_THAT(inTurn(), ElementsAre("A", "B", "D"));

    install("", {"G"});
    install("wb", {"E"});
    install("lex", {"F"});
    EXPECT_THAT(inTurn(), ElementsAre("A", "B", "D"));
    // A book that came without a lexicon may have got its own since.
    install("bio", {"C"});
    ASSERT_TRUE(ZMDautomat::open("BIO", false));
    EXPECT_THAT(matches("X", 2), ElementsAre("C"));

    // Closing makes the next round read the files afresh. "G" stays out, since BIO, the one book
    // that used the default lexicon, now has its own.
    ZMDautomat::close();
    EXPECT_THAT(inTurn(), ElementsAre("C", "E", "F"));
}

// The limit on open files leaves room for the base forms of one lexicon.
TEST_F(Expansion, OnlyTheLexiconInUseHoldsItsBaseFormsOpen) {
    for (const std::string name : {"wb", "lex"}) {
        install(name, {"A"});
        for (const char* extension : {".fi1", ".fi2"})
            support::writeFile(folder_ + "/data/" + name + extension, "");
    }
    // Going back to WB must open its files again after LEX released them, and asking for it in
    // small letters keeps them. BIO has none, so nothing may stay open.
    const std::pair<const char*, Words> steps[] = {
        {"WB", {"wb.fi1", "wb.fi2"}},
        {"LEX", {"lex.fi1", "lex.fi2"}},
        {"WB", {"wb.fi1", "wb.fi2"}},
        {"wb", {"wb.fi1", "wb.fi2"}},
        {"BIO", {}},
    };
    for (const auto& [book, open] : steps) {
        ZMDautomat::open(book, false);
        EXPECT_EQ(openBaseForms(), open) << book;
    }
    ASSERT_TRUE(ZMDautomat::open("LEX"));
    ZMDautomat::close();
    EXPECT_THAT(openBaseForms(), IsEmpty());
}

namespace {

// Keys go into a vector, so order and repeats show. Each key is stored before the count is
// checked: with atMost 3 the third is kept and ends the walk. A missing automaton yields a text,
// since an empty list might pass for a result.
std::vector<std::string> keysMatching(const KeyLexicon& lexicon, std::string_view text,
                                      std::size_t atMost = 1'000'000) {
    SpecialWildcards pattern;
    pattern.setWildcardString(text, kNormIndexKey | kNormKeepOtherAscii, kCharLatin1);
    const auto automaton = WildcardAutomaton::of(pattern);
    std::vector<std::string> keys;
    if (!automaton) return {"no automaton"};
    lexicon.match(*automaton, [&](std::string_view key) {
        keys.emplace_back(key);
        return keys.size() < atMost;
    });
    return keys;
}

/// The same automaton with the count of the keys below each state in its header, as a lexicon of
/// keys must have it. The automaton is one without cycles.
std::vector<std::uint32_t> withCounts(std::vector<std::uint32_t> array) {
    // States are shared, so each count is kept once known. Otherwise the sixty levels would be
    // counted along some 2^60 paths.
    std::vector<std::optional<std::uint32_t>> counts(array.size());
    const std::function<std::uint32_t(std::uint32_t)> count = [&](std::uint32_t state) {
        if (state == 0) return std::uint32_t{0};
        if (!counts[state]) {
            // Each transition adds one if a key ends there, plus the keys below its target. For
            // "AB", "C" and "CB", the state after the first letter has 1, and the start state has
            // 0 + 1 for 'A' and 1 + 1 for 'C', so 3.
            std::uint32_t keys = 0;
            for (std::uint32_t i = 1; i <= automaton::transitionCount(array[state]); ++i) {
                const Transition transition(array[state + i]);
                keys += transition.isFinal() + count(transition.target());
            }
            // For the sixty levels the true count passes 32 bits. Unsigned arithmetic wraps, the
            // shift drops the upper bits, and KeyLexicon still accepts the result.
            array[state] =
                automaton::transitionCount(array[state]) | keys << automaton::kWeightShift;
            counts[state] = keys;
        }
        return *counts[state];
    };
    count(array[0]);
    return array;
}

std::shared_ptr<const KeyLexicon> keyLexiconOf(const std::string& bytes) {
    const std::string path = support::sandboxPath("keys.fsk");
    support::writeFile(path, bytes);
    return KeyLexicon::open(path);
}

}  // namespace

// The judge is the pattern itself, word by word.
TEST(KeyLexicon, ReportsEachMatchingKeyOnceAndInOrder) {
    const Words words = randomWords("AB.1", 400, 7);
    const auto lexicon = keyLexiconOf(encodeAutomaton(words));
    ASSERT_TRUE(lexicon);
    for (const std::string_view text :
         {"*A", "*AB", "?B*", "*A?B", "*.1", "*A*B*A", "??", "*", "A*1", "*BB*", "*AAAAAAA"}) {
        SpecialWildcards pattern;
        pattern.setWildcardString(text, kNormIndexKey | kNormKeepOtherAscii, kCharLatin1);
        std::vector<std::string> expected;
        // The set hands out its words sorted, so comparing the lists checks order and repeats as
        // well.
        for (const std::string& word : words) {
            if (pattern.matchingString(word)) expected.push_back(word);
        }
        EXPECT_EQ(keysMatching(*lexicon, text), expected) << text;
    }
    EXPECT_THAT(keysMatching(*lexicon, "*", 3), testing::SizeIs(3));
}

TEST(KeyLexicon, FindsTheKeysOfAnEndingAmongThoseSpelledBackwards) {
    const Words words = randomWords("AB.1", 400, 9);
    Words backwards;
    for (const std::string& word : words)
        backwards.emplace(word.rbegin(), word.rend());
    const auto lexicon = keyLexiconOf(encodeAutomaton(backwards));
    ASSERT_TRUE(lexicon);
    for (const std::string_view ending : {"A", "AB", "B.1", "1", "ABBA", "X", "AAAAAAA"}) {
        std::vector<std::string> expected;
        for (const std::string& word : words) {
            if (word.ends_with(ending)) expected.push_back(word);
        }
        std::vector<std::string> found;
        lexicon->matchEnding(ending, [&](std::string_view key) {
            found.emplace_back(key);
            return true;
        });
        // The lexicon is sorted by reversed spelling, where "AAB" for "BAA" comes before "ABA", so
        // the found words need sorting before they are compared.
        std::ranges::sort(found);
        EXPECT_EQ(found, expected) << ending;
    }
    int reports = 0;
    lexicon->matchEnding("A", [&](std::string_view) { return ++reports < 3; });
    EXPECT_EQ(reports, 3);
}

// Words share their endings, so a leading star reaches each state along ever more beginnings. The
// walk ends only where it looks beyond each pair of states once, or not at all.
TEST(KeyLexicon, LooksBeyondEachPairOfStatesOnce) {
    // The longest word has 60 letters. The patterns without an X need at least 61, 61 and 62, so
    // they can't match, but a walk that tried every word to learn this would not end.
    const auto lexicon = keyLexiconOf(bytesOf(withCounts(sixtyLevelsOfTwoLetters())));
    ASSERT_TRUE(lexicon);
    // No word has so many of one letter in a row.
    for (const std::string& pattern :
         {std::string("*X"), std::string("*A?X"), "*" + std::string(61, 'A'),
          "*B*" + std::string(60, 'A'),
          "?*" + std::string(30, 'A') + "*" + std::string(30, 'B') + "?"}) {
        EXPECT_THAT(keysMatching(*lexicon, pattern), IsEmpty()) << pattern;
        EXPECT_EQ(lexicon->lastError(), "") << pattern;
    }
    EXPECT_THAT(keysMatching(*lexicon, "*BA", 5), testing::SizeIs(5));
}

// The longest key that a lexicon holds is found as any other, and the keys after it too.
TEST(KeyLexicon, FindsTheLongestKeys) {
    const std::string longest(automaton::kLongestWord, 'A');
    const auto lexicon = keyLexiconOf(encodeAutomaton({longest, "B" + longest.substr(1), "C"}));
    ASSERT_TRUE(lexicon);
    EXPECT_THAT(keysMatching(*lexicon, "*A*"), ElementsAre(longest, "B" + longest.substr(1)));
    EXPECT_THAT(keysMatching(*lexicon, "*"), ElementsAre(longest, "B" + longest.substr(1), "C"));
    // The same keys spelled backwards.
    const auto endings = keyLexiconOf(encodeAutomaton({longest, longest.substr(1) + "B", "C"}));
    ASSERT_TRUE(endings);
    std::vector<std::string> ending;
    endings->matchEnding("A", [&](std::string_view key) {
        ending.emplace_back(key);
        return true;
    });
    EXPECT_THAT(ending, ElementsAre(longest, "B" + longest.substr(1)));
    KeyLexicon::close();
}

// A lexicon that might lack keys is refused, and the index is walked in its place.
TEST(KeyLexicon, RefusesADamagedFile) {
    // This is the automaton of "AB", "C" and "CB" again. It is opened intact first, so that a
    // refusal further down comes from the damage alone.
    const std::vector<std::uint32_t> whole =
        withCounts({5, 0x001, 0, 0x101, 0x342, 0x302, 0x641, 0x743});
    ASSERT_TRUE(keyLexiconOf(bytesOf(whole)));
    EXPECT_THAT(keysMatching(*keyLexiconOf(bytesOf(whole)), "*"), ElementsAre("AB", "C", "CB"));

    std::vector<std::uint32_t> miscounted = whole;
    miscounted[5] += 1 << automaton::kWeightShift;
    // The 'C' from the start no longer ends a key: 0x743 becomes 0x643. Two keys remain under a
    // count of three, which gives the loss away.
    std::vector<std::uint32_t> unmarked = whole;
    unmarked[7] &= ~0x100u;
    // Cutting after 28 bytes leaves seven of eight numbers, so the start state lacks its second
    // transition. The lone start needs an explicit length, as its zero bytes would otherwise end
    // the string after one byte.
    const std::pair<const char*, std::string> damaged[] = {
        {"a state whose one transition leads back to it",
         bytesOf({1, 1 | 1 << automaton::kWeightShift, Transition('A', true, 1).bits()})},
        {"a transition beyond the end of the file",
         bytesOf({1, 1 | 1 << automaton::kWeightShift, Transition('A', true, 90).bits()})},
        {"the start state cut short", bytesOf(whole).substr(0, 4 * 7)},
        {"a count of keys too large", bytesOf(miscounted)},
        {"the end of a key unmarked", bytesOf(unmarked)},
        {"no more than the start", std::string("\x01\x00\x00\x00", 4)},
        {"a key longer than any",
         encodeAutomaton({"B", std::string(automaton::kLongestWord + 1, 'C')})},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_FALSE(keyLexiconOf(bytes)) << what;
    KeyLexicon::close();
}

TEST(KeyLexicon, IsReadAgainOnceItsFileChanged) {
    const std::string path = support::sandboxPath("keys.fsk");
    support::writeFile(path, encodeAutomaton({"A"}));
    const auto first = KeyLexicon::open(path);
    ASSERT_TRUE(first);
    EXPECT_EQ(KeyLexicon::open(path), first);

    support::writeFile(path, encodeAutomaton({"B", "C"}));
    const auto second = KeyLexicon::open(path);
    ASSERT_TRUE(second);
    EXPECT_THAT(keysMatching(*second, "*"), ElementsAre("B", "C"));
    // The older lexicon keeps its keys for whoever still holds it, although the file now has
    // others.
    EXPECT_THAT(keysMatching(*first, "*"), ElementsAre("A"));

    std::filesystem::remove(path);
    EXPECT_FALSE(KeyLexicon::open(path));
    KeyLexicon::close();
}
