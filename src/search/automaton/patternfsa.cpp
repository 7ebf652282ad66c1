/*
 * Turns a fixed table of sound-alike spellings into an automaton whose word index leads back to
 * the table. buildIfNecessary hands the rows to the inherited builder, with read_string as their
 * source; alternativesOf then takes the index of a pattern and reads the second column of that
 * row. A lookup finds nothing until the automaton has been built.
 */
#include "search/automaton/patternfsa.h"

#include <iterator>

#include "base/util/latin1.h"

namespace {

/// In ascending byte order of the patterns, so that a pattern's index in the automaton is its row.
// clang-format off
constexpr struct {
    // A row out of byte order would shift the indexes against the rows, and lookups would return
    // the alternatives of another pattern. The umlauts come last because their Latin-1 bytes lie
    // above 'Z'.
    std::string_view pattern;
    // A row works in one direction only: "SAN" and "SON" need a row each to replace one another,
    // while "OW" gives "OF" and no row leads back.
    std::string_view alternatives;
} equiv_pattern_table[] = {
    {"A", "AH"}, {"AE", "E"}, {"AH", "A"}, {"AI", "E|E[IY]|AY"}, {"AINE", "EN"}, {"AIRE", "ER"},
    {"AISE", "ES"}, {"AISSE", "ES"}, {"AIX", "EX"}, {"AU", "OU"}, {"AY", "E[IY]|AI|E"},
    {"B", "P"},
    {"C", "[GKQZ]|TS|[DT]J|[DT]SCH|QU|SCH"}, {"CC", "[DT]SCH"}, {"CCH", "K"}, {"CH", "DJ|K|KH"},
    {"CHNUNG", "CHUNG"}, {"CHS", "X"}, {"CHUNG", "CHNUNG"}, {"CI", "C|[DT]J|[DT]SCH|SCH"},
    {"CIE", "SIE|SI"}, {"CK", "K"}, {"CQ", "K"}, {"CQU", "K"}, {"CQUE", "K"}, {"CQUES", "K"},
    {"CS", "SS"}, {"CZ", "Z"},
    {"D", "T|DH"}, {"DH", "D"}, {"DJ", "C|C[HI]|[DT]SCH|J"}, {"DS", "Z"},
    {"DSCH", "C|CC|CI|[DT]J|J"},
    {"E", "A[EI]|EA|Ä|EH"_l1}, {"EA", "E"}, {"EE", "I|IE"}, {"EH", "E"}, {"EI", "IJ|[AE]Y|AI"},
    {"EN", "AINE"}, {"ER", "AIRE"}, {"ES", "AISE|AISSE"}, {"EU", "OI|OUI|[OU]Y"}, {"EUI", "Ö"_l1},
    {"EUIL", "Ö"_l1}, {"EUILLE", "Ö"_l1}, {"EUILLES", "Ö"_l1}, {"EUX", "Ö"_l1}, {"EX", "AIX"},
    {"EY", "EI|A[YI]"},
    {"F", "[VW]|P[FH]"}, {"FF", "W"},
    {"G", "[CKQZ]|G[HU]"}, {"GE", "GUE"}, {"GH", "G"}, {"GI", "GUI"}, {"GN", "NJ|N"},
    {"GNON", "NION"}, {"GU", "G"}, {"GUE", "GE"}, {"GUI", "GI"},
    {"H", ""},
    {"I", "EE|[ÜY]|UI|I[EH]"_l1}, {"IC", "ITSCH"}, {"IE", "I|EE"}, {"IH", "I"}, {"IJ", "EI"},
    {"ITSCH", "IC"},
    {"J", "Y|DJ|DSCH"},
    {"K", "[CGQZ]|CCH|C[HKQ]|CQU|CQUE|CQUES|KH"}, {"KEIT", "KEITS"}, {"KEITS", "KEIT"},
    {"KH", "K|CH"}, {"KN", "N"}, {"KS", "X"}, {"KV", "Q"},
    {"LER", "LIER|LERS"}, {"LERS", "LER"}, {"LIER", "LER"},
    {"M", "N"}, {"MAC", "MC"}, {"MC", "MAC"},
    {"N", "M|[GKP]N"}, {"NCE", "NZ"}, {"NION", "GNON"}, {"NJ", "GN"}, {"NZ", "NCE"},
    {"O", "OE|OH"}, {"OE", "O"}, {"OH", "O"}, {"OI", "EU"}, {"OO", "U"}, {"OR", "OUR"},
    {"OU", "AU|U"}, {"OUI", "EU|WI"}, {"OUR", "OR"}, {"OW", "OF|OFF"}, {"OY", "EU"},
    {"P", "B"}, {"PF", "F"}, {"PH", "F"}, {"PN", "N"}, {"PS", "S"},
    {"Q", "[CGKZ]|KV|QU"}, {"QU", "[QC]"},
    {"R", "WR"}, {"RUA", "RWA"}, {"RWA", "RUA"},
    {"S", "ZS|PS|[XZß]|SCH"_l1}, {"SAN", "SON"}, {"SC", "Z"}, {"SCH", "SH|S"}, {"SH", "SCH|S"},
    {"SIE", "CIE|CI"}, {"SON", "SAN"}, {"SS", "ß|CS"_l1},
    {"T", "D|TH"}, {"TER", "TLER"}, {"TH", "T"}, {"TI", "ZI"}, {"TJ", "C|C[CI]"}, {"TLER", "TER"},
    {"TS", "[CZ]"}, {"TSCH", "C|C[CI]|[DT]J"}, {"TZ", "Z"},
    {"U", "OU|UE|OO"}, {"UCI", "USI"}, {"UE", "U"}, {"UI", "I"}, {"UNG", "UNGS"}, {"UNGS", "UNG"},
    {"USI", "UCI"}, {"UY", "EU"},
    {"V", "[FW]"},
    {"W", "V"}, {"WI", "OUI"}, {"WR", "R"},
    {"X", "CHS|KS|[SZ]"},
    {"Y", "[IÜJ]"_l1},
    {"Z", "[CGKQSX]|CZ|DS|SC|T[SZ]"}, {"ZET", "ZYT"}, {"ZI", "TI"}, {"ZS", "S"}, {"ZYT", "ZET"},
    {"Ä"_l1, "E"},
    {"Ö"_l1, "EUI|EUIL|EUILLE|EUILLES|EUX|ÖH"_l1}, {"ÖH"_l1, "Ö"_l1},
    {"Ü"_l1, "[YI]|ÜH"_l1}, {"ÜH"_l1, "Ü"_l1},
    {"ß"_l1, "S|SS"},
};
// clang-format on

constexpr std::size_t kPatternCount = std::size(equiv_pattern_table);
constexpr std::size_t kWordsPerPattern = 10;

}  // namespace

void pattern_fsa::buildIfNecessary() {
    if (!array_.empty()) return;
    // A build that left the array empty is tried again at the next call, and has to read from the
    // first row again.
    nextRow_ = 0;
    make_automat(kPatternCount * kWordsPerPattern);
    make_weights(startState());
}

std::string_view pattern_fsa::alternativesOf(std::string_view pattern) const {
    // Counts from 1, with 0 for a pattern that is not in the automaton: "AE", the second row, has
    // index 2 and yields "E" from element 1. The view returned points into the table's literals,
    // so it outlives the call.
    const std::size_t index = word_to_index(pattern);
    return index == 0 ? std::string_view() : equiv_pattern_table[index - 1].alternatives;
}

int pattern_fsa::read_string(std::string& word) {
    // 0 ends the list. No pattern in the table is empty, so a length cannot be taken for the end.
    if (nextRow_ == kPatternCount) return 0;
    word = equiv_pattern_table[nextRow_++].pattern;
    return static_cast<int>(word.size());
}
