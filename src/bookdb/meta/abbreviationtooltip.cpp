/*
 * Reads a book's list of abbreviations and finds the expansion of a word in a document. Two-byte
 * characters are looked up first, in the word as it stands. Any other word is normalised and
 * compared with the ordinary entries in list order, where the first fit wins. If the word is only
 * a part of an abbreviation, the text next to it must supply another part.
 */
#include "bookdb/meta/abbreviationtooltip.h"

#include <algorithm>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "bookdb/meta/abbreviationtext.h"
#include "bookdb/registry/lexdescription.h"
#include "storage/text/filelinebuffer.h"

namespace {

constexpr std::string_view kSeparator = "::";
constexpr int kListForm =
    kNormKeepUpper | kNormKeepLower | kNormKeepDigits | kNormKeepOtherAscii | kNormKeepUmlauts;

/// How much of the document is searched for the neighbouring word.
constexpr int kLookAhead = 20;
constexpr int kLookBehind = 30;

/// This bit of a text's kind does not count for restricted abbreviations.
constexpr int kIgnoredKindBit = 2;

bool separatesParts(char c) {
    return c == '-' || c == '/' || c == ' ';
}

// "(usw" and "usw)" both become "usw", while "((usw)" becomes "(usw)". The early return keeps a
// word that is a single bracket.
void balanceBrackets(std::string& word) {
    if (word.size() <= 1) return;
    if (word.starts_with('(') && !word.ends_with(')')) word.erase(0, 1);
    if (word.ends_with(')') && !word.starts_with('(')) word.pop_back();
    if (word.starts_with("((")) word.erase(0, 1);
    if (word.ends_with("))")) word.pop_back();
}

/// Without the punctuation and the style codes at its start.
std::string_view withoutLeadIn(std::string_view word) {
    // Punctuation and codes may alternate, so both are taken off in turns: ";@2(x" loses ";", then
    // "@2", then "(" and leaves "x".
    for (;;) {
        word.remove_prefix(std::min(word.find_first_not_of(";,:.([{-"), word.size()));
        if (word.size() < 2 || word[0] != '@' || !ascii::isDigit(word[1])) return word;
        word.remove_prefix(2);
    }
}

/// Takes the restriction to a kind of text off the abbreviation, and tells whether `kind` meets it.
bool takeRestriction(std::string_view& abbreviation, int& kind) {
    if (abbreviation.size() < 2 || abbreviation[0] != '@') return true;
    const char code = abbreviation[1];
    abbreviation.remove_prefix(2);
    // This prefix is dropped without restricting anything.
    if (code == '/') return true;

    // The caller's `kind` is changed, so the bit stays cleared for the entries that follow.
    kind &= ~kIgnoredKindBit;
    // An entry that begins with "@2" fits only kind 4. A code that selects no kind fits every
    // text.
    return kindOfStyleCode(code) < 0 || kindOfStyleCode(code) == kind;
}

}  // namespace

std::unique_ptr<AbbreviationTooltip> AbbreviationTooltip::createTooltip(TextRef shortName) {
    C_FileLineBuffer lines;
    if (!lines.Open(C_LexDescription::getExistingFileName(shortName, "ABK"))) return nullptr;

    auto tooltip = std::make_unique<AbbreviationTooltip>(lines);
    if (tooltip->special_.empty() && tooltip->ordinary_.empty()) return nullptr;
    return tooltip;
}

AbbreviationTooltip::AbbreviationTooltip(C_FileLineBuffer& lines) {
    for (lines.FirstLine(); !lines.End(); lines.NextLine()) {
        const std::string_view line = lines.line();
        // Tested before the next line, which skips everything that starts with ';'.
        if (line == ";REMOVE-BRACKETS") removeBrackets_ = true;
        if (line.starts_with(';') || ascii::isSpace(line.front())) continue;

        const std::size_t separator = line.find(kSeparator);
        // Once an ordinary entry has been read, a line with a lead byte counts as ordinary too, so
        // the special ones must come first.
        const bool isSpecial = ordinary_.empty() && bookcode::isLead(line.front());
        Entry& entry = (isSpecial ? special_ : ordinary_).emplace_back();
        entry.abbreviation = line.substr(0, separator);
        // "usw::und so weiter" is split at the separator. A line without one is all abbreviation
        // and has no expansion, which later gives null, not an empty string.
        if (separator != line.npos) entry.expansion = line.substr(separator + kSeparator.size());
    }
}

