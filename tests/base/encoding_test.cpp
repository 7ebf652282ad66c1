/*
 * Checks the book encoding, the reader that walks through encoded bytes, and the folding of words
 * into search and index forms. Expected texts are mostly written as Unicode and passed through
 * bookText, so that the encoding tests at the top underpin the later ones. Folding is reached by
 * several routes, some returning a string and some rewriting a buffer, and the tests run them side
 * by side to pin where they agree and where they differ. Some results depend on the edition, which
 * a TestFactory object sets up within a test.
 */
#include <gtest/gtest.h>

#include <random>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/encoding/wordfolder.h"
#include "base/util/latin1.h"
#include "support/booktext.h"
#include "support/testfactory.h"

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer runtime; GCC ships no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*,
                                                                  std::size_t),
                                                         void (*)(const volatile void*));
#endif

namespace {

using support::bookText;
using Codec = C_UCS_UTF;

Codec readerOf(std::string_view bytes, E_CharType type) {
    Codec reader;
    reader.SetBuffer(reinterpret_cast<const unsigned char*>(bytes.data()), std::ssize(bytes), type);
    return reader;
}

// Folds a copy of the word in its own buffer. The buffer has at least maxLength + 1 bytes, because
// a folded word can be longer than its source and still needs a closing zero. The returned flag
// must say whether anything is left.
std::string normedInPlace(std::string word, int flags, E_CharType type, const char* stops = nullptr,
                          int maxLength = 100) {
    std::vector<unsigned char> buffer(word.begin(), word.end());
    buffer.resize(std::max<std::size_t>(word.size(), maxLength + 1));
    const bool any = Codec::NormWord(buffer.data(), maxLength, static_cast<int>(word.size()), flags,
                                     type, false, stops);
    EXPECT_EQ(any, buffer[0] != 0);
    return std::string(TextRef(buffer.data()));
}

TEST(BookEncoding, EveryCharacterRoundTrips) {
    for (int character = 1; character <= bookcode::kLastCharacter; ++character) {
        std::string bytes;
        ASSERT_TRUE(bookcode::append(bytes, character));
        unsigned position = 0;
        ASSERT_EQ(Codec::getUnicodeCharacterFromUTFString(bytes, position), character);
        ASSERT_EQ(position, bytes.size());
        ASSERT_EQ(Codec::UTF2UCS(Codec::UCS2UTF(character)), character);
        ASSERT_EQ(readerOf(bytes, kCharBook).GetChar(kCharUcs2), character);
    }
}

TEST(BookEncoding, HasThePublishedCodes) {
    // Below 0xA0 a character is its own byte, and up to 0xFF it follows the lead 0xA0. From 0x100
    // on, each lead covers 190 characters: 94 trail bytes from 0x21 to 0x7E, then 96 from 0xA0 to
    // 0xFF. So 0x15D, 93 places on, is 0xA17E, 0x15E jumps to 0xA1A0, and 0x1BE, 190 places on,
    // starts the lead 0xA2.
    const std::pair<int, int> codes[] = {{0x9F, 0x9F},     {0xA0, 0xA0A0},  {0xFF, 0xA0FF},
                                         {0x100, 0xA121},  {0x15D, 0xA17E}, {0x15E, 0xA1A0},
                                         {0x1BE, 0xA221},  {0x3B1, 0xA4B9}, {0x25FF, 0xD2E3},
                                         {0x4015, 0xF5FF}, {0x4016, -1},    {-5, -1}};
    for (const auto& [character, code] : codes)
        EXPECT_EQ(Codec::UCS2UTF(character), code);
    EXPECT_EQ(Codec::UTF2UCS(0xA5), 0xA5);
    // Decoding is laxer than encoding: 0x7F is no trail byte that UCS2UTF writes, yet it reads as
    // the place after 0x7E, the same character as 0xA1A0.
    EXPECT_EQ(Codec::UTF2UCS(0xA17F), 0x15E);
    EXPECT_EQ(Codec::UTF2UCS(0xF600), -1);
}

TEST(BookEncoding, ACharacterCutShortEndsTheText) {
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte and the b after it in the third text. A lead followed by
    // zero counts as cut short, so the b must not show up in any result.
    for (std::string_view text : {"a\xA0"sv, "a\xA4"sv, "a\xA4\0b"sv}) {
        unsigned position = 1;
        EXPECT_EQ(Codec::getUnicodeCharacterFromUTFString(text, position), 0);
        EXPECT_EQ(position, 2u);
        EXPECT_EQ(Codec::NormUTFWord(text, 13), "A");
        EXPECT_EQ(UtfUtils::normalizeUTFText(text, 1), "a");
    }
}

TEST(BookEncoding, TheEditionDecidesWhetherTheHalfBlankDivides) {
    support::TestFactory edition;
    const std::string text = bookText(u"-a\u0301,b\u25FFc d");
    EXPECT_EQ(Codec::NormUTFWord(text, kNormIndexKey | kNormFirstWordOnly), "ABC");
    // Same text and same flags as before, so the folding has to notice the changed setting. The
    // hyphen, the accent and the comma vanish without ending the word; U+25FF now ends it after b.
    edition.halfBlankDividesWords = true;
    EXPECT_EQ(Codec::NormUTFWord(text, kNormIndexKey | kNormFirstWordOnly), "AB");
}

TEST(CharacterReader, StaysInsideItsBuffer) {
    Codec reader = readerOf("a\xA1\x21\xA4", kCharBook);
    EXPECT_EQ(reader.GetUTF(), 'a');
    // Going back over U+0100 takes two bytes, but only one has been read.
    EXPECT_FALSE(reader.UngetChar(0x100, kCharUcs2));
    // U+0100 has no Latin-1 form, so the result is -1, yet its two bytes are consumed: the next
    // read meets the lone lead 0xA4.
    EXPECT_EQ(reader.GetChar(kCharLatin1), -1);
    EXPECT_EQ(reader.GetUTF(), -1);
    EXPECT_EQ(reader.SetPosition(4), -1);
    EXPECT_EQ(reader.GetPosition(), 3);
    EXPECT_TRUE(reader.UngetChar(0x100, kCharUcs2));
    EXPECT_EQ(reader.GetChar(kCharBook), 0xA121);
    EXPECT_TRUE(reader.ResetBuffer());
    EXPECT_EQ(reader.GetChar(kCharUcs2), -1);

    // A two-byte character that ends exactly where the buffer ends is not delivered; with one more
    // byte behind it, it is.
    EXPECT_EQ(readerOf("\x04\x14", kCharUcs2).GetUCS(), -1);
    EXPECT_EQ(readerOf("\x04\x14.", kCharUcs2).GetUCS(), 0x414);
}

TEST(CharacterReader, ReadsWordsAndWhatStandsBetween) {
    const std::string text = bookText(u"aДcd e");
    Codec reader = readerOf(text, kCharBook);
    std::vector<std::u16string> words;
    unsigned char bytes[7];
    // GetWord takes the room in size and returns the bytes used there, so size is set anew for
    // each call. Seven bytes hold three two-byte characters, which splits the four-letter word
    // into three letters and one.
    for (int size = sizeof bytes; reader.GetWord(bytes, &size); size = sizeof bytes) {
        words.emplace_back();
        for (int i = 0; i < size; i += 2)
            words.back() += char16_t(bytes[i] << 8 | bytes[i + 1]);
    }
    EXPECT_EQ(words, (std::vector<std::u16string>{u"aДc", u"d", u" ", u"e"}));
}

TEST(SearchForms, FoldAsTheFlagsSay) {
    // Without 0x01 and 0x02 the case is swapped, with 0x01 it becomes upper, with 0x02 lower, and
    // with both it stays. 0x04 keeps digits, 0x08 keeps punctuation and blanks, 0x10 stops after
    // the first word and 0x20 keeps umlauts and ß. Thus 0x15, which is 0x10 + 0x04 + 0x01, gives
    // HAUS. The Cyrillic letters come out as CP1251 capitals even under 0x02.
    const std::tuple<std::u16string_view, int, const char*> cases[] = {
        {u"Haus-Tür 2!", 0x05, "HAUSTUR2"},
        {u"Haus-Tür 2!", 0x02, "haustur"},
        {u"Haus-Tür 2!", 0x00, "hAUStUR"},
        {u"Haus-Tür 2!", 0x0D, "HAUS-TUR 2!"},
        {u"Haus-Tür 2!", 0x15, "HAUS"},
        {u"Haus-Tür 2!", 0x6F, "Haus Tür 2!"_l1},
        {u"Ääß", 0x25, "ÄÄß"_l1},
        {u"Ääß", 0x22, "ääß"_l1},
        {u"Æßǅ$©Ψé×", 0x05, "AESSDZSCPSE"},
        {u"ǅ\u0218\u0207\u25FE", 0x03, "DzssW"},
        {u"дЯЁёЀ", 0x02, "\xC4\xDF\xC5\xC5"},
        {u" -/", 0x05, ""},
    };
    for (const auto& [word, flags, form] : cases) {
        EXPECT_EQ(Codec::NormUTFWord(bookText(word), flags), form);
        EXPECT_EQ(normedInPlace(bookText(word), flags, kCharBook), form);
    }
}

TEST(SearchForms, KeepTheOdditiesOfEachReader) {
    EXPECT_EQ(Codec::NormUCS1Word("a b", 0x45), "AB");
    // Read as CP1251 the bytes are д and ё, which become the capitals Д and Е.
    EXPECT_EQ(Codec::NormUCS1Word("\xE4\xB8", 5, true), "\xC4\xC5");
    // The zero high byte of the second character ends the word for this reader, while the in-place
    // form below goes on and keeps the A.
    EXPECT_EQ(Codec::NormUCS2Word(TextRef("\x03\xA8\0a", 4), 5), "PS");
    EXPECT_EQ(normedInPlace(std::string("\x03\xA8\0a", 4), 5, kCharUcs2), "PSA");
    // The literals are split because a hex escape swallows the hex digits after it. Behind the
    // lead 0xFC, this route loses three letters and the in-place one four.
    EXPECT_EQ(Codec::NormUTFWord("\xFC"
                                 "abcde",
                                 13),
              "\xFF"
              "DE");
    EXPECT_EQ(normedInPlace("\xFC"
                            "abcde",
                            13, kCharBook),
              "\xFF"
              "E");
}

TEST(SearchForms, EndAtAStopOrAtTheLimit) {
    EXPECT_EQ(normedInPlace("Müller, Hans"_l1, 5, kCharLatin1, ","), "MULLER");
    // With two stops given, the comma is passed over and the semicolon ends the word.
    EXPECT_EQ(normedInPlace("a,b;c", 5, kCharLatin1, ",;"), "AB");
    // ß becomes SS, but after A and B there is room for one S.
    EXPECT_EQ(normedInPlace("abßde"_l1, 5, kCharLatin1, nullptr, 3), "ABS");
    // The result is twice as long as its source in the same buffer, so writing must not overrun
    // bytes that are still to be read.
    EXPECT_EQ(normedInPlace(std::string(1500, '\xDF'), 5, kCharLatin1, nullptr, 4000),
              std::string(3000, 'S'));

    unsigned char key[] = "R-1 \xC0\xDE\xDF";
    EXPECT_TRUE(Codec::removeExtraChars(key, true));
    EXPECT_EQ(TextRef(key), "R1\xC0\xDE");
}

#ifdef __SANITIZE_ADDRESS__
TEST(SearchForms, NormWordAllocatesNothing) {
    static int allocations = 0;
    std::vector<unsigned char> word(2000, U'ß'_l1);
    // The first word of each configuration makes the table that all later ones use.
    Codec::NormWord(word.data(), 1999, 999, kNormIndexKey, kCharLatin1, false, ",");
    // The first call overwrote the buffer with its result, so the counted call needs the ß bytes
    // again to do the same work.
    std::fill(word.begin(), word.end(), U'ß'_l1);
    ASSERT_TRUE(__sanitizer_install_malloc_and_free_hooks(
        [](const volatile void*, std::size_t) { ++allocations; }, [](const volatile void*) {}));
    Codec::NormWord(word.data(), 1999, 999, kNormIndexKey, kCharLatin1, false, ",");
    EXPECT_EQ(allocations, 0);

    // Copying a vector has to allocate. Without this check, a hook that is never called would pass
    // as zero allocations.
    const std::vector<unsigned char> copy = word;
    EXPECT_GT(allocations, 0) << "the hook counts nothing";
}
#endif

/// The table of single bytes against the rules for each character, in every configuration:
/// each byte alone, after a letter and before one, behind the Latin-1 lead, and random words with
/// characters of two and three bytes, cut-short characters, stops and commas, in cut areas too.
TEST(SearchForms, TheByteTableFoldsAsTheRulesDo) {
    std::mt19937 random(20261229);
    std::vector<std::string> words;
    for (int byte = 0; byte <= 0xFF; ++byte) {
        const char c = static_cast<char>(byte);
        for (std::string word : {std::string{c}, std::string{'a', c, 'b'}, std::string{c, '1'},
                                 std::string{'\xA0', c, 'b'}, std::string{'x', '\xA0', c}}) {
            words.push_back(std::move(word));
        }
    }
    // Half of the random bytes come from this set, so that leads, stops and blanks meet often.
    // 0xA0 stands in it twice to be drawn twice as often.
    constexpr std::string_view kLikely = "aZ9 -,/;\xA0\xA0\xC4\xDF\xE4";
    for (int count = 0; count < 300; ++count) {
        std::string word(random() % 12, '\0');
        for (char& byte : word) {
            byte = random() % 2 ? kLikely[random() % kLikely.size()] : static_cast<char>(random());
        }
        words.push_back(std::move(word));
    }

    char expected[40];
    char actual[40];
    for (int flags = 0; flags <= 0x7F; ++flags) {
        for (const std::string_view stops : {"", ",/", "-;,\xFF"}) {
            for (const bool cp1251 : {false, true}) {
                for (const E_CharType type : {kCharLatin1, kCharBook}) {
                    const WordFolder folder{flags, type, cp1251, stops};
                    for (const std::string& word : words) {
                        // One fold in four gets an area of 0 to 3 bytes, which also cuts through
                        // characters that fold to two letters.
                        const std::size_t room = random() % 4 ? std::size(expected) : random() % 4;
                        const std::size_t size = folder.foldEachCharacter(word, {expected, room});
                        ASSERT_EQ(std::string_view(actual, folder.foldInto(word, {actual, room})),
                                  std::string_view(expected, size))
                            << "flags " << flags << ", type " << type << ", stops '" << stops
                            << "', cp1251 " << cp1251 << ", room " << room << ", word "
                            << testing::PrintToString(word);
                    }
                }
            }
        }
    }
}

TEST(SearchForms, TheIndexFormRecordsUmlauts) {
    // After the dot stand the special letters, each behind its place in the folded word, counted
    // from 0: in STRASSE the ß began at 4. In AEUBER 2-BRUCKEN the two Ü are at 2 and 11; the Æ
    // takes two places but is not recorded. The last form holds a zero byte, so its length is
    // given.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"Muller", "MULLER"},
        {u"Straße", "STRASSE.4ß"_l1},
        {u"Æ,über 2-Brücken", "AEUBER 2-BRUCKEN.2Ü11Ü"_l1},
        {u"ЖЧ",
         {"AE\0.0\xC6"
          "1\xD7",
          8}},
    };
    for (const auto& [word, form] : cases) {
        EXPECT_EQ(Codec::normUTFSearchWord(bookText(word).c_str()), form);
    }
}

