/*
 * Runs searches over a library of sample books and compares the hits with an independent
 * reckoning: entries whose source words satisfy a criterion, a walk over the index keys, or
 * expectations written out by hand. `SampleSearch` lays out the library and turns its sources into
 * word lists; `EitherIndex` runs the same tests with and without word positions and can swap in a
 * small book composed for one test. Searches go through `search` and `listFor`, steered by the
 * shared `options_`, `edition_` and `database_`, so a test sets these before it searches. A test
 * that changes the data files mostly calls `load()` afterwards, so that the next search meets the
 * new files. `HandLaidLexicon` builds lexicon files without the writer under test.
 */
#include <fnmatch.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <span>

#include "base/encoding/ucsutf.h"
#include "base/files/fileutils.h"
#include "base/util/ascii.h"
#include "base/util/byteorder.h"
#include "bookdb/driver/hitfilter.h"
#include "bookdb/driver/searchedindex.h"
#include "bookdb/driver/termlookup.h"
#include "bookdb/searchtest.h"
#include "bookdb/tables/booktableslist.h"
#include "bookmaker/book/bookwriter.h"
#include "bookmaker/indexwriter.h"
#include "config/settings/profile.h"
#include "search/automaton/automatonbuilder.h"
#include "search/automaton/keylexicon.h"
#include "search/automaton/zmdautomat.h"
#include "search/query/searchitem.h"
#include "search/query/specialwildcards.h"
#include "search/relevance/relevanceparameters.h"
#include "search/text/wordextractor.h"
#include "storage/index/keyedfile.h"
#include "support/samplelibrary.h"

namespace {

using bookmaker::EntryKind;
using testing::ElementsAre;
using testing::IsEmpty;
using Words = std::vector<std::string>;
using Criterion = std::function<bool(const Words&)>;

// Gives the words in text order, folded as the index folds its keys, so that criteria are written
// in capitals without umlauts, as in "WASSER". The order and the neighbourhood of the words matter
// to `phrase` and `near`.
Words wordsOf(const std::string& markup, bool titleOnly) {
    Words words;
    WordExtractor extractor(markup, titleOnly);
    for (std::string word; extractor.extractWord(word) > 0;) {
        word = C_UCS_UTF::NormUTFWord(word, kNormIndexKey);
        // A token that folds to nothing takes no place in the list, so the words on either side of
        // it count as adjacent.
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

/// The shell's patterns judge ours.
Criterion has(std::string pattern) {
    // `fnmatch` returns 0 for a match and compares the whole word: "HAU?" takes "HAUS" but not
    // "HAUSE". An entry without words matches no pattern. `withField` uses the same criterion on
    // field strings, where a bracket such as "[16]" accepts either value.
    return [pattern](const Words& words) {
        return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
            return fnmatch(pattern.c_str(), word.c_str(), 0) == 0;
        });
    };
}

// The wanted words must stand side by side and in this order: {"IN", "DER"} is found in IN DER TAT
// but not in DER IN.
Criterion phrase(Words wanted) {
    return [wanted](const Words& words) {
        return std::search(words.begin(), words.end(), wanted.begin(), wanted.end()) != words.end();
    };
}

// Nearness holds in either order. With `wordsBetween` 3 the positions may differ by up to 4, so
// Sonne at 10 and Mond at 14 are near, while Mond at 15 is not. If both names are the same word, i
// == j satisfies it at once.
Criterion near(std::string first, std::string second, int wordsBetween) {
    return [=](const Words& words) {
        for (int i = 0; i < std::ssize(words); ++i) {
            // The test for `first` stands in the loop condition, so the inner loop ends at once
            // for positions that hold some other word.
            for (int j = 0; words[i] == first && j < std::ssize(words); ++j) {
                if (words[j] == second && std::abs(i - j) <= wordsBetween + 1) return true;
            }
        }
        return false;
    };
}

// Builds a new criterion from two others and evaluates nothing yet. The operands are captured by
// value, so temporaries such as `has("MEER")` may be combined freely; inside the lambda the
// operator is the plain one on `bool`.
Criterion operator&&(Criterion left, Criterion right) {
    return [=](const Words& words) { return left(words) && right(words); };
}

Criterion operator||(Criterion left, Criterion right) {
    return [=](const Words& words) { return left(words) || right(words); };
}

// Also true for an entry that has no words at all, since the negated criterion then finds nothing.
Criterion without(Criterion criterion) {
    return [=](const Words& words) { return !criterion(words); };
}

/// A lexicon file laid out from the format's description alone, without our writer: a tree of
/// states, which the format allows as well as shared ones.
class HandLaidLexicon {
public:
    static std::string of(const std::set<std::string>& words) {
        // The empty string sorts first, and `upper_bound` skips it: it has no byte at depth 0 to
        // branch on. The set also supplies the order and the uniqueness on which `layOut` relies
        // to group words by prefix.
        const std::vector<std::string> sorted(words.upper_bound(""), words.end());
        std::vector<std::uint32_t> array(1);
        // Word 0 holds the index of the start state. The right side of an assignment is evaluated
        // first, so `layOut` has finished growing the array when `array[0]` is looked up. For
        // {"ZZZ"} the result is seven words, 28 bytes: the start index 1, then states at 1, 3 and
        // 5 with one transition each.
        array[0] = layOut(array, sorted, 0, sorted.size(), 0).first;
        std::string bytes;
        for (const std::uint32_t word : array)
            appendLittle32(bytes, word);
        return bytes;
    }

private:
    /// The words from `begin` to `end` share their first `depth` bytes and are longer. Gives the
    /// state that accepts their rests, and how many there are.
    static std::pair<std::uint32_t, std::uint32_t> layOut(std::vector<std::uint32_t>& array,
                                                          const std::vector<std::string>& words,
                                                          std::size_t begin, std::size_t end,
                                                          std::size_t depth) {
        // A run of words that have the same byte at `depth`; `begin` and `end` are positions in
        // the sorted list, and `endsWord` tells that one of them stops right after this byte.
        struct Branch {
            unsigned char character;
            bool endsWord;
            std::size_t begin, end;
        };
        std::vector<Branch> branches;
        // Because the words are sorted, equal bytes at `depth` lie together, and one pass splits
        // the range into branches. Each word here is longer than `depth`, so the byte can be read.
        for (std::size_t next = begin; next < end;) {
            Branch branch{static_cast<unsigned char>(words[next][depth]), false, next, next};
            for (; branch.end < end && words[branch.end][depth] == words[next][depth]; ++branch.end)
                branch.endsWord |= words[branch.end].size() == depth + 1;
            branches.push_back(branch);
            next = branch.end;
        }
        // Room for the header and the transitions is taken before the recursion, so the states
        // below land behind this one and its own index stays fixed. Later writes go through
        // `array[...]` rather than a kept reference, because the recursion may move the storage.
        const auto state = static_cast<std::uint32_t>(array.size());
        array.resize(array.size() + 1 + branches.size());
        std::uint32_t weight = 0;
        for (std::size_t i = 0; i < branches.size(); ++i) {
            const Branch& branch = branches[i];
            // A word that ends here sorts before those that go on.
            const std::size_t longer = branch.begin + branch.endsWord;
            // A branch with nothing beyond its byte points to state 0 and has no weight from
            // below; the end-of-word bit alone then makes it accept.
            std::pair<std::uint32_t, std::uint32_t> below{0, 0};
            if (longer < branch.end) below = layOut(array, words, longer, branch.end, depth + 1);
            // The low eight bits hold the character, bit 8 marks the end of a word, and the index
            // of the next state starts at bit 9. In "ZZZ" the first transition is 0x5A | 3 << 9 =
            // 0x65A, and the last one, which ends the word, is 0x15A.
            array[state + 1 + i] =
                branch.character | (branch.endsWord ? 0x100u : 0) | below.first << 9;
            weight += below.second + branch.endsWord;
        }
        // The header has the number of transitions in its low byte and above it the number of
        // words accepted from here. A state with one transition that leads to one word gets 0x101.
        array[state] = static_cast<std::uint32_t>(branches.size()) | weight << 8;
        return {state, weight};
    }
};

// Works on the complete sample library as it stands. The static helpers derive expectations from
// the books' sources, without asking the search.
class SampleSearch : public SearchTest {
protected:
    void SetUp() override {
        root_ = support::useSampleLibrary();
        load();
    }