std::string AbbreviationTooltip::normAbbreviation(TextRef text, CompareResults request,
                                                  int& kind) const {
    // For the word before a later part the end of the text matters, so line ends must not cut it
    // off. In the other cases only the first line counts.
    const std::string plain = abbreviationText(
        text, {.joinLines = request == kIsLaterPart, .removeBrackets = removeBrackets_}, kind);
    std::string word = C_UCS_UTF::normWord(plain, kListForm, kCharLatin1);
    if (request == kIsFirstPart) word = word.substr(0, word.find(' '));
    // Without a blank, rfind gives npos, and npos + 1 is 0, so nothing is erased.
    if (request == kIsLaterPart) word.erase(0, word.rfind(' ') + 1);
    balanceBrackets(word);
    return word;
}

AbbreviationTooltip::CompareResults AbbreviationTooltip::compareAbbreviation(
    std::string_view abbreviation, std::string_view word, CompareResults request) {
    // With kIsFirstPart the word is the one behind a first part, so it cannot stand at the start
    // of the abbreviation and the search begins at 1.
    const std::size_t found = abbreviation.find(word, request == kIsFirstPart ? 1 : 0);
    if (word.empty() || found == abbreviation.npos) return kNoMatch;
    if (abbreviation == word) return kMatch;

    if (found == 0) {
        // The index is in range: the word stands at the start and is not equal to the
        // abbreviation, so the abbreviation is longer. For "z B", the word "z" is a first part
        // because a blank follows.
        if (abbreviation[word.size()] != ' ' && !separatesParts(word.back())) return kNoMatch;
        if (request == kClassify) return kIsFirstPart;
        return request == kIsLaterPart ? kMatch : kNoMatch;
    }
    // In "z B" the word "B" is found at 2 with a blank before it, so it is a later part. In "zB"
    // it would not match.
    if (!separatesParts(abbreviation[found - 1])) return kNoMatch;
    if (request == kClassify) return kIsLaterPart;
    return request == kIsFirstPart ? kMatch : kNoMatch;
}

const AbbreviationTooltip::Entry* AbbreviationTooltip::findSpecial(std::string_view word) const {
    // Works on the raw word, since normalising drops two-byte characters other than Latin-1 ones.
    const std::string_view character = withoutLeadIn(word).substr(0, 2);
    const auto found = std::ranges::find_if(
        special_, [&](const Entry& entry) { return entry.abbreviation.substr(0, 2) == character; });
    return found == special_.end() ? nullptr : &*found;
}

const char* AbbreviationTooltip::expandAbbreviation(TextRef word, int kind,
                                                    AbbreviationTooltipCallback* document,
                                                    int start, int end) const {
    // A special entry without an expansion also ends the search, with null.
    if (const Entry* special = findSpecial(word)) return special->expansionOrNull();
    // Style codes at the start of the word replace the caller's `kind`, which the restrictions
    // below are then checked against.
    const std::string normalised = normAbbreviation(word, kClassify, kind);
    if (normalised.empty()) return nullptr;

    const auto neighbourFits = [&](std::string_view abbreviation, CompareResults part) {
        if (!document) return false;
        // A first part needs the text behind the word, a later part the text before it. With a
        // start of 12, the positions 0 to 12 are read.
        const std::string text =
            part == kIsFirstPart
                ? document->getDocumentData(end, end + kLookAhead)
                : document->getDocumentData(std::max(start - kLookBehind, 0), start);
        // A copy, so that style codes in the neighbouring text do not change the kind of the word
        // itself.
        int neighbourKind = kind;
        return compareAbbreviation(abbreviation, normAbbreviation(text, part, neighbourKind),
                                   part) == kMatch;
    };
    for (const Entry& entry : ordinary_) {
        std::string_view abbreviation = entry.abbreviation;
        if (!takeRestriction(abbreviation, kind)) continue;
        const CompareResults part = compareAbbreviation(abbreviation, normalised, kClassify);
        // Without a document only whole matches count. For "z B" and the word "z", a following "B"
        // makes the entry fit.
        if (part == kMatch || (part != kNoMatch && neighbourFits(abbreviation, part)))
            return entry.expansionOrNull();
    }
    return nullptr;
}