TEST(SearchForms, TypedAndStoredWordsAgree) {
    for (int byte = 1; byte <= 0xFF; ++byte) {
        // The byte stands between two umlauts, so one that vanishes or folds to two letters shifts
        // the recorded place of the ü.
        std::string typed = std::string("ö"_l1) + static_cast<char>(byte) + "ü"_l1;
        std::string stored = UtfUtils::ansi2utfOnlyUmlauts(typed);
        EXPECT_EQ(UtfUtils::normUCS1Word(typed), UtfUtils::normUTFWord(stored)) << byte;
        EXPECT_EQ(UtfUtils::normUCS1WordWithUmlautsKeepBlanks(typed),
                  Codec::NormUTFWord(stored, 0x65));
        // These two calls rewrite their arguments, so they must come after the comparisons above.
        Codec::normAnsiSearchWord(typed);
        Codec::normUTFSearchWord(stored);
        EXPECT_EQ(typed, stored) << byte;
    }
}

TEST(Decomposition, GivesBaseAndMarks) {
    using Parts = std::array<long, 3>;
    constexpr long kUntouched = -1;
    const std::pair<long, Parts> cases[] = {
        {U'é', {'e', 0x301, 0}},  {U'Ǖ', {'U', 0x308, 0x304}},
        {U'ł', {'l', 0x337, 0}},  {U'Œ', {0x240, 0, 0}},
        {U'ΐ', {U'ι', 0x385, 0}}, {U'Æ', {U'Æ', 0, 0}},
        {U'ǵ', {U'ǵ', 0, 0}},     {'A', {'A', kUntouched, kUntouched}}};
    for (const auto& [character, expected] : cases) {
        // The -1 tells a mark that was set to 0 from one that was never written: Æ has its marks
        // cleared although it stays whole, A leaves them alone.
        Parts parts{character, kUntouched, kUntouched};
        EXPECT_EQ(Codec::Decompose(&parts[0], &parts[1], &parts[2]), expected[0] != character);
        EXPECT_EQ(parts, expected);
    }
}