    // A hit is identified by the book's id and the entry point, which this looks up from readable
    // names.
    static Entry entry(std::string_view book, std::string_view title) {
        return {support::sampleBook(book).source.id, support::sampleEntry(book, title).entryPoint};
    }

    /// The words under which each entry should be found.
    static std::map<Entry, Words> sources(bool titlesOnly) {
        // The map is ordered by book id and then by entry, and `scan` passes that order on. Tests
        // that compare a search with `scan` unsorted therefore check the order of the hits too.
        std::map<Entry, Words> all;
        for (const auto& book : support::sampleBooks()) {
            for (const auto& item : book.entries) {
                if (item.source.kind == EntryKind::kPicture) continue;
                // Items with the same target pool their words in one list, in the order of the
                // book. Pictures add nothing, and an alias adds just its title words, to the entry
                // that it points to. The entry is created even if no word follows.
                Words& words = all[{book.source.id, item.target}];
                const bool isAlias = item.source.kind == EntryKind::kAlias;
                for (const std::string& word : wordsOf(item.markup, titlesOnly || isAlias))
                    words.push_back(word);
            }
        }
        return all;
    }

    static Entries scan(const Criterion& matches) {
        Entries entries;
        for (const auto& [entry, words] : sources(false)) {
            if (matches(words)) entries.push_back(entry);
        }
        return entries;
    }

    // Field strings have the form "WORTART;VERB", and the pattern must cover one of them
    // completely. Finding nothing fails the test here, so that a comparison of two empty lists
    // cannot pass unnoticed.
    static Entries withField(const std::string& pattern) {
        Entries entries;
        for (const auto& book : support::sampleBooks()) {
            for (const auto& item : book.entries) {
                if (has(pattern)(item.source.fields))
                    entries.emplace_back(book.source.id, item.entryPoint);
            }
        }
        EXPECT_THAT(entries, testing::Not(IsEmpty())) << pattern;
        return entries;
    }

    std::string root_;
};

/// All sample books with word positions in their indexes, or all without.
class EitherIndex : public SampleSearch, public testing::WithParamInterface<bool> {
protected:
    // Does not call the base's `SetUp`, because the books must be rewritten between laying out the
    // library and loading it.
    void SetUp() override {
        root_ = support::useSampleLibrary();
        for (bookmaker::ComposedBook book : support::sampleBooks()) {
            // `exchange` sets the wanted kind and returns the former one; a book that already had
            // it needs no rewriting. The loop variable is a copy, so the shared sample books keep
            // their own setting.
            if (std::exchange(book.source.hasWordPositions, GetParam()) == GetParam()) continue;
            ASSERT_TRUE(bookmaker::writeBook(book, root_ + "/data"));
        }
        load();
    }

    void useBook(const std::string& entries) {
        // The given entries follow a fixed header and form a library of a single book, T. The
        // composed book is kept because `titles` needs its entry points to name the hits.
        book_ = support::useBooks({std::string("name: T\nid: 40\nword-positions: ") +
                                   (GetParam() ? "yes\n" : "no\n") + entries})[0];
        load();
    }

    /// The titles that a query finds in the book of `useBook`.
    std::string titles(std::string_view query, const SearchMode& mode = kFullText) {
        // Joins the titles in the order of the hits, so with one-letter titles "AB" states both
        // what was found and in which order. Comparing entry points alone is enough as there is
        // just one book. No hits give an empty string.
        std::string found;
        for (const Entry& hit : search(query, mode)) {
            for (const auto& item : book_.entries) {
                if (item.entryPoint == hit.second) found += item.source.title;
            }
        }
        return found;
    }

    /// The entries that each pattern finds in full text, sorted.
    std::map<std::string, Entries> sortedHits(std::span<const char* const> patterns) {
        // Sorting takes the order of the hits out of the comparison: the ways to resolve a
        // wildcard have to agree on what they find, not on the sequence.
        std::map<std::string, Entries> found;
        for (const char* pattern : patterns) {
            Entries entries = search(pattern, kFullText);
            std::ranges::sort(entries);
            found[pattern] = entries;
        }
        return found;
    }

