/*
 * Splits a query into words and operators and feeds them to the builder in reading order. Each
 * byte goes to a handler; word bytes collect until an operator, a blank, a quote or the end of the
 * text ends the word, which appends its term and adds the filters that belong to it. Handlers that
 * push an operator end the word first, because its term must be in the list before the operator.
 * The state of a '#' chain or a quoted phrase spans several words, and is used up when the chain
 * or phrase ends.
 */
#include "search/query/queryscanner.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "base/encoding/bookcode.h"
#include "base/hooks/editionfeatures.h"
#include "base/util/ascii.h"
#include "config/options/optionssearch.h"
#include "search/query/fieldterms.h"
#include "search/query/specialchar.h"
#include "search/text/splittext.h"

namespace {

using enum S_search_str::opCode;

/// Blanks before these join nothing.
constexpr std::string_view kOperators = "-&+/!|#%)";
// There is no '-', '<' or '>' among these, so a value can hold a hyphen or a range of dates.
constexpr std::string_view kFieldEnds = " &+/!|#%()";

// Of the bytes that follow a closing quote directly, the first kind join its word to the next by
// themselves. The second kind leave the question open, and all others need an AND before them.
constexpr std::string_view kSeparators = " !%&+-/|#()^";
constexpr std::string_view kTransparent = ":\\";

constexpr int kDefaultWordDistance = 10;

bool contains(std::string_view text, char byte) {
    return text.find(byte) != text.npos;
}

int saturated(std::int64_t value) {
    return static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max()));
}

int wordDistanceOf(const COptionsSearch* options) {
    if (!options) options = COptionsSearch::getGlobalOptions();
    return options ? options->getWordDistance() : kDefaultWordDistance;
}

int normFlagsOf(const COptionsSearch* options) {
    int flags = kNormIndexKey;
    if (options && options->isPhoneticSearch()) flags |= kNormKeepUmlauts;
    if (options && options->isCaseSensitiveSearch()) flags |= kNormKeepLower;
    return flags;
}

}  // namespace

QueryScanner::QueryScanner(std::string_view text, const COptionsSearch* options,
                           PostfixBuilder& builder)
    : rest_(text),
      options_(options),
      builder_(builder),
      caseSensitive_(options && options->isCaseSensitiveSearch()) {}

QueryScanner::Findings QueryScanner::scan() {
    while (!rest_.empty() && !findings_.forbiddenWildcard) {
        const char byte = rest_.front();
        rest_.remove_prefix(1);
        // In '"a"b' the b needs an AND from here, while in '"a" b' the blank pushes one itself.
        if (behindQuote_ && !contains(kTransparent, byte)) {
            behindQuote_ = false;
            if (!contains(kSeparators, byte)) builder_.pushOperator(opAnd);
        }
        dispatch(byte);
    }
    addStringToList();
    return findings_;
}

void QueryScanner::dispatch(char byte) {
    switch (byte) {
        case ' ': return onBlank();
        case '!': return onOperator(opAndNot);
        case '%': return onOperator(opChangeRelevance);
        case '|': return onOperator(skip("|") ? opOrSeparate : opOr);
        case '&':
        case '+':
        case '-':
        case '/': return onJoin();
        case '#': return onNear();
        case '(': return onOpenGroup();
        case ')': return onCloseGroup();
        case '"': return onQuote();
        case '.': return onPoint();
        case '*':
        case '?': return onWildcard(byte);
        case ':': return onField();
        case '<': return onCharacterName();
        case '^': return onWeight();
        case '\\': return;
        default: return onWordByte(byte);
    }
}

void QueryScanner::onBlank() {
    skipBlanks();
    // The word stays open, since the operator's handler ends it; '#' must still find it to build
    // its chain, as in "a # b".
    if (atOperatorOrEnd()) return;
    addStringToList();
    // A blank at the start of a query has no left operand to join.
    if (builder_.hasItems()) pushImplicitOperator();
}

void QueryScanner::onOperator(S_search_str::opCode op) {
    addStringToList();
    builder_.pushOperator(op);
    skipBlanks();
}

void QueryScanner::onJoin() {
    addStringToList();
    pushImplicitOperator();
    // In "a & b" the blank behind the sign has to go, or it would push another AND.
    for (const char byte : {' ', '-', '+', '/', '&'})
        skipRun(byte);
}

void QueryScanner::onNear() {
    chainDistance_ = saturated(std::int64_t{wordDistanceOf(options_)} + 1);
    // The chain is put aside, or ending the word would end the chain too.
    std::string chain = chain_.empty() ? word_ : chain_ + ' ' + word_;
    chain_.clear();
    addStringToList();
    if (builder_.hasItems()) builder_.pushOperator({.value = chainDistance_, .op = opNear});
    // For "a#b#c" the chain grows from "a" to "a b"; ending the word c then pushes a filter with
    // the text "a b c".
    chain_ = std::move(chain);
    skipBlanks();
}

void QueryScanner::onOpenGroup() {
    builder_.openGroup();
    skipBlanks();
    chain_.clear();
}

void QueryScanner::onCloseGroup() {
    addStringToList();
    if (!builder_.closeGroup()) findings_.unmatchedParenthesis = true;
}

void QueryScanner::onQuote() {
    const bool added = addStringToList();
    if (!quoted_) {
        if (added) builder_.pushOperator(opAnd);
        quoted_ = rest_;
        return;
    }

    // `rest_` already begins behind the closing quote, which the 1 takes off: if the query ends
    // with the phrase "ab cd", `quoted_` has 6 characters and 5 of them are kept.
    const std::string_view phrase = quoted_->substr(0, quoted_->size() - rest_.size() - 1);
    S_search_str literal{.text = std::string(phrase), .op = opLiteral};
    // A '!' inside the quotes does not negate the phrase.
    if (builder_.isNegating() && findInBookText(phrase, "!") == phrase.npos) {
        builder_.filterNegatedOperand(std::move(literal));
    } else {
        builder_.pushOperator(std::move(literal));
    }
    quoted_.reset();
    behindQuote_ = added;
}