TEST(FontKeys, MapBothWays) {
    std::string keys;
    for (char16_t letter : std::u16string_view(u"ΑΩςωϛώϱΆ"))
        keys += Codec::makeGreek(char(letter));
    EXPECT_EQ(keys, "AWVwVwr ");
    // Both ς and ϛ map to V above, so the way back has to choose, and it gives ς (0xC2).
    EXPECT_EQ(Codec::invertMakeGreek('V'), '\xC2');
    EXPECT_EQ(Codec::invertMakeGreek('v'), ' ');

    EXPECT_EQ(Codec::makeRussia(0x14, false), '\xC4');
    EXPECT_EQ(Codec::makeRussia(0x14, true), '\xB2');
    EXPECT_EQ(Codec::makeRussia(0x5E, true), '\xA2');
    // The byte 0xB2 belongs to the layout that the flag selects; looked up without the flag it
    // yields a blank.
    EXPECT_EQ(Codec::invertMakeRussia('\xB2', false), ' ');

    support::TestFactory edition;
    EXPECT_EQ(UtfUtils::ansi2utfRussian("\xD0\xFF\xB8\xB2@"), bookText(u"Ряё²@@"));
    edition.russianText = true;
    EXPECT_EQ(UtfUtils::ansi2utfRussian("\xB2"), bookText(u"Д"));
}

}  // namespace
