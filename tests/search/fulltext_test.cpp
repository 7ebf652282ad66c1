/*
 * Checks how a full-text search confirms candidates in marked-up book text, locates its hits and
 * cuts excerpts around them. Queries and texts written in Unicode first pass through bookText,
 * which gives them the encoding of the books. Confirming answers yes or no, locating gives byte
 * offsets for marking, and excerpts show the words around each hit with the markup reduced. Tables
 * of cases fix the rules, a brute-force search judges the nearby words, and inputs cut off at each
 * byte show that unfinished queries and markup are survived.
 */
#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <random>

#include "base/util/latin1.h"
#include "search/fulltext/phrasesearchers.h"
#include "search/fulltext/staticfulltext.h"
#include "search/query/searchitem.h"
#include "support/booktext.h"

using support::bookText;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The field value has two meanings, chosen by op: flags for a literal text, and the distance in
// words for a nearby one.
S_search_str literal(std::u16string_view text, int flags = 0) {
    return {.text = bookText(text), .value = flags, .op = S_search_str::opLiteral};
}

S_search_str exactCase(std::u16string_view text) {
    return literal(text, S_search_str::kCaseSensitive);
}

S_search_str nearby(std::u16string_view text, int distance) {
    return {.text = bookText(text), .value = distance, .op = S_search_str::opNearbyText};
}

/// A letter whose second byte looks like `trail`.
std::u16string letterEndingIn(char trail) {
    // Such a byte inside a letter could be mistaken for a hyphen or a wildcard by code that goes
    // byte by byte. The letter must also survive normalizing, or it would vanish from the index
    // word.
    for (char16_t letter = 0x100; letter < 0x500; ++letter) {
        const std::string bytes = bookText({&letter, 1});
        if (bytes[1] == trail && !C_UCS_UTF::NormUTFWord(bytes, kNormIndexKey).empty())
            return {letter};
    }
    ADD_FAILURE() << trail;
    return {};
}

std::vector<int> hitsOf(const char* query, std::string_view text) {
    std::vector<int> positions;
    staticFullText::findQueryFulltextSearchResults(positions, query, text);
    return positions;
}

/// Whether a word matches a pattern of '*' and '?'.
bool globMatches(std::string_view pattern, std::string_view word) {
    // A star either stands for nothing or takes one character and stays. For "A*" and "AB", the
    // star first fails against the rest "B", then takes it and matches the empty rest.
    if (pattern.empty()) return word.empty();
    if (pattern[0] == '*') {
        return globMatches(pattern.substr(1), word) ||
               (!word.empty() && globMatches(pattern, word.substr(1)));
    }
    return !word.empty() && (pattern[0] == '?' || pattern[0] == word[0]) &&
           globMatches(pattern.substr(1), word.substr(1));
}

/// Whether the patterns can each have a word of their own among the window's, the last among them.
bool chainEndsAt(const std::vector<std::string>& patterns, std::span<const std::string> window) {
    // Tries positions with backtracking, since the first fit may be wrong. For "A*" and "AB" in
    // the window "AB", "A", the first pattern takes "AB" and leaves nothing for the second, so it
    // moves on to "A". The chain counts if the last word is taken, as that is the word just
    // compared. The window must not be empty.
    std::vector<std::size_t> taken;
    const std::function<bool(std::size_t)> placeFrom = [&](std::size_t pattern) {
        if (pattern == patterns.size()) return std::ranges::count(taken, window.size() - 1) == 1;
        for (std::size_t at = 0; at < window.size(); ++at) {
            if (std::ranges::count(taken, at) || !globMatches(patterns[pattern], window[at]))
                continue;
            taken.push_back(at);
            if (placeFrom(pattern + 1)) return true;
            taken.pop_back();
        }
        return false;
    };
    return placeFrom(0);
}

}  // namespace