void QueryScanner::onPoint() {
    if (skip("..")) return skipBlanks();
    // A point before a digit or a byte from 0x80 up is dropped, so "3.5" becomes 35. At the end of
    // the text `peek` gives 0, and the point goes on to the edition test.
    if (ascii::isDigit(peek()) || peek() >= 0x80) return;
    if (isMultimediaEdition()) {
        wildcard_ = 0;
    } else {
        onWildcard('*');
    }
}

void QueryScanner::onWildcard(char wildcard) {
    if (word_.empty() && options_ && options_->isExtendeMediaSearch() && isMultimediaEdition()) {
        findings_.forbiddenWildcard = true;
        return;
    }
    wildcard_ = wildcard;
    word_ += wildcard;
}

void QueryScanner::onField() {
    // In "a :NAME=x" the blank has already ended the word and pushed an AND, so none is added
    // here.
    if (addStringToList()) builder_.pushOperator(opAnd);
    const std::string_view specification = rest_.substr(0, rest_.find_first_of(kFieldEnds));
    rest_.remove_prefix(specification.size());
    if (parseField(specification, FieldForm::Query, builder_)) findings_.fieldSearch = true;
}

void QueryScanner::onCharacterName() {
    addStringToList();
    const std::size_t end = rest_.find('>');
    // Without a closing '>' the '<' is skipped, and what follows is read as usual.
    if (end == rest_.npos) return;

    unsigned char lead = 0;
    unsigned char trail = 0;
    if (SpecialChar::nameToUTF(rest_.substr(0, end), lead, trail) != 0) {
        const std::string code{static_cast<char>(lead), static_cast<char>(trail)};
        builder_.add_str(code, code, caseSensitive_ ? S_search_str::kCaseSensitive : 0,
                         opExactTerm);
    }
    rest_.remove_prefix(end + 1);
}

void QueryScanner::onWeight() {
    // The weight is read before the word ends, because the term takes it along; a huge number
    // stops at the largest int.
    for (; ascii::isDigit(peek()); rest_.remove_prefix(1))
        weight_ = saturated(std::int64_t{weight_} * 10 + (peek() - '0'));
    addStringToList();
    skipBlanks();
    // The blanks are gone by now, so "a^5 b" needs its AND from here.
    if (!atOperatorOrEnd()) pushImplicitOperator();
}

void QueryScanner::onWordByte(char byte) {
    // The second byte is taken together with the first; read alone, it could pass for an operator.
    const bool twoBytes = bookcode::isLead(byte);
    if (twoBytes && rest_.empty()) return;
    word_ += byte;
    if (twoBytes) {
        word_ += rest_.front();
        rest_.remove_prefix(1);
    }
    findings_.wordCharacter = true;
}

bool QueryScanner::addStringToList() {
    const bool added = !word_.empty();
    if (added) {
        builder_.append(makeTerm());
        weight_ = 0;
    }
    if (added && caseSensitive_) {
        // Behind a '!' the filter must not wait: it would ask for the word that was just excluded.
        S_search_str filter{.text = word_, .value = S_search_str::kCaseSensitive, .op = opLiteral};
        if (builder_.isNegating()) {
            builder_.append(std::move(filter));
        } else {
            builder_.pushOperator(std::move(filter));
        }
    }
    // The last word of a chain is joined on here; for the words before it, `onNear` has emptied
    // the chain beforehand.
    if (!chain_.empty()) {
        builder_.pushOperator(
            {.text = chain_ + ' ' + word_, .value = chainDistance_, .op = opNearbyText});
        chain_.clear();
    }
    word_.clear();
    wildcard_ = 0;
    return added;
}

S_search_str QueryScanner::makeTerm() const {
    S_search_str term{.key = word_,
                      .text = word_,
                      .wildcardChar = wildcard_,
                      .value = weight_,
                      .op = opExactTerm};
    if (wildcard_ == 0) {
        C_UCS_UTF::normUTFSearchWord(term.key);
        return term;
    }

    SpecialWildcards pattern;
    pattern.setWildcardString(word_, normFlagsOf(options_), kCharBook);
    term.key = pattern.foldedForIndex().getNormalizedPart(0);
    if (!pattern.isPostfixSearchString()) term.op = opPrefixTerm;
    if (pattern.count() == 1) {
        // `wildcard_` is set only together with a character of the word, so the text is not empty
        // here.
        term.text.pop_back();
    } else {
        // Moved last, since the key and the kind of term are read from the pattern first.
        term.wildcards = std::move(pattern);
    }
    return term;
}

void QueryScanner::pushImplicitOperator() {
    builder_.pushOperator(quoted_ ? opPhrase : opAnd);
}

unsigned char QueryScanner::peek() const {
    return rest_.empty() ? 0 : rest_.front();
}

bool QueryScanner::skip(std::string_view expected) {
    if (!rest_.starts_with(expected)) return false;
    rest_.remove_prefix(expected.size());
    return true;
}

void QueryScanner::skipRun(char byte) {
    // A run up to the end of the text gives `npos`, which has to be brought down to the length
    // before the prefix is removed.
    rest_.remove_prefix(std::min(rest_.find_first_not_of(byte), rest_.size()));
}

bool QueryScanner::atOperatorOrEnd() const {
    return rest_.empty() || contains(kOperators, rest_.front());
}