    bookmaker::ComposedBook book_;
};

// `info.param` is the value that `GetParam()` returns in the tests, so the suffix of a failing
// test tells which kind of index it ran on.
INSTANTIATE_TEST_SUITE_P(Search, EitherIndex, testing::Bool(), [](const auto& info) {
    return info.param ? "WithPositions" : "WithoutPositions";
});

TEST_P(EitherIndex, FindsEveryWordWhereTheSourcesHaveIt) {
    for (const bool fullText : {false, true}) {
        // Turns the sources round, from the words of an entry to the entries of a word. The set
        // keeps an entry from being listed twice for a word it repeats, and the walk over an
        // ordered map leaves each list ascending.
        std::map<std::string, Entries> expected;
        for (const auto& [entry, words] : sources(!fullText)) {
            for (const std::string& word : std::set(words.begin(), words.end()))
                expected[word].push_back(entry);
        }
        // Guards against an empty expectation, with which the loop below would check nothing.
        ASSERT_GT(expected.size(), 300u);
        for (const auto& [word, entries] : expected)
            ASSERT_EQ(search(word, {.fullText = fullText}), entries) << word;
    }
}

TEST_P(EitherIndex, CombinesWordsAsAScanDoes) {
    // Goes with the 3 in the `near` criteria below; the two numbers have to change together.
    options_.setWordDistance(3);
    // Some queries pin down odd input as well: a doubled `||` acts like a single one, an empty
    // phrase in an OR adds nothing, and a word behind `%` does not change which entries are found.
    const std::pair<const char*, Criterion> cases[] = {
        {"Wasser Meer", has("WASSER") && has("MEER")},
        {"Wasser | Meer||Mond", has("WASSER") || has("MEER") || has("MOND")},
        {"Wasser !Meer", has("WASSER") && without(has("MEER"))},
        {"(Sonne | Mond) Erde", (has("SONNE") || has("MOND")) && has("ERDE")},
        {"Wasser % Meer", has("WASSER")},
        {"\"in der\"", phrase({"IN", "DER"})},
        {"\"glatt wie ein Aal\"", phrase({"GLATT", "WIE", "EIN", "AAL"})},
        {"\"mit dem\" | \"auf dem\"", phrase({"MIT", "DEM"}) || phrase({"AUF", "DEM"})},
        {"\"\"|Aal", has("AAL")},
        {"Sonne#Mond", near("SONNE", "MOND", 3)},
        {"der#in", near("DER", "IN", 3)},
        {"Haus*", has("HAUS*")},
        {"Hau?", has("HAU?")},
        {"M?nd", has("M?ND")},
        {"Wa*er", has("WA*ER")},
        {"*system", has("*SYSTEM")},
        {"*wass*", has("*WASS*")},
    };
    for (const auto& [query, criterion] : cases) {
        const Entries expected = scan(criterion);
        // An empty expectation would let a query that finds nothing pass, so every case must have
        // hits in the sample books.
        EXPECT_THAT(expected, testing::Not(IsEmpty())) << query;
        EXPECT_EQ(search(query, kFullText), expected) << query;
    }
    // The same four words in reverse order find nothing, which shows that a phrase is more than an
    // AND of its words.
    EXPECT_THAT(search("\"Aal ein wie glatt\"", kFullText), IsEmpty());
}

TEST_P(EitherIndex, FindsLeadingWildcardsThroughTheLexiconAsThroughTheIndex) {
    // The judge: every key of the books' full-text indexes against the pattern.
    const auto judge = [this](std::string_view pattern) -> Entries {
        // The pattern goes through the book's encoding and the folding for the index, so that it
        // is compared with the keys in the form in which they are stored.
        SpecialWildcards wildcards;
        wildcards.setWildcardString(bookmaker::toBookEncoding(pattern), kNormIndexKey, kCharBook);
        const SpecialWildcards folded = wildcards.foldedForIndex();
        // Several keys can match and lead to the same entry; the set counts it once and leaves the
        // result sorted, as the comparison below needs it.
        std::set<Entry> entries;
        for (const auto& book : support::sampleBooks()) {
            keyed_file index;
            const std::string name = ascii::lowered(book.source.name);
            EXPECT_EQ(index.openForRead(root_ + "/data/" + name + ".fi"), 0) << name;
            // Starts at the first key not below "0" and steps on until the file is no longer
            // positioned on a key. Keys that sort before "0" are not visited.
            for (index.find("0", SEARCH_GE); index.actState == keyed_file::kPositioned;
                 index.get(true, SEARCH_NEXT)) {
                if (folded.matchingString(index.key()))
                    entries.emplace(book.source.id, index.actKeyData->value);
            }
        }
        return Entries(entries.begin(), entries.end());
    };
    const auto sorted = [](Entries entries) {
        std::ranges::sort(entries);
        return entries;
    };
    const char* const patterns[] = {"*system",         "*wass*",       "?ond", "*a",
                                    "*e*e*",           "??nd",         "*ür*", "*nne",
                                    "*system *system", "*wass* | ?ond"};
    // The keys spelled backwards serve the patterns with a literal end, and the keys the others.
    std::map<std::string, Entries> throughEndings;
    std::map<std::string, Entries> throughLexicon;
    // Takes away one kind of lexicon and reloads, so that the next searches have to manage without
    // it. The count must equal the number of books: if a file were missing from the start, two of
    // the ways compared below could silently be the same.
    const auto removeAll = [this](const char* extension) {
        int removed = 0;
        for (const auto& file : std::filesystem::directory_iterator(root_ + "/data")) {
            if (file.path().extension() == extension)
                removed += std::filesystem::remove(file.path());
        }
        EXPECT_EQ(removed, std::ssize(support::sampleBooks())) << extension;
        load();
    };
    // The three rounds depend on this order, as nothing is restored: first both lexicons are
    // there, then only the keys (.fsk), and at last neither, which leaves the index itself.
    for (const char* pattern : patterns)
        throughEndings[pattern] = sorted(search(pattern, kFullText));
    removeAll(".fsr");
    for (const char* pattern : patterns)
        throughLexicon[pattern] = sorted(search(pattern, kFullText));
    removeAll(".fsk");
    for (const char* pattern : patterns) {
        const Entries throughIndex = sorted(search(pattern, kFullText));
        EXPECT_EQ(throughEndings[pattern], throughIndex) << pattern;
        EXPECT_EQ(throughLexicon[pattern], throughIndex) << pattern;
        // The judge handles a single pattern. Queries that combine two are checked just for
        // agreement between the three ways.
        if (std::string_view(pattern).find(' ') == std::string_view::npos) {
            EXPECT_THAT(throughIndex, testing::Not(IsEmpty())) << pattern;
            EXPECT_EQ(throughIndex, judge(pattern)) << pattern;
        }
    }
    // Repeating a pattern must not change the result or count its hits twice.
    EXPECT_EQ(throughLexicon["*system *system"], throughLexicon["*system"]);
}

// A lexicon of keys that the book does not vouch for is not trusted with them: one cut short or
// changed in between, or one older than the index it would stand for, gives way to the index walk.
TEST_P(EitherIndex, LeadingWildcardsLoseNoHitsToALexiconOfKeysThatDoesNotFitTheBook) {
    const char* const patterns[] = {"*system", "*wass*", "?ond", "*ür*", "*nne", "*a"};
    const auto hits = [this, &patterns] { return sortedHits(patterns); };
    const auto pathOf = [this](const bookmaker::ComposedBook& book, const char* extension) {
        return root_ + "/data/" + ascii::lowered(book.source.name) + extension;
    };
    const auto word = [](const std::string& bytes, std::uint32_t at) {
        // Reads the 32-bit word with index `at` and gives 0 behind the end, so a walk through a
        // lexicon cannot leave the buffer.
        return 4 * std::size_t{at} + 4 <= bytes.size() ? loadLittle32(bytes.data() + 4 * at) : 0;
    };
    // Cut behind the first transition of the start state, which the writer puts last.
    const auto cutShort = [&](const bookmaker::ComposedBook&, std::string bytes) {
        // Word 0 gives the start state s; its header is word s and its first transition word s +
        // 1, so s + 2 words remain. With s = 10 the file is cut to 12 words, 48 bytes.
        bytes.resize(4 * (std::size_t{word(bytes, 0)} + 2));
        return bytes;
    };
    // The end of the first key that "*system" finds no longer marked as the end of a key.
    const auto unmarkKey = [&](const bookmaker::ComposedBook& book, std::string bytes) {
        SpecialWildcards wildcards;
        wildcards.setWildcardString(bookmaker::toBookEncoding("*system"), kNormIndexKey, kCharBook);
        const SpecialWildcards folded = wildcards.foldedForIndex();
        keyed_file index;
        EXPECT_EQ(index.openForRead(pathOf(book, ".fi")), 0);
        std::string key;
        // Stops at the first matching key, as `key.empty()` then fails. In a book without such a
        // key `key` stays empty, the walk below does nothing, and the bytes come back unchanged.
        for (index.find("0", SEARCH_GE); key.empty() && index.actState == keyed_file::kPositioned;
             index.get(true, SEARCH_NEXT)) {
            if (folded.matchingString(index.key())) key = index.key();
        }
        // Follows the key byte by byte from the start state, using the layout that
        // `HandLaidLexicon` writes: the count in the header's low byte, then the transitions.
        std::uint32_t state = word(bytes, 0);
        for (std::size_t i = 0; i < key.size(); ++i) {
            const std::uint32_t count = word(bytes, state) & 0xFF;
            for (std::uint32_t t = state + 1; t <= state + count; ++t) {
                const std::uint32_t transition = word(bytes, t);
                // The cast matters for bytes above 0x7F, such as umlauts: as a signed `char` they
                // would be negative and never equal the masked value.
                if ((transition & 0xFF) != static_cast<unsigned char>(key[i])) continue;
                // Clears the end mark on the transition for the last byte and leaves character and
                // target alone. The file keeps its size and its structure; it merely no longer
                // accepts this key.
                if (i + 1 == key.size()) storeLittle32(bytes.data() + 4 * t, transition & ~0x100u);
                // The loop condition reads `state`, so the loop has to be left right after `state`
                // moves on to the next one.
                state = transition >> 9;
                break;
            }
        }
        return bytes;
    };
    // A lexicon of an earlier state of the book, laid down before its index.
    const auto older = [&](const bookmaker::ComposedBook&, const std::string&) {
        // None of the patterns matches "ZZZ", so a search that relied on this lexicon would find
        // nothing and differ from the index walk.
        return HandLaidLexicon::of({"ZZZ"});
    };
    using Damage = std::function<std::string(const bookmaker::ComposedBook&, std::string)>;
    // One way to spoil the lexicons, applied to all books before the patterns are searched again.
    const struct {
        const char* what;
        const char* extension;
        Damage damage;
        // Dates the spoiled file back behind its index; otherwise it has just been written and is
        // newer than the index.
        bool isOlder;
        // Whether .fsr is present in this case. When the keys are spoiled it is taken away, since
        // it would serve patterns with a literal end, such as "*system", and hide the damage.
        bool keepsEndings;
    } cases[] = {
        {"keys cut short", ".fsk", cutShort, false, false},
        {"endings cut short", ".fsr", cutShort, false, true},
        {"a key unmarked", ".fsk", unmarkKey, false, false},
        {"keys older than the index", ".fsk", older, true, false},
        {"endings older than the index", ".fsr", older, true, true},
    };

    const std::vector<bookmaker::ComposedBook>& books = support::sampleBooks();
    // The intact bytes by path. Each case starts from these, so damage does not pile up from one
    // case to the next.
    std::map<std::string, std::string> kept;
    for (const auto& book : books) {
        for (const char* extension : {".fsk", ".fsr"}) {
            kept[pathOf(book, extension)] = support::readFile(pathOf(book, extension));
            std::filesystem::remove(pathOf(book, extension));
        }
    }
    // With both kinds of lexicon gone, these hits come from the index alone and are the measure
    // for all cases.
    load();
    const auto throughIndex = hits();
    EXPECT_THAT(throughIndex.at("*system"), testing::Not(IsEmpty()));

    for (const auto& damaged : cases) {
        for (const auto& book : books) {
            for (const char* extension : {".fsk", ".fsr"}) {
                const std::string path = pathOf(book, extension);
                const bool isDamaged = std::string_view(extension) == damaged.extension;
                // The .fsk is always written, spoiled or intact. The .fsr is written if it is the
                // one to spoil or if the case keeps it; otherwise a copy left by an earlier case
                // is removed.
                if (isDamaged || extension == std::string_view(".fsk") || damaged.keepsEndings)
                    support::writeFile(path,
                                       isDamaged ? damaged.damage(book, kept[path]) : kept[path]);
                else
                    std::filesystem::remove(path);
                if (isDamaged && damaged.isOlder) {
                    // The time is set after the content, as writing the file would renew it. An
                    // hour is far beyond the resolution of file times.
                    std::filesystem::last_write_time(
                        path, std::filesystem::last_write_time(pathOf(book, ".fi")) -
                                  std::chrono::hours(1));
                }
            }
        }
        // Closing comes before loading, so that the next case is judged by the files just written
        // and not by a lexicon still open from the last one.
        KeyLexicon::close();
        load();
        EXPECT_EQ(hits(), throughIndex) << damaged.what;
    }
}

// A lexicon of the book's words, in capitals with their umlauts, serves the phonetic search of
// another edition; it holds no index keys, so a leading wildcard walks the index beside it.
TEST_P(EitherIndex, LeadingWildcardsWalkTheIndexBesideALexiconOfTheBooksWords) {
    const char* const patterns[] = {"*ür*", "?ür", "*ürzen", "*system", "*wass*", "?ond", "*e*e*"};
    const auto hits = [this, &patterns] { return sortedHits(patterns); };
    // The .fsr files stay in both rounds; what differs between them is the .fsa of words laid down
    // below.
    for (const auto& file : std::filesystem::directory_iterator(root_ + "/data")) {
        if (file.path().extension() == ".fsa" || file.path().extension() == ".fsk")
            std::filesystem::remove(file.path());
    }
    load();
    const auto throughIndex = hits();
    EXPECT_THAT(throughIndex.at("*ür*"), testing::Not(IsEmpty()));
    EXPECT_THAT(throughIndex.at("*ürzen"), testing::Not(IsEmpty()));

    for (const auto& book : support::sampleBooks()) {
        std::set<std::string> words;
        for (const auto& item : book.entries) {
            WordExtractor extractor(item.markup, false);
            // `kNormKeepUmlauts` makes these words differ from index keys: "für" becomes "F\xDCR"
            // here, while a key has no umlaut. A word that folds to nothing may enter the set, as
            // `HandLaidLexicon::of` skips it.
            for (std::string word; extractor.extractWord(word) > 0;)
                words.insert(C_UCS_UTF::NormUTFWord(word, kNormIndexKey | kNormKeepUmlauts));
        }
        // Makes sure that the lexicon really holds umlauts. If they were folded away, it would
        // look like one of index keys and the test would prove nothing.
        ASSERT_TRUE(words.contains("F\xDCR")) << book.source.name;
        support::writeFile(root_ + "/data/" + ascii::lowered(book.source.name) + ".fsa",
                           HandLaidLexicon::of(words));
    }
    ZMDautomat::close();
    load();
    EXPECT_EQ(hits(), throughIndex);
}

TEST_P(EitherIndex, TellsNearnessCaseAndUmlauts) {
    useBook(
        "== A\nrote Rose\n== B\nRose eins zwei rote\n== C\nrote eins zwei drei vier fünf Rose\n"
        "== D\nder Bär\n== E\ndie Bar\n== F\nin bar\n");
    // In A the two words are neighbours and in B two words stand between them, but in C five do,
    // which is beyond 3. B also has them in reverse order, which a chain accepts.
    options_.setWordDistance(3);
    EXPECT_EQ(titles("rote#Rose"), "AB");
    // A plain vowel in the query also finds the umlaut, with either index. The reverse holds only
    // without word positions, where "Bär" cannot be told from "Bar".
    EXPECT_EQ(titles("Bar"), "DEF");
    EXPECT_EQ(titles("Bär"), GetParam() ? "D" : "DEF");
    options_.setCaseSensitiveSearch(true);
    EXPECT_EQ(titles("bar"), "F");
    EXPECT_EQ(titles("R?se"), "ABC");
    // With case, the words of a chain are filtered one by one, and an AND joins the chains.
    EXPECT_EQ(titles("(rote Rose) (eins#zwei#rote)"), "BC");
}

// As a link or a stored search may hold it. Where the index cannot tell case or the order of words,
// the entries' texts are asked after every term.
TEST_P(EitherIndex, AWordWrittenManyTimesFindsWhatItFindsOnce) {
    useBook("== A\nrote Rose\n== B\nRose eins zwei rote\n== C\nrose rot\n== D\nRosen\n");
    options_.setWordDistance(3);
    // The blank at the end of `word` separates the copies: 300 of them make an AND of 300 equal
    // terms. Each word is searched once and then repeated, and both must give the same titles.
    const struct {
        const char* word;
        bool caseSensitive;
        SearchMode mode;
        const char* found;
    } cases[] = {
        {"Rose ", true, kFullText, "AB"},
        {"rose ", true, kFullText, "C"},
        {"Ros* ", true, kFullText, "ABD"},
        {"Rose ", true, {.fullText = true, .phonetic = true}, "AB"},
        {"\"rote Rose\" ", false, kFullText, "A"},
        {"\"rote Rose\" ", true, kFullText, "A"},
        {"rote#Rose ", true, kFullText, "AB"},
        // A word is near itself, whether or not the index tells the places of words.
        {"Rose#Rose ", true, kFullText, "AB"},
        {"Rose#Rose ", false, kFullText, "ABC"},
        {"rote#Rose#rote ", false, kFullText, "AB"},
        {"Rose ", true, {}, ""},
    };
    for (const auto& [word, caseSensitive, mode, found] : cases) {
        options_.setCaseSensitiveSearch(caseSensitive);
        std::string query;
        for (int time = 0; time < 300; ++time)
            query += word;
        EXPECT_EQ(titles(word, mode), found) << word << caseSensitive;
        EXPECT_EQ(titles(query, mode), found) << word << caseSensitive;
    }
    // Where the index tells the places of words, a word is near itself.
    if (!GetParam()) return;
    // These words end in `#` or hold one. Strung together, "Rose#" becomes a single chain of 300
    // links instead of 300 separate terms, and the last link has nothing behind it.
    options_.setCaseSensitiveSearch(true);
    for (const auto& [word, found] :
         {std::pair{"Rose#", "AB"}, {"rose#", "C"}, {"Rose#Rose ", "AB"}}) {
        std::string query;
        for (int time = 0; time < 300; ++time)
            query += word;
        EXPECT_EQ(titles(word, kFullText), found) << word;
        EXPECT_EQ(titles(query, kFullText), found) << word;
    }
}

TEST_P(EitherIndex, WordsWrittenByEarKeepTheUmlautsThatWereHeard) {
    // Only the second pass, in the alternate indexes, finds these. Where the index tells umlauts
    // apart, one that was not heard does not sound alike: "Turme" is not "Thürme".
    useBook("== Thürme\nx\n");
    // "Tuerme" spells the umlaut out and counts as heard, so it is found like "Türme". The plain
    // "Turme" is found only where the index cannot tell umlauts apart.
    const struct {
        const char* query;
        const char* withPositions;
        const char* withoutPositions;
    } cases[] = {
        {"Türme", "Thürme", "Thürme"},
        {"Tuerme", "Thürme", "Thürme"},
        {"Turme", "", "Thürme"},
    };
    for (const bool fullText : {false, true}) {
        for (const auto& [query, withPositions, withoutPositions] : cases) {
            EXPECT_EQ(titles(query, {.fullText = fullText, .phonetic = true}),
                      GetParam() ? withPositions : withoutPositions)
                << query << (fullText ? " in the full text" : " in the titles");
        }
    }
}

TEST_P(EitherIndex, PhrasesAndChainsStepOverSignsThatStandAlone) {
    // A sign or a symbol between two words is not a word: either index finds them side by side.
    useBook(
        "== A\nZeichen €. Münzen\n== B\nKönigin (♀), den Arbeiterinnen\n"
        "== C\nZeichen und Münzen\n== D\nOst - West [ʃə], Nord\n");
    // A distance of 1 allows one word in between: "Zeichen#Münzen" therefore finds C, with its
    // "und", as well as A. The phrase of the same two words finds A alone.
    options_.setWordDistance(1);
    const std::pair<const char*, const char*> cases[] = {
        {"\"Zeichen Münzen\"", "A"}, {"\"Königin den\"", "B"}, {"\"Ost West\"", "D"},
        {"\"West Nord\"", "D"},      {"Königin#den", "B"},     {"Zeichen#Münzen", "AC"},
        {"\"den Königin\"", ""},
    };
    for (const auto& [query, found] : cases)
        EXPECT_EQ(titles(query), found) << query;
}

TEST_P(EitherIndex, CountsTheWordsOfATitleWithoutItsSigns) {
    // A title of one word and a sign is a title of one word; one of two words and a sign counts
    // two.
    useBook("== Biene (♀)\nx\n== (Stadt)\nx\n== - ab\nx\n== Berlin (♀) Mitte\nx\n");
    // Collects, for each key of the title index, what all its records say. Marks are appended, so
    // a key that turned up twice would show a longer string than expected.
    std::map<std::string, std::string> marks;
    keyed_file index;
    // The file is named after the book T from `useBook`, in lower case.
    ASSERT_EQ(index.openForRead(root_ + "/data/t.ki"), 0);
    for (index.find("0", SEARCH_GE); index.actState == keyed_file::kPositioned;
         index.get(true, SEARCH_NEXT)) {
        const S_key_data& data = *index.actKeyData;
        std::string& mark = marks[std::string(index.key())];
        if (data.flags & kWordMarkS) mark += 'S';
        if (data.flags & kWordMarkM) mark += 'M';
        // Written as position/length: the two words of "Berlin (♀) Mitte" give 1/2 and 2/2, as the
        // sign takes no place. A title of a single word has 0 in the second field. Without word
        // positions the two numbers are left out.
        if (GetParam()) mark += std::to_string(data.extra) + '/' + std::to_string(data.extra2);
    }
    // The mark of each title word, and with word positions its position and the title's length.
    const std::tuple<const char*, const char*, const char*> words[] = {
        {"AB", "S", "1/0"},    {"BERLIN", "M", "1/2"}, {"BIENE", "S", "1/0"},
        {"MITTE", "M", "2/2"}, {"STADT", "S", "1/0"},
    };
    std::map<std::string, std::string> expected;
    for (const auto& [key, mark, place] : words)
        expected[key] = std::string(mark) + (GetParam() ? place : "");
    // Compares the whole maps, so a key for a sign that should not be there fails the test just as
    // a missing word does.
    EXPECT_EQ(marks, expected);
}

TEST_P(EitherIndex, FindsAWordWithAnApostropheOfEitherKindAsTheBookHoldsIt) {
    // The book keeps "O'Neill" whole and has "O’Brien" as the words "O" and "Brien".
    useBook(
        "== A\nFlann O’Brien\n== B\nEugene O'Neill\n== C\nl’homme qui rit\n== D\nBrien O\n"
        "== E\nles hommes\n== F\nO\n");
    // Where the index has no word positions, the entry's text decides phrases and chains.
    const std::pair<const char*, const char*> cases[] = {
        {"O'Brien", "A"},
        {"O’Brien", "A"},
        {"O'Neill", "B"},
        {"O’Neill", "B"},
        {"Flann O'Brien", "A"},
        {"O'Brien | O'Neill", "AB"},
        {"l'hom*", "C"},
        {"l’h?mme", "C"},
        {"Brien", "AD"},
        {"\"Eugene O'Neill\"", "B"},
        {"O'Brien !Flann", ""},
        {"'Brien", "AD"},
        {"\"Flann O'Brien\"", "A"},
        {"\"Flann O’Brien\"", "A"},
        {"O'Brien#Flann", "A"},
        {"\"l'homme qui\"", "C"},
    };
    // D holds both "Brien" and "O", but in the wrong order, so it must not answer "O'Brien". A
    // search for "Brien", or for "'Brien" with a stray apostrophe, finds A and D alike.
    for (const auto& [query, found] : cases)
        EXPECT_EQ(titles(query), found) << query;
    // The text decides for a case-sensitive word too.
    options_.setCaseSensitiveSearch(true);
    // The split word must match in both its parts: "o'Brien" fails on the small "o", although
    // "Brien" is right.
    EXPECT_EQ(titles("O'Brien"), "A");
    EXPECT_EQ(titles("o'Brien"), "");
    EXPECT_EQ(titles("l'hom*"), "C");
    options_.setCaseSensitiveSearch(false);
    // A ranked search with the default options finds both kinds; which comes first is not fixed
    // here, as the split word's two hits rank it a little higher.
    options_ = COptionsSearch();
    EXPECT_THAT(titles("O'Brien | O'Neill Eugene"), testing::AnyOf("AB", "BA"));
    // A text can hold the two kinds side by side.
    useBook("== A\nO'Neill O’Brien\n== B\nO’Brien x O'Neill\n");
    // The phrase wants O'Neill first, so B is out. The chain in the next line takes either order
    // and the "x" in between, and finds both.
    EXPECT_EQ(titles("\"O'Neill O'Brien\""), "A");
    EXPECT_EQ(titles("O’Neill#O’Brien"), "AB");
}

TEST_P(EitherIndex, TruncatesToStemsOfMoreThanThreeLetters) {
    // "Tieres" is shortened to TIER and then finds every word that begins so. In the next query
    // both words are shortened, to SONN and MOND, and joined by AND.
    EXPECT_EQ(search("Tieres", {.fullText = true, .truncated = true}), scan(has("TIER*")));
    EXPECT_EQ(search("Sonnen Mondes", {.fullText = true, .truncated = true}),
              scan(has("SONN*") && has("MOND*")));

    useBook("== A\nKindern\n== B\nKind\n== C\nKindheit\n== D\nKino\n== E\nTal\n== F\nTalent\n");
    EXPECT_EQ(titles("Kindern"), "A");
    // "Kindern" is cut to "Kind", which begins the words in A, B and C but not "Kino". "Tal" has
    // just three letters, so it stays a whole word and leaves "Talent" out.
    EXPECT_EQ(titles("Kindern", {.fullText = true, .truncated = true}), "ABC");
    EXPECT_EQ(titles("Tal", {.fullText = true, .truncated = true}), "E");
}

TEST_P(EitherIndex, FindsFieldsAsAScanDoes) {
    // The query's "=" corresponds to the ";" in the stored field. A list such as "1;6" accepts
    // either value, and a name without "=" finds the field with an empty value.
    EXPECT_EQ(search(":WORTART=VERB"), withField("WORTART;VERB"));
    EXPECT_EQ(search(":HERKUNFT=*", kFullText), withField("HERKUNFT;*"));
    EXPECT_EQ(search(":WISSEN=1;6"), withField("WISSEN;[16]"));
    EXPECT_EQ(search(":PERSON"), withField("PERSON;"));
    EXPECT_THAT(search(":VORWORT"),
                ElementsAre(entry("WB", "Zu diesem Wörterbuch"), entry("LEX", "Vorwort")));

    // The field now restricts an ordinary word search too: "Bach" is in other entries as well, but
    // here only the one with a fitting WISSEN value remains.
    options_.setFieldString("WISSEN=1;6");
    EXPECT_THAT(search("Bach"), ElementsAre(entry("LEX", "Bach, Johann Sebastian")));
}

TEST_P(EitherIndex, FindsDatesAndPeriods) {
    // A year without month and day may serve as a bound. The pattern says the same: some date in
    // the field that starts with 17 and has six more digits.
    EXPECT_EQ(search(":ZEIT=>1700<17991231"), withField("ZEIT;*17[0-9][0-9][0-9][0-9][0-9][0-9]*"));
    EXPECT_EQ(search(":ZEIT=D17490000"), withField("ZEIT;1749*"));
    EXPECT_EQ(search(":ZEIT=G0728"), withField("ZEIT;*0728"));

    useBook(
        "== A\n:date 18800127|19100315\n== B\n:date 19250127\n== C\n:date 19400100|19600704\n"
        "== D\n:date 18500601|18991231\n== E\n:date 18000000|19000000\n== F\n:date 19251100\n"
        "== G\n:date -00440315\n== H\nkein Datum\n");
    // A period counts if it overlaps the one asked for. For ">1900<19501231" A reaches from 1880
    // into 1910 and E ends in 1900 itself, so both are in; D ends with 1899 and is out. Zeros
    // stand for an unknown part: "D19250000" takes any day of 1925 and finds B and F, while
    // "D19250100" takes January and finds B. "G0127" looks for month and day in any year.
    const std::pair<const char*, const char*> cases[] = {
        {">1900<19501231", "ABCEF"},
        {">1926", "C"},
        {"<18500601", "DEG"},
        {"D19250127", "B"},
        {"D19250100", "B"},
        {"D19250000", "BF"},
        {"D19250128", ""},
        {"G0127", "AB"},
        {"G0315", "AG"},
        {"G0100", "BC"},
        {"G0004", "C"},
        {"G0000", ""},
        {"G", ""},
        {"G01", ""},
        {"<19", "G"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(titles(std::string(":ZEIT=") + value), expected) << value;
}

TEST_F(SampleSearch, RanksOnlyWordsInFullText) {
    options_.setRelevanceFeedbackSearch(true);
    // Keeps the list itself, not just the entries, because the relevance values are read from it
    // below.
    const auto list = listFor("Bach", kFullText);
    Entries ranked = entriesOf(list.get());
    ASSERT_GT(ranked.size(), 2u);
    EXPECT_EQ(ranked[0], entry("WB", "Bach"));
    EXPECT_EQ(ranked[1], entry("LEX", "Bach, Johann Sebastian"));
    // Hits are numbered from 1 in the list, so these are `ranked[0]` and `ranked[1]`.
    EXPECT_GT(list->getRelevance(1), list->getRelevance(2));
    // Sorted only after the order has been checked; from here on it matters merely that ranking
    // neither lost nor added an entry.
    std::sort(ranked.begin(), ranked.end());
    EXPECT_EQ(ranked, scan(has("BACH")));

    EXPECT_EQ(listFor("||||||Bach", kFullText)->getRelevance(1), list->getRelevance(1))
        << "stray operators must not take the word's number below 1";

    // The option alone does not cause ranking: a search in titles stays unranked, and so does a
    // field query in full text.
    EXPECT_FALSE(listFor("Bach")->isRelevanceSearch());
    EXPECT_FALSE(listFor(":PERSON", kFullText)->isRelevanceSearch());
}

TEST_F(SampleSearch, LogsItsRanking) {
    const std::string workingDirectory = getCurrentPath();
    // The log is expected in the sandbox, so the working directory is moved there for the searches
    // and set back afterwards, as it belongs to the whole process.
    ASSERT_TRUE(setCurrentPath(support::sandboxPath()));
    // Comes before the flag is set, so that reading the parameters cannot overwrite it.
    readGlobalRelevanceParametersIfNecessary();
    globalRelevanceParameters.relevanceLogging = true;
    options_.setRelevanceFeedbackSearch(true);
    search("Xylofon", kFullText);
    search("Nirgends", kFullText);
    // The parameters are global and would make the tests that follow write a log as well.
    globalRelevanceParameters.relevanceLogging = false;
    ASSERT_TRUE(setCurrentPath(workingDirectory));

    // Per search the log has the query, the number of hits and then a line for each hit;
    // "Nirgends" has none, so its record ends after the count.
    EXPECT_THAT(support::readFile(support::sandboxPath("relevanz.log")),
                testing::MatchesRegex("\\? Xylofon\n= 1\n[^\n]* Xylofon [^\n]*\n"
                                      "\\? Nirgends\n= 0\n"));
}

TEST_F(SampleSearch, KnowsAndCountsTheThemesOfTheCurrentBook) {
    // Themes are those of the book that the database is positioned on: the same number 2 has a
    // title in LEX and none in WB.
    ASSERT_TRUE(database_->PositionToLexicon("LEX"));
    const auto [first, last] = database_->getWissenSearchFields();
    EXPECT_NE(first, last);
    EXPECT_EQ(database_->getThemeTitle(2), "Biologie");
    database_->insertThemeStatisticItem(2);
    database_->saveThemeStatistics();
    // The profile key is the theme number with two digits. The default of 0 shows that the 1 was
    // really stored.
    EXPECT_EQ(getProfileInt("ThemeStatistics", "02", 0), 1);

    ASSERT_TRUE(database_->PositionToLexicon("WB"));
    EXPECT_EQ(database_->getThemeTitle(2), "");
}

TEST_F(SampleSearch, StaysInTheChosenBooks) {
    // The name is accepted in small letters too.
    ASSERT_TRUE(database_->SetSearchDomainToOneLexicon("lex"));
    EXPECT_THAT(search("Mond"), ElementsAre(entry("LEX", "Mond")));
    // One book is switched off and another one on, starting from a domain of one; the hits must
    // follow both steps.
    database_->DeactivateLexicon("LEX");
    database_->ActivateLexicon("WB");
    EXPECT_THAT(search("Mond"), ElementsAre(entry("WB", "Mond")));
    database_->setSearchDomainToAllBooks();
    EXPECT_THAT(search("Mond"), ElementsAre(entry("WB", "Mond"), entry("LEX", "Mond")));
}

TEST_F(SampleSearch, LeavesOutTheBooksThatAreOffTheDesk) {
    // The profile is written first because `tables.load()` is what picks the setting up.
    writeProfileString("NOT-USED-BOOKS", "Lexicon0", "WB");
    BookTablesList tables;
    tables.load();
    // Starts from the very book that is off the desk. If the collection did not replace this
    // domain, WB's "Mond" would turn up.
    database_->SetSearchDomainToOneLexicon("WB");
    ASSERT_TRUE(database_->setSearchDomainToLexiconCollection(tables.getDesk()));
    EXPECT_THAT(search("Mond | Akustik"),
                ElementsAre(entry("LEX", "Mond"), entry("WBFREMD", "Akustik")));
}

TEST_F(SampleSearch, WithinHitsHoldsForOneSearch) {
    Entries expected = scan(has("SONNE") && has("ERDE"));
    // "Mond" serves just to get the id of LEX; `first` is the book, so all hits from other books
    // are dropped.
    std::erase_if(expected, [](Entry hit) { return hit.first != entry("LEX", "Mond").first; });
    ASSERT_FALSE(expected.empty());

    database_->SetSearchDomainToOneLexicon("LEX");
    std::shared_ptr<C_result_list> earlier = listFor("Sonne", kFullText);
    // Widened again before the second search, so that its restriction to LEX can come only from
    // the earlier hits.
    database_->setSearchDomainToAllBooks();
    database_->SetSearchDomainOneSearchResult(std::move(earlier));
    EXPECT_EQ(search("Erde", kFullText), expected);
    // The same query again, now without the restriction: the earlier result was used up by the
    // search before.
    EXPECT_EQ(search("Erde", kFullText), scan(has("ERDE")));
}

TEST_F(SampleSearch, TruncationKeepsUmlautsAndLeavesFieldsAlone) {
    const SearchMode truncated{.truncated = true};
    // Truncation finds longer words by their beginning, but the umlaut has to be right: "Häustu"
    // does not find "Haustür". Field values are not truncated, so "VER" does not find VERB.
    EXPECT_THAT(search("Haustü", truncated), ElementsAre(entry("WB", "Haustür")));
    EXPECT_THAT(search("Mühlen", truncated), ElementsAre(entry("WB", "Mühle")));
    EXPECT_THAT(search("Häustu", truncated), IsEmpty());
    EXPECT_THAT(search(":WORTART=VER", truncated), IsEmpty());
}

// One walk finds a truncated word and the longer words that begin with it. The word's values come
// twice, as its own look-up and then that of its beginning found them, wherever the word falls
// among the leaves and however many chain blocks its values fill.
TEST_F(SampleSearch, FindsATruncatedWordWithTheLongerOnesAsTwoLookUpsDid) {
    using Values = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
    ASSERT_TRUE(database_->PositionToLexicon(entry("WB", "Haustür").first));
    // Rules that would shorten the word take another way.
    std::vector<E_Language> withoutSuffixes{database_->Lexicon().language};
    const HitFilter filter(*database_, false);
    // Gives a key its own range of values: key 200 has 200000, 200001 and so on. At most 700
    // values are asked for, so ranges do not overlap, and a wrong hit shows which key it came
    // from.
    const auto valuesOf = [](int key, int count) {
        Values values;
        for (int i = 0; i < count; ++i)
            values.emplace_back(1000 * key + i, i % 7);
        return values;
    };
    const struct {
        const char* word;
        int wordValues;
        int longerWords;
    } cases[] = {
        {"HAUSE", 3, 40}, {"HAUSE", 700, 3}, {"HAUSE", 2, 0}, {"HAUSE", 0, 9}, {"HAU", 2, 5}};
    for (const auto& [word, wordValues, longerWords] : cases) {
        // The number of neighbours in front grows from 0 to 119 in steps of 7 and so moves the
        // word through the file.
        for (int before = 0; before < 120; before += 7) {
            // A multimap keeps equal keys in the order of insertion, so it can state the order of
            // a word's values and not just their set.
            std::multimap<std::string, std::pair<std::uint32_t, std::uint32_t>> judge;
            bookmaker::IndexWriter writer(kWordPositionIndex);
            // Feeds index and judge alike. With a count of 0 the key is in neither, which gives
            // the case of a word that is missing itself but has longer ones.
            const auto add = [&](const std::string& key, int number, int count) {
                for (const auto& value : valuesOf(number, count)) {
                    writer.add(key, {.value = value.first, .extra = value.second});
                    judge.emplace(key, value);
                }
            };
            // Neighbours that sort just before and just behind the word and its longer words.
            std::string lower = word;
            std::string higher = word;
            // For "HAUSE" the neighbours start with "HAUSD" and "HAUSF". The keys are then added
            // in ascending order: HAUSD100, HAUSE, HAUSE100, HAUSF.
            --lower.back();
            ++higher.back();
            for (int i = 0; i < before; ++i)
                add(lower + std::to_string(100 + i), i, 2);
            add(word, 200, wordValues);
            for (int i = 0; i < longerWords; ++i)
                add(word + std::to_string(100 + i), 300 + i, 1 + i % 4);
            add(higher, 400, 1);
            const std::string path = support::sandboxPath("walk.fi");
            ASSERT_TRUE(writer.write(path));

            Values expected;
            const auto [wordFirst, wordLast] = judge.equal_range(word);
            for (auto i = wordFirst; i != wordLast; ++i)
                expected.push_back(i->second);
            // With four letters or more the word's values are expected twice and then those of the
            // longer words: {"HAUSE", 3, 40} gives 3 + 3 + 100 = 106. "HAU" is too short to be
            // truncated, so its own 2 values are all.
            if (std::string_view(word).size() >= 4) {
                expected.insert(expected.end(), expected.begin(), expected.end());
                for (auto i = wordLast; i != judge.end() && i->first.starts_with(word); ++i)
                    expected.push_back(i->second);
            }

            SearchedIndex index;
            ASSERT_TRUE(index.open(path));
            C_result_list hits;
            TermLookup(*database_, index, filter, 1, hits, nullptr, &withoutSuffixes)
                .fillTruncated({.key = word, .op = S_search_str::opExactTerm});
            Values found;
            searchResult hit;
            // Hits are numbered from 1, and the loop ends when a number has no hit. A record's
            // `value` comes back as `entryPoint` and its `extra` as `wordNumber`.
            for (unsigned number = 1; hits.getSearchResult(hit, number); ++number)
                found.emplace_back(hit.entryPoint, hit.wordNumber);
            EXPECT_EQ(found, expected) << word << ' ' << wordValues << ' ' << before;
        }
    }
}

// The judge is the pair of look-ups that the one walk stands in for, on every kind of index and
// with neighbours that sort between a word and the keys that begin with it.
TEST_F(SampleSearch, FindsATruncatedWordInOneWalkAsTheTwoLookUpsOnEveryKindOfIndex) {
    ASSERT_TRUE(database_->PositionToLexicon(entry("WB", "Haustür").first));
    std::vector<E_Language> withoutSuffixes{database_->Lexicon().language};
    const HitFilter filter(*database_, false);
    const auto hitsOf = [](const C_result_list& hits) {
        std::vector<std::pair<std::uint32_t, std::uint32_t>> found;
        searchResult hit;
        for (unsigned number = 1; hits.getSearchResult(hit, number); ++number)
            found.emplace_back(hit.entryPoint, hit.wordNumber);
        return found;
    };
    // The keys of each file are in ascending byte order. "HAUSE X" and "HAUSE!" sort before
    // "HAUSEN", so they stand between the word and its longer forms.
    const std::vector<std::string> neighbours[] = {
        {"HAUSE", "HAUSE X", "HAUSE!", "HAUSEN", "HAUSE\xE4", "HAUSF"},
        {"HAUSE X", "HAUSEN"},
        {"HAUSD\xFF", "HAUSE", "HAUSE\x01"},
        {"HAUSEXXXXXX", "HAUSEXXXXXY"}};
    for (const KeyedFileType type : {kPlainIndex, kNumberedIndex, kWordPositionIndex}) {
        for (const auto& keys : neighbours) {
            bookmaker::IndexWriter writer(type);
            std::uint32_t value = 1;
            for (const std::string& key : keys) {
                // `value` runs on across the keys, three to each, so that a hit can be traced back
                // to its key.
                for (int i = 0; i < 3; ++i, ++value)
                    writer.add(key, {.value = value, .extra = value % 5});
            }
            const std::string path = support::sandboxPath("neighbours.ki");
            ASSERT_TRUE(writer.write(path));
            // "HAUS" is itself a key in none of the files and is found by its longer words alone.
            for (const char* word : {"HAUSE", "HAUSEXXXXXX", "HAUS"}) {
                const S_search_str item{.key = word, .op = S_search_str::opExactTerm};
                SearchedIndex index;
                ASSERT_TRUE(index.open(path));
                C_result_list oneWalk;
                TermLookup(*database_, index, filter, 1, oneWalk, nullptr, &withoutSuffixes)
                    .fillTruncated(item);
                C_result_list twoLookUps;
                // Both calls fill the same list, first with the word itself and then with what its
                // beginning finds. The order of the two calls is therefore part of what the one
                // walk has to reproduce.
                TermLookup judge(*database_, index, filter, 1, twoLookUps, nullptr,
                                 &withoutSuffixes);
                judge.fillResultList(item);
                judge.searchWithRemovedSuffixes(item);
                EXPECT_EQ(hitsOf(oneWalk), hitsOf(twoLookUps))
                    << type << ' ' << word << ' ' << keys.front();
            }
        }
    }
}

TEST_F(SampleSearch, PhoneticRetriesOnceInTheAlternateIndexes) {
    EXPECT_THAT(search("Ritmus"), IsEmpty());
    // `Contains` leaves room for other words that sound alike; the point is that the misspelled
    // word, which finds nothing by itself, now leads to the entry.
    EXPECT_THAT(search("Ritmus", {.phonetic = true}), testing::Contains(entry("WB", "Rhythmus")));
    EXPECT_THAT(search("Mueller", {.fullText = true, .phonetic = true}),
                testing::Contains(entry("WB", "Müller")));
    // The first pass already has a hit, so nothing from the alternate indexes is added. Asked
    // directly in the next line, those do not have "Aal".
    EXPECT_THAT(search("Aal", {.phonetic = true}), ElementsAre(entry("WB", "Aal")));
    EXPECT_THAT(search("Aal", {.phonetic = true, .alternateIndexes = true}), IsEmpty());
    // Written by ear, with or without the umlaut that was heard.
    for (const char* heard : {"Atmosfäre", "Atmosfaere"}) {
        EXPECT_THAT(search(heard, {.fullText = true, .phonetic = true}),
                    testing::Contains(entry("LEX", "Sonnensystem")))
            << heard;
    }
    EXPECT_THAT(search("Enziklopädie", {.phonetic = true}),
                testing::Contains(entry("WBFREMD", "Enzyklopädie")));
}

TEST_F(SampleSearch, OneUnopenableIndexEmptiesIt) {
    // Removed before the first search, as an index that is already open would go on serving. "Aal"
    // is lost in full text even though WB still has its index; the title search uses other files
    // and still works.
    std::filesystem::remove(root_ + "/data/wbfremd.fi");
    EXPECT_THAT(search("Aal", kFullText), IsEmpty());
    EXPECT_THAT(search("Aal"), ElementsAre(entry("WB", "Aal")));
}

TEST_F(SampleSearch, KeepsABooksIndexesOpenFromOneSearchToTheNext) {
    // A keystroke from the fifth letter on searches the headwords of every book, and one with
    // full text on their words: it opens none of their indexes anew.
    const SearchMode truncated{.truncated = true};
    // This search and the next open the title and the full-text indexes that the rest of the test
    // lives on.
    EXPECT_THAT(search("Aal"), ElementsAre(entry("WB", "Aal")));
    const Entries inFullText = search("Mond", kFullText);
    ASSERT_THAT(inFullText, testing::Contains(entry("WB", "Mond")));
    // On POSIX systems an open file stays readable after its name is gone, while opening it anew
    // fails. The searches below can thus succeed only with the indexes that are still open.
    std::filesystem::remove(root_ + "/data/wb.ki");
    std::filesystem::remove(root_ + "/data/wb.fi");
    EXPECT_THAT(search("Haustü", truncated), ElementsAre(entry("WB", "Haustür")));
    EXPECT_THAT(search("Aal"), ElementsAre(entry("WB", "Aal")));
    EXPECT_EQ(search("Mond", kFullText), inFullText);
}

TEST_F(SampleSearch, MultimediaEditionExpandsWordsThroughTheLexicon) {
    AutomatonBuilder builder(fsa::kDefaultCapacity);
    for (const char* word : {"FOTOGRAFIE", "HAUS"})
        builder.add(word);
    std::string bytes;
    // The automaton consists of 32-bit words, stored with the low byte first, as in
    // `HandLaidLexicon`.
    for (const std::uint32_t word : builder.finish())
        appendLittle32(bytes, word);
    support::writeFile(root_ + "/data/wb.fsa", bytes);

    database_->SetSearchDomainToOneLexicon("WB");
    edition_.multimediaFeatures = true;
    // Lets go of any lexicon still open, so that the file just written is the one read.
    ZMDautomat::close();
    // The index has "Maus" too, but the lexicon does not.
    EXPECT_THAT(search("*aus"), ElementsAre(entry("WB", "Haus")));
    EXPECT_THAT(search("Photographie :GENUS=F", {.phonetic = true}),
                ElementsAre(entry("WB", "Fotografie")));
    // Closed once more, so that this small lexicon does not stay open for the tests that follow.
    ZMDautomat::close();
}

TEST_F(SampleSearch, MultimediaEditionFiltersAndMapsHits) {
    constexpr std::uint32_t kShownAs = 2;
    const Entry moon = entry("LEX", "Mond");
    std::string index;
    // One record that maps the entry "Mond" to number 2: three numbers, two single bytes and the
    // entry point, put together by hand.
    for (const std::uint32_t number : {1u, 0u, kShownAs})
        appendLittle32(index, number);
    index += "\x01\x01";  // Its type and category.
    appendLittle32(index, moon.second);
    support::writeFile(root_ + "/data/lex.mi", index);

    database_->SetSearchDomainToOneLexicon("LEX");
    edition_.multimediaFeatures = true;
    // "Alpen" is in the query but switched off by the edition, so it has to be missing from the
    // hits.
    edition_.disabledEntryPoint = entry("LEX", "Alpen").second;
    const auto list = listFor("Mond | Alpen");
    // The hit carries the mapped number in place of the entry point of "Mond"; the bit checked
    // next marks it as a media hit.
    EXPECT_THAT(entriesOf(list.get()), ElementsAre(Entry(moon.first, kShownAs)));
    EXPECT_TRUE(list->allHits()[0].wordNumber & kMediaTextBit);

    options_.setExtendeMediaSearch(true);
    // The same hit passes with range 1 and is filtered out with range 2, so the media range is
    // what decides here.
    options_.setSearchMediaRanges(1);
    EXPECT_THAT(search("Mond | Euro", {.incrementalLines = 20}),
                ElementsAre(Entry(moon.first, kShownAs)));
    options_.setSearchMediaRanges(2);
    EXPECT_THAT(search("Mond"), IsEmpty());
}

}  // namespace