TEST(FullText, ConfirmsPhrasesNearbyWordsAndCaseAcrossMarkup) {
    const std::u16string odd = u"a" + letterEndingIn('-') + u"b" + letterEndingIn('?') + u"c";
    // Nearby words may come in either order, and the distance counts steps between words: "rot a b
    // Haus" is 3 steps, too far for 2 but not for 4. Each pattern needs a word of its own, so "new
    // new york" fails on "new york", and "f* fl*" must leave "Fluss" to the second pattern.
    // Case-sensitive searches still ignore umlauts, so "Rom" finds "Röm".
    const struct {
        S_search_str item;
        std::u16string text;
        bool occurs;
    } cases[] = {
        {literal(u"rote Häuser"), u"Die @1rote@0 - \\S{Häuser;WB:12}.", true},
        {literal(u"rote Haus"), u"\\tab{\\tccrote\\tcc\\F{_ADD}Ha\\u{u}s}", true},
        {literal(u"Haus rote"), u"Das rote Haus.", false},
        {literal(u"Haus Ziel"), u"\\S{Haus;WB:1;Ziel}", false},
        {literal(u"Haus"), u"Hausboot", false},
        {literal(u"Haus"), u"", false},
        {literal(u"Ost West"), u"Ost-West", true},
        {literal(u"Ost-West"), u"Ost-West", true},
        {literal(u"km/h"), u"5 km/h", true},
        {literal(u"Hinz & Kunz"), u"Hinz & Kunz", true},
        {literal(u"x " + odd), u"x " + odd, true},
        {literal(odd), odd, true},
        {literal(u" "), u"a b", false},
        {literal(u" ,"), u"a b", false},
        {literal(u"ro* H?us"), u"rotes \\s{Haus}", true},
        {literal(u"ro* H?us"), u"rotes Hauses", false},
        {literal(u"ro* H?us"), u"Haus", false},
        {literal(u"ab* a*"), u"abc abd", false},
        {exactCase(u"Rom"), u"in Röm", true},
        {exactCase(u"Rom"), u"ROM rom", false},
        {exactCase(u"R*m"), u"raum Raum", true},
        {exactCase(u"R*m"), u"raum", false},
        {nearby(u"rot haus", 2), u"Haus @1im@0 Rot", true},
        {nearby(u"rot haus", 2), u"rot a b Haus", false},
        {nearby(u"rot haus", 4), u"rot a b Haus", true},
        {nearby(u"rot haus", 2), u"rot rot", false},
        {nearby(u"rot haus", INT_MAX), u"rot a b Haus", true},
        {nearby(u"rot haus", -1), u"rot Haus", false},
        {nearby(u"ro* haus", -5), u"rot Haus", false},
        {nearby(u"new new york", 1), u"new new new", false},
        {nearby(u"new new york", 1), u"new york new", true},
        {nearby(u"ha* fl*", 3), u"Haus Häuser Dach", false},
        {nearby(u"ha* fl*", 3), u"Haus am Fluss", true},
        {nearby(u"fl* f*", 1), u"Fluss Fahrt", true},
        {nearby(u"f* fl*", 1), u"Fluss Fahrt", true},
        {nearby(u"f* fl*", 1), u"Fahrt Fluss", true},
        {nearby(u"new new york", 1), u"new york", false},
        {nearby(u"ro* haus", 2), u"Haus im Rosengarten", true},
        {nearby(u"ro* haus", 2), u"Haus in dem Rosengarten", false},
        // A word with an apostrophe is also the run of its parts, which then count as one word.
        {literal(u"O'Brien"), u"Flann O’Brien", true},
        {literal(u"O'Brien"), u"O. Brien", true},
        {literal(u"O'Brien"), u"Brien O", false},
        {literal(u"O'Neill O'Brien"), u"O'Neill O’Brien", true},
        {literal(u"O’Neill d'O’Brien"), u"O’Neill d’O’Brien", true},
        {literal(u"l'h?mme qui"), u"l’homme qui", true},
        {exactCase(u"O'Brien"), u"O’Brien", true},
        {exactCase(u"o'Brien"), u"O’Brien", false},
        {nearby(u"o'brien flann", 1), u"Flann O’Brien", true},
        {nearby(u"o'brien flann", 1), u"Brien Flann O", false},
        {nearby(u"o'brien flann", 1), u"O’Brien x Flann", false},
        {nearby(u"o'brien flann", 2), u"O’Brien x Flann", true},
    };
    for (const auto& [item, text, occurs] : cases) {
        EXPECT_EQ(staticFullText::postProcessSearch(item, bookText(text)), occurs)
            << item.text << " in " << bookText(text);
    }
}

