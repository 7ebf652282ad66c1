/*
 * Parses markup into pages and checks the outcome, first by exact outlines and styles, then by
 * showing damaged and random markup at many widths. In an outline paragraphs stand in round
 * brackets, tables in braces and their rows in square ones, words in quotes, and # is a picture.
 * Positions on the page are offsets into the markup, which lets a test look up a word in the text
 * and ask the page about that place. The last tests switch on the quiz mode, which puts pictures
 * in place of words that would give the headword away.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/encoding/bookcode.h"
#include "layout/table/tableatom.h"
#include "layout/table/tableitematom.h"
#include "markup/actions/quiz.h"
#include "markup/style/fonts.h"
#include "support/configuration.h"
#include "support/fixedcanvas.h"
#include "support/markuppage.h"

namespace {

using support::kEntryWithEveryTag;
using support::MarkupPage;

// Finds the first occurrence, so short words are searched together with the tag behind them, as in
// "a@4". Text that is missing gives -1.
int offsetOf(std::string_view text) {
    return static_cast<int>(kEntryWithEveryTag.find(text));
}

std::string repeated(std::string_view text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) {
        all += text;
    }
    return all;
}

// A leaf counts 0 and an empty container 1.
int depthOf(const AtomBase& atom) {
    if (!atom.isContainer()) return 0;
    int deepest = 0;
    for (const auto& child : static_cast<const ContainerAtom&>(atom).children()) {
        deepest = std::max(deepest, depthOf(*child));
    }
    return deepest + 1;
}

// A failed assertion leaves this helper but not the calling test. The text and the hit are not
// compared; the calls just have to get through on whatever was parsed.
void expectShown(MarkupPage& entry, int width) {
    FixedCanvas canvas;
    const std::optional<GUIRect> box = entry.layOut(canvas, width);
    ASSERT_TRUE(box);
    EXPECT_TRUE(entry.page().draw(canvas, {0, 0}, *box));
    entry.page().getTextData();
    entry.page().hitAt(canvas, {{width / 2, box->bottom / 2}});
}

/// Moves a caret each way until it stops, then marks and copies the text from there on.
void expectUsable(MarkupPage& entry, int start, int length) {
    using Margin = AtomBase::Margin;
    FixedCanvas canvas;
    PageAtom& page = entry.page();
    const GUIRect box = entry.layOut(canvas, 200).value();
    for (const Margin direction : {Margin::Right, Margin::Left, Margin::Bottom, Margin::Top}) {
        std::optional<AtomPosition> position = start;
        // The loop ends when there is no further position. Capped by the length, it turns a caret
        // that circles into a failure instead of a hang.
        for (int steps = 0; position; ++steps) {
            ASSERT_LE(steps, length) << "the caret never stops: " << static_cast<int>(direction);
            // A position without a rectangle moves on from the box of the whole page.
            const auto caret = page.getRangeRectangle(canvas, {*position, *position}, true);
            position = page.createAtomPosition(
                *position,
                {.direction = direction, .canvas = &canvas, .caret = caret.value_or(box)});
        }
    }

    page.addAtomAttrs(SELECTED_OVERLAYATTRS, start, length);
    EXPECT_TRUE(page.draw(canvas, {0, 0}, box));
    // A range without content gives no copy. One that exists must be able to be laid out on its
    // own.
    if (const auto copy = page.copy(start, length)) copy->getBreakPos(canvas, {0, 200, 0, INT_MAX});
}

TEST(Entry, EveryTagLeavesItsMark) {
    MarkupPage entry(kEntryWithEveryTag);
    // The literal is broken after \x84 and \xA0 because the "e" and "B" that follow are hex digits
    // and would be read as part of the escape.
    EXPECT_EQ(entry.outline(),
              "('Haus\xB7t\xFCr, ''die ''a ''b ''c ''wichtig ''klein ''rot ''unter ''x2i ''y3 '"
              "'a\x84"
              "e\x81 ''a ''z.\xA0"
              "B. ''@,')"
              "('1. ''Hof ''und '';Abk. ''Tor')(#' ''weiter')"
              "{[(' ''breit')][(' ''hoch')][(' ''eins')][(' ''zwei')]}('Ende')");

    const std::pair<const char*, const char*> styles[] = {
        {"Haus", "B Title"},      {"die", "I"},           {"a@4", "I B"},        {"c@0", "B"},
        {"wichtig", "Important"}, {"klein", "SmallSize"}, {"rot", "Red"},        {"unter", "U"},
        {"3 \xA1", "Sub"},        {"\xA4\xB9", "Font3"},  {"Hof", "EK Anchor0"}, {"Ende", ""},
    };
    for (const auto& [text, expected] : styles) {
        EXPECT_EQ(entry.stylesAt(offsetOf(text)), expected) << text;
    }
    // Each word's leaf must begin at the very offset the word has in the markup.
    for (const char* word : {"Haus", "die", "unter", "z.~", "weiter", "zwei", "Ende"}) {
        EXPECT_EQ(entry.leafAt(offsetOf(word)).getStartOffset(), offsetOf(word)) << word;
    }

    // Joins the fields so that one comparison covers them all.
    const EntryHeader& header = entry.parser.header();
    EXPECT_EQ(header.type + header.file + header.id + header.size + header.copyright +
                  header.color + header.commentary() + header.wave,
              "nounh.txt173usred@Cnote\\w{haus.wav}");
    EXPECT_EQ(entry.images.requests.at(0).name, "bild.bmp");

    // The table is the fourth child, after three paragraphs, as the outline above shows.
    const auto& table = static_cast<const TableAtom&>(*entry.page().children().at(3));
    EXPECT_EQ(table.findCell(offsetOf("breit"))->columnSpan(), 2);
    EXPECT_EQ(table.findCell(offsetOf("hoch"))->rowSpan(), 2);
    const AtomAlignment& aligned = table.findCell(offsetOf("eins"))->styleTree()->attrs().alignment;
    EXPECT_EQ(aligned.horizontal, HAlignType::Right);
    EXPECT_EQ(aligned.vertical, VAlignType::Bottom);
}

TEST(Entry, ColorsAndRareFontsGetTheirStylesOnDemand) {
    // The "a" stands at 13, behind the first tag, "b" at 37 and the appended character at 38. The
    // second colour has two parts instead of three and gives no style.
    std::string markup = "\\F{_ff 00 80}a\\F{ff 00 80_}\\F{_ff 00}b";
    bookcode::append(markup, 0x20AC);
    MarkupPage entry(markup);
    const auto styleAt = [&entry](int offset) {
        return entry.page().getActiveStyle(offset)->guiStyle();
    };

    EXPECT_EQ(styleAt(13).color, GUIColor(255, 0, 128));
    EXPECT_EQ(entry.stylesAt(37), "");
    EXPECT_EQ(fontOfDrawStyle(styleAt(38).drawStyle), 0x20);
}

TEST(Entry, LettersWithTwoMarksAllFitThePage) {
    std::string letter;
    // U+01D6 is a u with diaeresis and macron. It becomes three bytes, the letter and two marks,
    // so the page needs more room than one byte a letter.
    bookcode::append(letter, 0x1D6);
    EXPECT_EQ(MarkupPage(repeated(letter, 50)).outline(), "('" + repeated("u\x88\x84", 50) + "')");
}

TEST(Entry, AnImpossibleSizeMakesNoTableButItsTextShows) {
    // No columns, a missing count, a product beyond 32 bits, too many rows, and a number too large
    // for an int. The cells' text then becomes paragraphs, and the proper table after it is still
    // made.
    for (const std::string size : {"\\tcn0\\tln2", "\\tcn2\\tln", "\\tcn65536\\tln65536",
                                   "\\tcn1\\tln100001", "\\tcn99999999999\\tln1"}) {
        MarkupPage entry("x\\tab " + size +
                         "\\tau\\tcd\\tcl1-2\\tld\\tfu1,2\\tcca\\tcc\\terb\\tccc"
                         "\\tab \\tcn1\\tln1\\tccd\\tcc e");
        EXPECT_EQ(entry.outline(), "('x')('a')('b')('c'){[('d')]}('e')") << size;
    }
}

TEST(Entry, TablesShareOneLimitOfUnfilledSlots) {
    // 300 by 300 are 90000 slots. One such table is allowed, but not a second on top of it, so the
    // second cell joins the first table.
    const std::string table = "\\tab \\tcn300\\tln300\\tcca";
    EXPECT_EQ(MarkupPage(table + table).outline(), "(){[('a')('a')]}");
}

TEST(Entry, WhatStandsBetweenCellsLeavesTheTableWhole) {
    // The stray text leaves no trace in the outline, and the cells after it keep their rows.
    for (const std::string stray : {"x", "\xA1\"", "@S", "\\s{x}", "\\sup{1}\\sub{2}"}) {
        MarkupPage entry("\\tab \\tcn1\\tln2" + stray + "\\tcca b\\tccc\\tcc d");
        EXPECT_EQ(entry.outline(), "(){[('a ''b')][('c')]}('d')") << stray;
    }
}

TEST(Entry, NestingIsBounded) {
    // Three ways to open containers without closing them: styles, tables within cells and
    // paragraphs within cells.
    for (const char* opener :
         {"\\F{_B}a", "\\tab \\tcn1\\tln1\\tau\\tcc a ", "\\tab \\tcn1\\tln1\\tcc\\ek "}) {
        MarkupPage entry(repeated(opener, 2000));
        EXPECT_LE(depthOf(entry.page()), static_cast<int>(AtomGenerator::kMaxNestedContainers));
        expectShown(entry, 300);
    }
}

TEST(Entry, EveryPrefixIsShown) {
    // One page is parsed again for each prefix, so nothing of the previous one may remain.
    MarkupPage entry("");
    for (std::size_t length = 0; length <= kEntryWithEveryTag.size(); ++length) {
        SCOPED_TRACE(length);
        entry.parse(kEntryWithEveryTag.substr(0, length), "UTF");
        expectShown(entry, 200);
    }
}

// Overwrites, cuts or repeats pieces in one to eight places. Eight cuts of up to 19 characters
// take away at most 152, so the entry must be longer than that for the remainders by its size to
// be defined.
TEST(Entry, DamagedEntriesAreShown) {
    std::mt19937 random(9);
    MarkupPage plain("");
    MarkupPage quiz("", {.quiz = true});
    for (int round = 0; round < 1500; ++round) {
        std::string markup(kEntryWithEveryTag);
        for (int damage = 1 + random() % 8; damage > 0; --damage) {
            const std::size_t at = random() % markup.size();
            switch (random() % 3) {
                case 0: markup[at] = static_cast<char>(random()); break;
                case 1: markup.erase(at, random() % 20); break;
                default: markup.insert(at, markup.substr(random() % markup.size(), random() % 60));
            }
        }
        SCOPED_TRACE(markup);
        // Every fourth round runs as a quiz and every fifth also walks the caret, so some rounds
        // do both.
        MarkupPage& entry = round % 4 == 0 ? quiz : plain;
        entry.parse(markup, "UTF");
        expectShown(entry, 100 + random() % 400);
        if (round % 5 == 0) expectUsable(entry, random() % markup.size(), std::ssize(markup));
    }
}

TEST(Entry, AnyMixOfTagsIsShownAndTheCaretStops) {
    // Tags that mutations of a real entry seldom bring together, at widths down to one pixel.
    const std::string_view pieces[] = {"a",         "bb ",
                                       " ",         "\n",
                                       "\\\\",      "@1",
                                       "@0",        "@5",
                                       "@6",        "@8",
                                       "@9",        "@S",
                                       "\\s{",      "\\S{",
                                       ";",         ".Ip.bmp",
                                       "}",         "{",
                                       "\\sup{",    "\\sub{",
                                       "\\sub",     "\\u{",
                                       "\\F{_Red}", "\\ek ",
                                       "\\ee",      "\\ey",
                                       "\\eb{t}",   "\\tab ",
                                       "\\tcn2",    "\\tcn1",
                                       "\\tln2",    "\\tcd",
                                       "\\tld",     "\\tcc",
                                       "\\ter",     "\\ted",
                                       "\\tau",     "\\tcl1",
                                       "\\tfu1-2",  "\xA1\"",
                                       "\xA3\xC7",  "\xA0\xFC",
                                       "~",         "|",
                                       "wort",      "xxxxxxxxxxxxxxxxxxxxxx"};
    std::mt19937 random(3);
    MarkupPage entry("");
    for (int round = 0; round < 600; ++round) {
        std::string markup;
        for (int count = random() % 40; count > 0; --count) {
            markup += pieces[random() % std::size(pieces)];
        }
        SCOPED_TRACE(markup);
        entry.parse(markup, "UTF");
        expectShown(entry, 1 + random() % 80);
        // Without pieces the markup is empty, and there is no position to draw from it.
        if (!markup.empty()) expectUsable(entry, random() % markup.size(), std::ssize(markup) + 8);
    }
}

TEST(Quiz, HidesWhatGivesTheHeadwordAway) {
    const std::string longWord(300, 'x');
    // The headword always turns into a picture, and so do its inflected form, text in round or
    // square brackets, bold words and links. A number in brackets stays. The soft break in
    // "Gar@|ten" does not split the word, and one of 300 letters passes unharmed.
    const std::string cases[][2] = {
        {"@1Haus @0das, Dach des Hauses", "(#'Dach '#)"},
        {"@1Haus @0ist (1) ein (alter Bau) mit [x] Tor", "(#'ist ''(1) ''ein '#'mit '#'Tor')"},
        {"@1Haus @0ist @4fett @0wie \\s{ein Link} hier", "(#'ist '#'wie '#'hier')"},
        {"@1Haus @0Gar@|ten " + longWord, "(#'Garten ''" + longWord + "')"},
    };
    for (const auto& [markup, outline] : cases) {
        EXPECT_EQ(MarkupPage(markup, {.quiz = true}).outline(), outline) << markup;
    }

    const MarkupPage entry(cases[0][0], {.quiz = true});
    // The headword gets a picture of its own, different from the one for hidden words.
    EXPECT_EQ(entry.images.requests.front().name, "QuizTitle.bmp");
    EXPECT_EQ(entry.images.requests.back().name, "Quiz.bmp");
}

TEST(Quiz, AlsoHidesWordsOfTheSameStemOrSound) {
    const std::string data = support::useDataDirectory();
    // Both files must exist before the entry is parsed. Without its ending "en", the headword
    // leaves "Graph", which "Graphik" shares, and "ph" sounding like "f" also catches "Grafen".
    // "Gras" differs and stays.
    support::writeFile(data + "/SUFFIX.deu", "EN\n");
    support::writeFile(data + "/PHONEM.deu", "=\n<20\nPH F\n");
    EXPECT_EQ(MarkupPage("@1Graphen @0und Graphik oder Grafen und Gras", {.quiz = true}).outline(),
              "(#'und '#'oder '#'und ''Gras')");
}

TEST(Quiz, AFormMatchesItsBeginningsAndItsCompounds) {
    // A text matches when it begins the form, as "hau" does, or when it starts or ends with the
    // whole form. Being just the form's end, like "aus", is not enough. The empty text begins any
    // form, but without forms nothing matches.
    for (const char* text : {"haus", "hau", "hausboot", "rathaus", ""}) {
        EXPECT_TRUE(findStartPart({"haus"}, text)) << text;
    }
    EXPECT_FALSE(findStartPart({"haus"}, "maus"));
    EXPECT_FALSE(findStartPart({"haus"}, "aus"));
    EXPECT_FALSE(findStartPart({}, ""));
}

}  // namespace
