/*
 * Pins down how a query text becomes a list of items in postfix order and how wildcard patterns
 * match words. The tests that compare whole item lists go through parse, which runs
 * parse_search_values on a fresh C_search_values and renders the result with describe, so an
 * expectation reads like "A B C and or:1". Options come in as an object, as a field string or
 * attached to the query text. The wildcard tests build patterns, mainly with patternOf, and check
 * them directly or against the automaton derived from them.
 */
#include <gtest/gtest.h>

#include <map>

#include "base/util/latin1.h"
#include "config/options/optionssearch.h"
#include "search/query/searchvalues.h"
#include "search/query/specialwildcards.h"
#include "search/query/wildcardautomaton.h"
#include "support/booktext.h"
#include "support/testfactory.h"

namespace {

using enum S_search_str::opCode;

/// A term is its key, with "…" behind a prefix and its pattern in braces. An operator is its name
/// with its text in quotes. A value other than 0 follows a colon.
std::string describe(const S_search_str& item) {
    // Looked up with at(), which throws for an operation that has no name here, so a new one
    // cannot slip through unnoticed.
    static const std::map<int, std::string> kNames = {{opPhrase, "phrase"},
                                                      {opAnd, "and"},
                                                      {opNear, "near"},
                                                      {opAndNot, "not"},
                                                      {opLiteral, "has"},
                                                      {opNearbyText, "nearby"},
                                                      {opOr, "or"},
                                                      {opOrSeparate, "||"},
                                                      {opChangeRelevance, "%"},
                                                      {opOpenGroup, "("},
                                                      {opExactTerm, ""},
                                                      {opPrefixTerm, "…"},
                                                      {opTimeRange, "/range"},
                                                      {opExactTime, "/day"},
                                                      {opBirthday, "/birthday"}};
    std::string text = item.key + kNames.at(item.op);
    if (item.wildcards) text += '{' + item.wildcards->getWildcardString() + '}';
    // Terms carry a text as well, their spelling in the query, which is left out to keep the
    // expectations short.
    if (!item.isTerm() && !item.text.empty()) text += '\'' + item.text + '\'';
    if (item.value != 0) text += ':' + std::to_string(item.value);
    return text;
}

// The options are a copy because the parser gets a pointer it can write through. Items left over
// after a failure would be appended to FAILS, so an expected plain FAILS also proves that the list
// is empty.
std::string parse(const std::string& query, COptionsSearch options = {}) {
    C_search_values values;
    const bool parsed = values.parse_search_values(query.c_str(), &options);
    std::string text = parsed ? "" : "FAILS";
    for (const S_search_str& item : values.items)
        text += (text.empty() ? "" : " ") + describe(item);
    return text;
}

using Cases = std::initializer_list<std::pair<std::string, std::string>>;

void expectItems(Cases cases, const COptionsSearch& options = {}) {
    for (const auto& [query, items] : cases)
        EXPECT_EQ(parse(query, options), items) << query;
}

COptionsSearch withFields(std::string_view fields) {
    COptionsSearch options;
    options.setFieldString(fields);
    return options;
}

// "and" binds tighter than "or" and "not": "a !b c" excludes entries with both b and c, while "a
// !b !c" excludes them one after the other. The number behind "or" is 1 if the alternatives begin
// the query and 2 if one word precedes them. Checks of the literal text, "has" and "nearby",
// follow the operators whose result they filter. An unclosed quote still makes a phrase but adds
// no such check.
TEST(QueryParser, BringsOperatorsIntoPostfixOrder) {
    expectItems({
        {"Haus  Garten - ", "HAUS GARTEN and"},
        {"a | b c", "A B C and or:1"},
        {"x (a | b) c", "X A B or:2 and C and"},
        {"a || b", "A B ||"},
        {"a !b c", "A B C and not"},
        {"a !b !c", "A B not C not"},
        {"a %b", "A B %"},
        {"a -b", "A B and"},
        {"a + -+/&b", "A B and"},
        {"a &+b/c", "A B and C and"},
        {"\"a b\" c", "A B phrase C and has'a b'"},
        {"x\"a-b\"c", "X A B phrase and C and has'a-b'"},
        {"\"a\"\\b", "A B and has'a'"},
        {"\"a b", "A B phrase"},
        {"a#b c", "A B near:11 C and nearby'a b':11"},
        {"a # b # c*", "A B near:11 C… near:11 nearby'a b c*':11"},
        {"a b#c", "A B near:11 C near:11 nearby'b c':11"},
        {"a b|c#d", "A B near:11 C D near:11 nearby'c d':11 or:1"},
        {"#a", "A"},
        {"(a", "A ("},
        {"!a", "A not"},
        {"a)", "FAILS"},
        {"* | -", "FAILS"},
        {"", "FAILS"},
    });
}

// A key is in upper case and without accents. The accents follow behind a dot as zero-based
// positions with their letters, so Müller gives MULLER.1Ü. With a wildcard only the part before it
// becomes the key, and a pattern is kept if more than a final wildcard is involved, as in h?u*s. A
// weight too large for an int ends at 2147483647, and a query that begins with % is taken as a raw
// key.
TEST(QueryParser, ReadsWordsWildcardsAndWeights) {
    expectItems({
        {"Haus*", "HAUS…"},
        {"Haus.", "HAUS…"},
        {"h?u*s", "H…{H?U*S}"},
        {"*haus", "{*HAUS}"},
        {"3.5", "35"},
        {"a... b", "AB"},
        {"a\tb\\c", "A\tBC"},
        {"a<alpha>", "A"},
        {"Haus^3 Hof", "HAUS:3 HOF and"},
        {"^2Haus", "HAUS:2 and"},
        {"a^99999999999999999999999", "A:2147483647"},
        {"%Key (raw) ", "%Key (raw)"},
        {support::bookText(u"Müller"), "MULLER.1Ü"_l1},
        {"a\xA0", "A"},
    });

    C_search_values values;
    ASSERT_TRUE(values.parse_search_values("Hau? h*s", nullptr));
    // The text keeps the case of the query. A wildcard at the end is held apart in wildcardChar,
    // one inside the word stays in the text.
    EXPECT_EQ(values.items[0].text, "Hau");
    EXPECT_EQ(values.items[0].wildcardChar, '?');
    EXPECT_EQ(values.items[1].text, "h*s");
    // A null query fails and also clears the items of the previous call.
    EXPECT_FALSE(values.parse_search_values(nullptr, nullptr));
    EXPECT_TRUE(values.items.empty());
}

TEST(QueryParser, KeepsTwoByteLettersWhole) {
    using support::bookText;
    // The second bytes of Č, Ā and Ğ look like '-', '!' and '?'.
    const std::string phrase = bookText(u"bĀ c");
    // Taken for an operator or a wildcard, such a second byte would end the word early or split
    // it: KOVAČ would lose its last letter.
    expectItems({
        {bookText(u"KOVAČ -"), "KOVAC"},
        {bookText(u"Čech*"), "CECH…"},
        {bookText(u"DOĞ*Ł"), "DOG…{DOG*L}"},
        {bookText(u"Дом"), "AII.0Ä1Î2Ì"_l1},
        {bookText(u"Дом*"), "AII…"},
        {"a !\"" + phrase + '"', "A BA C phrase has'" + phrase + "' not"},
    });
}

// The check for "b c" has to stand between its phrase and "not". Behind "not" it would filter the
// remaining entries and demand the very text that was excluded. A phrase on the left side can be
// checked at the end, since its text must be in the result.
TEST(QueryParser, ALiteralBehindNotFiltersThatOperandOnly) {
    expectItems({
        {"a !\"b c\"", "A B C phrase has'b c' not"},
        {"a !\"b c\" d", "A B C phrase has'b c' not D and"},
        {"\"a b\" !c", "A B phrase C not has'a b'"},
        {"\"a !b\"", "A B not has'a !b'"},
        {"a !b | \"c\"", "A B not C has'c' or:1"},
    });

    // With case sensitivity plain words get a literal check too, so the rule applies to them: the
    // check of b comes before "not", that of a after it.
    COptionsSearch caseSensitive;
    caseSensitive.setCaseSensitiveSearch(true);
    expectItems(
        {
            {"a b", "A B and has'a':4 has'b':4"},
            {"a !b", "A B has'b':4 not has'a':4"},
            {"a !b c*", "A B has'b':4 C… has'c*':4 and not has'a':4"},
            {"a !\"b c\"", "A B has'b':4 C has'c':4 phrase has'b c' not has'a':4"},
            {"a !(b)", "A B has'b':4 not has'a':4"},
        },
        caseSensitive);
}

TEST(QueryParser, TakesItsOptionsFromBehindTheText) {
    COptionsSearch carried;
    carried.setWordDistance(3);
    carried.setPhoneticSearch(true);
    std::string suffix;
    carried.writeOptionsToString(&suffix);

    // The umlaut of the pattern must not be read as the lead byte of a key's character.
    EXPECT_EQ(parse(support::bookText(u"Mül*#b") + '\x01' + suffix),
              "MUL… B near:4 nearby'" + support::bookText(u"Mül* b") + "':4");
}

TEST(QueryParser, TurnsFieldsAndTimesIntoKeys) {
    // A field key is "!", the name, ";" and the value. A single value keeps its case, while values
    // separated by ";;" become alternatives in upper case. The start of a time range is reduced to
    // its year, 19140728 to 19140000, and equal ends turn the range into a single day.
    expectItems({
        {"Haus:NAME=x", "HAUS !NAME;x and"},
        {":name=Wer* b", "!name;Wer… B and"},
        {":NAME=a;;b", "!NAME;A !NAME;B or:1"},
        {":NAME", "!NAME;"},
        {":ZEIT=>19140728<1918", "!ZEIT;19140000|1918/range"},
        {":ZEIT=>19140000<19140000", "!ZEIT;19140000/day"},
        {":ZEIT=>1914", "!ZEIT;19140000/range"},
        {":ZEIT=<1918", "!ZEIT;|1918/range"},
        {":ZEIT=D19140728", "!ZEIT;19140728/day"},
        {":ZEIT=<1918>1914", "FAILS"},
        {":ZEIT=1914", "FAILS"},
    });

    // The fields of the options are joined with each other first and then with the text, hence the
    // two "and" at the end of the third case. A text without any word, such as ")", may be dropped
    // if there is a field, but "a)" still fails.
    EXPECT_EQ(parse("", withFields("NAME=0")), "!NAME;…");
    EXPECT_EQ(parse(")", withFields("ID=1;123;")), "!ID;123");
    EXPECT_EQ(parse("a|b", withFields("X=2G0728\x95\x95Y=1;*")),
              "A B or:1 !ZEIT;0728/birthday !Y;… and and");
    EXPECT_EQ(parse("a", withFields("NAME=1")), "FAILS");
    EXPECT_EQ(parse("a)", withFields("NAME=0")), "FAILS");
}

TEST(QueryParser, RecognisesSearchesForUpdatedEntriesAlone) {
    // Parsing must succeed here, so that a false result cannot stem from a query that was
    // rejected.
    const auto onlyUpdate = [](const char* query, const char* fields) {
        COptionsSearch options = withFields(fields);
        C_search_values values;
        EXPECT_TRUE(values.parse_search_values(query, &options));
        return values.onlyUpdateFieldSearch();
    };
    EXPECT_TRUE(onlyUpdate(":A=b", "X=0\x95UPDATE=0\x95"));
    EXPECT_FALSE(onlyUpdate("", "UPDATE=0\x95\x95"));
    EXPECT_FALSE(onlyUpdate("", "UPDATE=0\x95X=0"));
    EXPECT_FALSE(onlyUpdate("word", "UPDATE=0"));
}

TEST(QueryParser, FollowsTheMultimediaEdition) {
    support::TestFactory edition;
    edition.multimediaFeatures = true;
    // Here "Id=" takes the rest of the text as one key, blank included, a final dot is no
    // wildcard, and a range keeps the month and day of its start.
    expectItems({
        {"Id=a 7", "!ID;a 7"},
        {"Haus.", "HAUS"},
        {":ZEIT=>19140728", "!ZEIT;19140728/range"},
    });

    COptionsSearch media;
    media.setExtendeMediaSearch(true);
    C_search_values values;
    int error = 0;
    EXPECT_TRUE(values.parse_search_values("a b*", &media, &error));
    EXPECT_EQ(error, 0);
    // A wildcard at the start of a word is refused in this search, one at the end is not. The word
    // a, read before the error, must not remain in the list.
    EXPECT_FALSE(values.parse_search_values("a *b", &media, &error));
    EXPECT_EQ(error, 1);
    EXPECT_TRUE(values.items.empty());
}

TEST(QueryParser, CountsAlternativesAsOneWord) {
    // Alternatives share one place: "x (a | b) y" has four terms but counts 3. Words joined by
    // "||" count separately, and a query without words still counts 1.
    const std::pair<const char*, int> cases[] = {
        {"a b", 2},  {"a | b c", 1}, {"x (a | b)", 2}, {"a || b", 2},
        {"a b|", 1}, {"", 1},        {"\"a b\" c", 3}, {"x (a | b) y", 3},
    };
    for (const auto& [query, words] : cases) {
        C_search_values values;
        values.parse_search_values(query, nullptr);
        EXPECT_EQ(values.relevantWords(), words) << query;
    }
}

TEST(QueryParser, AddsSynonymsWhenAsked) {
    // Semicolons separate groups, commas the words of a group. Any word of a group brings in the
    // others, but a word with a wildcard gets none, and neither does one that is alone in its
    // group.
    C_search_values::addToSynonymList("Kahn,Boot,Nachen;Solitaer");
    COptionsSearch options;
    EXPECT_EQ(parse("x boot", options), "X BOOT and");
    options.setUseSynonyms(true);
    EXPECT_EQ(parse("boot", options), "BOOT KAHN or:1 NACHEN or:1");
    EXPECT_EQ(parse("boot* solitaer", options), "BOOT… SOLITAER and");
}

SpecialWildcards patternOf(std::string_view text, int flags = kNormIndexKey) {
    SpecialWildcards pattern;
    pattern.setWildcardString(text, flags, kCharLatin1);
    return pattern;
}

// A '*' goes to the first place where the next literal fits and does not try a later one: "*a" on
// ABA takes the first A, and the remaining BA makes the match fail.
TEST(Wildcards, MatchWithoutBacktracking) {
    const struct {
        const char* pattern;
        const char* word;
        bool matches;
    } cases[] = {
        {"*a", "BA", true},     {"*a", "ABA", false}, {"a*?b", "AB", true}, {"a??b", "AXYB", true},
        {"a??b", "AXB", false}, {"a?", "AB", true},   {"a?", "A", false},   {"a?", "ABC", false},
        {"a*", "A", true},      {"b*", "AB", false},  {"ab", "ABC", false}, {"", "", true},
    };
    for (const auto& [pattern, word, matches] : cases)
        EXPECT_EQ(patternOf(pattern).matchingString(word), matches) << pattern << ' ' << word;
}

// The pattern's automaton against the pattern itself, on every word of up to six letters A to C,
// and of up to six bytes of A and of both bytes of a two-byte character, which the pattern counts
// as two and may find a literal inside.
TEST(Wildcards, AnAutomatonAcceptsWhatThePatternMatches) {
    std::vector<std::string> words{""};
    // The list grows while it is read. It is ordered by length, so at the first word of six
    // letters every shorter one has been extended.
    for (std::size_t next = 0; words[next].size() < 6; ++next) {
        for (const char letter : {'A', 'B', 'C'})
            words.push_back(words[next] + letter);
    }
    // The second byte of a pair may stand for a letter of its own, and may be a lead byte too.
    const std::string lead = "\xC5", trail = "\xA1";
    std::vector<std::string> pairWords{""};
    for (std::size_t next = 0; pairWords[next].size() < 6; ++next) {
        // These pieces have one or two bytes, so a word of five could grow to seven without the
        // check of the length.
        for (const std::string& letters : {std::string("A"), lead + trail, trail + "A", lead + "A"})
            if (pairWords[next].size() + letters.size() <= 6)
                pairWords.push_back(pairWords[next] + letters);
    }
    words.insert(words.end(), pairWords.begin(), pairWords.end());
    const auto bitsOf = [](std::string_view text) {
        std::uint32_t bits = 0;
        for (const char character : text)
            bits |= WildcardAutomaton::characterBit(character);
        return bits;
    };
    std::vector<SpecialWildcards> patterns;
    for (const char* text : {"*a", "??a", "?*a", "*ab*ab", "a?b*", "*aa", "*aba*ba", "?", "*", "a*",
                             "??", "*a?", "*a??b", "ab", "*abab", "a*b*c", "?a*?a*"})
        patterns.push_back(patternOf(text));
    // Literals with the bytes of a pair, as the index keys hold them.
    const std::pair<std::string, char> pairParts[][3] = {
        {{"", '*'}, {lead + trail, 0}},
        {{"", '?'}, {trail + "A", 0}},
        {{"", '*'}, {trail, '?'}, {"A", 0}},
        {{"", '?'}, {"", '?'}, {"A", '*'}},
        {{"", '*'}, {lead, '*'}, {trail + trail, 0}},
        {{"", '*'}, {"A" + lead, '?'}},
    };
    for (const auto& parts : pairParts) {
        patterns.emplace_back();
        for (const auto& [literal, wildcard] : parts) {
            if (!literal.empty() || wildcard != 0) patterns.back().setPart(literal, wildcard);
        }
    }
    // A '?' after a '*' closes the gap again; no text is parsed so.
    patterns.emplace_back();
    patterns.back().setPart("A", '*');
    patterns.back().setPart("", '?');
    patterns.back().setPart("B", 0);
    patterns.emplace_back();

    for (const SpecialWildcards& pattern : patterns) {
        const auto automaton = WildcardAutomaton::of(pattern);
        ASSERT_TRUE(automaton) << pattern.getWildcardString();
        for (const std::string& word : words) {
            const bool matches = pattern.matchingString(word);
            WildcardAutomaton::State state = automaton->start();
            // Runs once more than there are characters, so that the state behind the last one is
            // checked too; there the rest is empty and a matching word may need nothing more.
            for (std::size_t length = 0; length <= word.size(); ++length) {
                // What a match still needs is in every rest that makes one.
                if (matches) {
                    // Both sides are sets of character bits. What remains after masking is needed
                    // but absent from the rest; a search that skips words on that ground would
                    // lose a match.
                    EXPECT_EQ(automaton->needs(state) & ~bitsOf(word.substr(length)), 0u)
                        << pattern.getWildcardString() << ' ' << word << ' ' << length;
                }
                if (length < word.size()) state = automaton->next(state, word[length]);
            }
            EXPECT_EQ(automaton->accepts(state), matches)
                << pattern.getWildcardString() << ' ' << word;
        }
    }
}

TEST(Wildcards, AnAutomatonHasABound) {
    // A pattern of 61 characters still gets an automaton, one of 200 gets none, so callers have to
    // test the result before using it.
    EXPECT_TRUE(WildcardAutomaton::of(patternOf(std::string(60, '?') + "x")));
    EXPECT_FALSE(WildcardAutomaton::of(patternOf(std::string(100, '?') + std::string(100, 'x'))));
}

TEST(Wildcards, SplitIntoNormalisedParts) {
    EXPECT_EQ(patternOf("a***b*?*?").getWildcardString(), "A**B??*");
    // ß becomes SS, so 300 of them would give 600 letters. The part is cut at 200, and the
    // wildcard and the part behind it survive.
    EXPECT_EQ(patternOf(std::string(300, '\xDF') + "*x").getWildcardString(),
              std::string(200, 'S') + "*X");

    const SpecialWildcards exact =
        patternOf("Mü*r"_l1, kNormIndexKey | kNormKeepLower | kNormKeepUmlauts);
    // The pattern keeps its ü and so misses the folded key; only its folded form can be used on
    // the index.
    EXPECT_FALSE(exact.matchingString("MULLER"));
    EXPECT_TRUE(exact.foldedForIndex().matchingString("MULLER"));

    SpecialWildcards twoByte;
    twoByte.setWildcardString("a*\xA1*b", kNormIndexKey, kCharBook);
    // The second '*' is the trail byte of a two-byte character. Read as a wildcard, it would make
    // three parts instead of two.
    EXPECT_EQ(twoByte.count(), 2u);
}

}  // namespace