TEST(FullText, FindsNearbyWordsWhereABruteForceFindsThem) {
    // The first four pieces have no wildcards and also serve as the words of the text.
    const std::vector<std::string> pieces = {"A", "B", "AB", "BA", "A*", "*B", "A?", "?"};
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        const int distance = 1 + static_cast<int>(random() % 3);
        std::vector<std::string> patterns(2 + random() % 2);
        for (std::string& pattern : patterns)
            pattern = pieces[random() % pieces.size()];
        const bool withWildcards = std::ranges::any_of(patterns, [](const std::string& pattern) {
            return pattern.find_first_of("*?") != pattern.npos;
        });
        std::unique_ptr<WordSearcher> searcher;
        if (withWildcards) {
            searcher = std::make_unique<NearbyWithWildcardsWordSearcher>();
        } else {
            searcher = std::make_unique<NearbyWordSearcher>();
        }
        searcher->setDistance(distance);
        std::string query;
        for (const std::string& pattern : patterns)
            query += pattern + ' ';
        searcher->prepareSearchString(query);

        // The patterns together may span this many words: three patterns at distance 2 give (3 -
        // 1) * 2 + 1 = 5. Near the start of the text the window is shorter.
        const std::size_t length = (patterns.size() - 1) * distance + 1;
        std::vector<std::string> text;
        for (int word = 0; word < 12; ++word) {
            text.push_back(pieces[random() % 4]);
            const std::size_t from = text.size() > length ? text.size() - length : 0;
            // The searcher remembers earlier words, so it is fed the text word by word and has to
            // report each word at which a chain ends.
            ASSERT_EQ(searcher->compareWord(text.back()),
                      chainEndsAt(patterns, std::span(text).subspan(from)))
                << query << "in " << testing::PrintToString(text);
        }
    }
}

TEST(FullText, LocatesTheHitsOfAQuery) {
    // Hits are byte offsets into the text, markup included, so "rote" is at 20, after "\S{". They
    // are grouped by query word and not sorted: both places of "haus" come before those of "Dach".
    // A phrase is marked at its last word, so "rote Kuh" gives 28.
    const std::string text = "Haus Dach, Hause \\S{rote;1} Kuh Dach Haus";
    EXPECT_THAT(hitsOf("haus Dach", text), ElementsAre(0, 37, 5, 32));
    EXPECT_THAT(hitsOf("Hau*", text), ElementsAre(0, 11, 37));
    EXPECT_THAT(hitsOf("Hau?", text), ElementsAre(0, 37));
    EXPECT_THAT(hitsOf("*u?e", text), ElementsAre(11));
    EXPECT_THAT(hitsOf("Haus \"rote Kuh\"", text), ElementsAre(28));
    EXPECT_THAT(hitsOf("rote#Kuh", text), ElementsAre(20, 28, 28));
    // Two words that begin alike are not yet both of the chain.
    EXPECT_THAT(hitsOf("Hau*#Kuh", text), ElementsAre(0, 11, 37, 28, 28, 37));
    EXPECT_THAT(hitsOf(nullptr, text), IsEmpty());
    // A word with a plain apostrophe is one, with a typographic one a phrase, marked at its end.
    const std::string names = bookText(u"Flann O’Brien, Eugene O'Neill");
    // The typographic apostrophe takes two bytes in this encoding, so with "O" at 6 the part
    // "Brien" begins at 9.
    EXPECT_THAT(hitsOf("O'Brien", names), ElementsAre(9));
    EXPECT_THAT(hitsOf(bookText(u"Flann O’Br*").c_str(), names), ElementsAre(0, 9));
    EXPECT_THAT(hitsOf("O'Neill", names), ElementsAre(23));
    EXPECT_THAT(hitsOf(bookText(u"O’Neill").c_str(), names), ElementsAre(23));
    EXPECT_THAT(hitsOf("\"Flann O'Brien\"", names), ElementsAre(9));
    EXPECT_THAT(hitsOf("O'Brien#Flann", names), ElementsAre(9, 0, 9));

    const std::string query = bookText(u"(Tü*r?|a#b*#c) !\"Ost-* West\" \" \" d^2:ART=x");
    // Each beginning of the query is tried, as if it were being typed. Brackets and quotes stay
    // open and a letter may be cut in half, yet the call has to return.
    for (std::size_t typed = 0; typed <= query.size(); ++typed)
        hitsOf(query.substr(0, typed).c_str(), text);
}

TEST(FullText, LocatesListedWordsAndTheirCompounds) {
    const std::string text = "ab aber Katzenklo Katze";
    // The 99 is a leftover that the function must clear away. "Katzenklo" at 8 counts only in the
    // search for substrings, and "aber" at 3 in neither, although it begins with "ab".
    std::vector<int> positions = {99};
    staticFullText::findFullwordsFulltextSearchResults(positions, ", (ab)-katze", text);
    EXPECT_THAT(positions, ElementsAre(0, 18));
    staticFullText::findSubstringsFulltextSearchResults(positions, ", (ab)-katze", text);
    EXPECT_THAT(positions, ElementsAre(0, 8, 18));
}

TEST(FullText, FindsSpecialCharactersAsOftenAsListed) {
    const auto has = [](std::vector<long> codes, bool titleOnly) {
        return staticFullText::postProcessSearch(codes, bookText(u"ä@0 ö ä \\S{x;1} ü"), titleOnly);
    };
    // The text has "ä" twice and "ö" once, so asking for "ö" twice fails. The "ö" comes after the
    // "@0" and doesn't count for the title.
    EXPECT_TRUE(has({0xA0F6, 0xA0E4, 0xA0E4}, false));
    EXPECT_FALSE(has({0xA0F6, 0xA0F6}, false));
    EXPECT_FALSE(has({0xA0F6}, true));
    EXPECT_FALSE(has({0xA0FC}, false));
}

TEST(FullText, ComparesUmlautsAndCase) {
    const struct {
        const char* pattern;
        const char* text;
        bool umlautsAgree, caseAgrees;
    } cases[] = {
        {"Bär"_l1, "bär"_l1, true, false}, {"Bär"_l1, "Bar", false, true},
        {"Bar", "Bär"_l1, false, true},    {"Ära"_l1, "ära"_l1, false, false},
        {"Maße"_l1, "Masse", false, true}, {"Masse", "Maße"_l1, false, true},
        {"Maß"_l1, "Mas", false, false},   {"Cafe", "Café"_l1, true, true},
        {"Haus", "Hause", false, false},
    };
    // One comparison minds umlauts and lets case go, the other does the reverse. "Bär" and "Bar"
    // therefore agree only in the second, which also takes "ß" for "ss". The accent in "Café"
    // matters to neither.
    for (const auto& [pattern, text, umlautsAgree, caseAgrees] : cases) {
        EXPECT_EQ(staticFullText::matchingUmlauts(pattern, text, false), umlautsAgree) << pattern;
        EXPECT_EQ(staticFullText::matchingCaseSensitive(pattern, text, false), caseAgrees)
            << pattern;
    }
    // With true as the third argument the text may go on after the pattern. The end pointer is set
    // behind the matched part: "Maß" covers "Mass" and leaves "en".
    const char* end = nullptr;
    EXPECT_TRUE(staticFullText::matchingCaseSensitive("Maß"_l1, "Massen", true, &end));
    EXPECT_STREQ(end, "en");
}

TEST(Excerpt, ShowsTheWordsAroundEachHit) {
    // The 3 includes the hit itself, so two words stand before it and two after. Passages that
    // meet are joined, as for "c f", where "d e" appears once. Dots mark text left out, so a
    // passage at the very start or end has none there.
    const auto excerpt = [](const char* words, int maximumHits = 9) {
        return staticFullText::fulltextSearchContext(3, 2, maximumHits, words,
                                                     "a b c d e f g h i j k l m");
    };
    EXPECT_EQ(excerpt("e"), R"(... c d @4e @0f g ...\\)");
    EXPECT_EQ(excerpt("b m"), R"(a @4b @0c d ...\\... k l @4m@0)");
    EXPECT_EQ(excerpt("c f"), R"(a b @4c @0d e @4f @0g h ...\\)");
    EXPECT_EQ(excerpt("c d"), R"(a b @4c @0@4d @0e f ...\\)");
    EXPECT_EQ(excerpt("a m", 1), R"(@4a @0b c ...\\)");
    EXPECT_EQ(excerpt("x"), "");
    EXPECT_EQ(excerpt("a", 0), "");
    EXPECT_EQ(staticFullText::fulltextSearchContextWithoutTitle(2, 1, 9, "a", "@1a@0b @1a"),
              "b @4a@0");
}

TEST(Excerpt, KeepsOnlyTheMarkupItCanShow) {
    const std::pair<std::string, std::string> cases[] = {
        {"a  b\\\\c\nd", "a b c d"},
        {"x@1y@2z@@", "xy@2z@@"},
        {"@Cnote\nz", " z"},
        {"\\S{Haus;:12}\\eb{3}\\ek!", "Haus!"},
        {"\\u{a}\\sup{2}\\Fb", "\\u{a}\\sup{2}b"},
        {"\\tab{\\tcn2\\tcl1-3\n\\tcc4\\tex1 2\\tcd5", "45"},
        {"\xA1\\\xA1@1", "\xA1\\\xA1@1"},
    };
    // In the last case the backslash and the "@" are second bytes of two-byte characters, so they
    // must not be read as markup.
    for (const auto& [markup, reduced] : cases) {
        EXPECT_EQ(staticFullText::cleanUTFData(markup), reduced);
        // Cutting at each byte leaves commands, braces and characters unfinished. The excerpt
        // itself is ignored, as the call just has to return.
        for (std::size_t cut = 0; cut < markup.size(); ++cut)
            staticFullText::fulltextSearchContextWithoutTitle(1, 1, 9, "a x z haus",
                                                              markup.substr(0, cut));
    }
}
