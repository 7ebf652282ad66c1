/*
 * Expands the variables and translations in a style sheet's lines. The overloads of `processLine`
 * end in the one for text, which runs passes of `processVariables` and `processTranslations` and
 * may then remove what could not be resolved. These three steps share `rewrite`, which scans for
 * prefixes and asks a callback for the replacement. A replacement is not scanned in the `rewrite`
 * call that inserts it, so references inside it wait for a later step or pass.
 */
#include "markup/sheet/preprocessor.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "markup/sheet/sheetline.h"
#include "markup/sheet/translationtable.h"
#include "markup/variablelist.h"

namespace {

constexpr char kVariablePrefix = '$';
// Like "$", but the value is meant to stay as it is: it brings on no further pass.
constexpr char kRawVariablePrefix = '^';
constexpr char kTestPrefix = '?';
constexpr char kTranslationPrefix = '@';
constexpr std::string_view kNameEnd = " \t\n()";

using Replacement = std::optional<std::string_view>;

// The `take` functions read from the front of `rest`, and move it behind what they have read.

std::string_view take(std::string_view& rest, std::size_t count) {
    // A count of `npos`, from a search without a match, takes everything that is left.
    const std::string_view taken = rest.substr(0, count);
    rest.remove_prefix(taken.size());
    return taken;
}

/// In brackets, or else up to the end of the word.
std::string_view takeName(std::string_view& rest) {
    // An unclosed bracket makes the rest of the text the name.
    if (!rest.starts_with('(')) return take(rest, rest.find_first_of(kNameEnd));
    take(rest, 1);
    const std::string_view name = take(rest, rest.find(')'));
    take(rest, 1);
    return name;
}

std::string_view takeNextWord(std::string_view& rest) {
    const std::size_t start = rest.find_first_not_of(kNameEnd);
    if (start == std::string_view::npos) return {};
    rest.remove_prefix(start);
    return takeName(rest);
}

std::string_view takeKey(std::string_view& rest) {
    // A key in brackets right behind the table name may hold blanks: `@TAB(two words)` looks up
    // "two words" in TAB.
    return rest.starts_with('(') ? takeName(rest) : takeNextWord(rest);
}

/// Offers the text behind each prefix to `resolve`, which takes the reference from it and answers
/// its replacement, or nothing to leave it standing. Each kind of prefix is looked for only behind
/// the last of the kind before it.
template <typename Resolve>
void rewrite(std::string& text, std::initializer_list<char> prefixes, Resolve resolve) {
    std::string result;
    std::string_view rest = text;
    for (const char prefix : prefixes) {
        for (std::size_t at; (at = rest.find(prefix)) != std::string_view::npos;) {
            result += take(rest, at);
            take(rest, 1);

            // A copy, which becomes `rest` on success alone. Otherwise just the prefix is passed
            // over, and the text behind it is searched again.
            std::string_view behind = rest;
            if (const Replacement replacement = resolve(prefix, behind, result.size())) {
                result += *replacement;
                rest = behind;
            } else {
                result += prefix;
            }
        }
    }
    // `rest` still points into `text`, which therefore must not change before this line.
    text = result.append(rest);
}

}  // namespace

int PreProcessor::processLine(std::string_view input, std::string& output,
                              Substitution substitution, bool cleanUp) const {
    if (input.empty()) return kNoInput;

    std::string text(input);
    bool endsRaw = false;
    bool again = true;
    // Values may hold references themselves, so passes go on while something was replaced. The two
    // limits stop variables that refer to each other in a circle.
    for (int pass = 0; again && pass < kMaxPasses && text.size() <= kMaxLength; ++pass) {
        again = substitution != Substitution::Translations && processVariables(text, endsRaw);
        if (substitution != Substitution::Variables && !endsRaw) again |= processTranslations(text);
    }
    // Clean-up would destroy a raw value. If `^A` has the value "$X", the line ends as "$X": no
    // new pass, no translation, no removal. A "^" still at the front is cleaned up nevertheless.
    if (cleanUp && (!endsRaw || text.starts_with(kRawVariablePrefix))) removeUnknownPPCmds(text);

    output = std::move(text);
    return static_cast<int>(output.size());
}

int PreProcessor::processLine(std::istream& input, std::string& output, Substitution substitution,
                              bool cleanUp) const {
    std::string line;
    return readSheetLine(input, line) ? processLine(line, output, substitution, cleanUp) : kNoInput;
}

void PreProcessor::processStream(std::istream& input, std::ostream& output,
                                 Substitution substitution, bool cleanUp) const {
    for (std::string line; processLine(input, line, substitution, cleanUp) != kNoInput;) {
        output << line;
    }
}

bool PreProcessor::processVariables(std::string& text, bool& endsRaw) const {
    if (!variables_) return false;

    bool again = false;
    const auto resolve = [&](char prefix, std::string_view& rest, std::size_t done) -> Replacement {
        endsRaw = prefix == kRawVariablePrefix;
        const std::string_view name = takeName(rest);
        // Once the result is too long, further references stay as they are, which bounds the
        // growth within a pass.
        if (name.empty() || done > kMaxLength) return std::nullopt;

        const Variable* variable = variables_->getVariable(name);
        // Tells whether the variable exists, whatever its value, so this test cannot fail to
        // resolve.
        if (prefix == kTestPrefix) return variable ? "1" : "0";
        if (!variable) return std::nullopt;
        // The last variable replaced decides about another pass; a raw one, found after those with
        // "$", calls it off.
        again = !endsRaw;
        return variable->value();
    };
    rewrite(text, {kVariablePrefix, kRawVariablePrefix, kTestPrefix}, resolve);
    return again;
}

bool PreProcessor::processTranslations(std::string& text) const {
    if (!tables_) return false;

    bool translated = false;
    const auto resolve = [&](char, std::string_view& rest, std::size_t done) -> Replacement {
        const std::string_view name = takeNextWord(rest);
        const std::string_view key = takeKey(rest);
        if (key.empty() || done > kMaxLength) return std::nullopt;

        const StringTranslationTable* table = tables_->findTable(name);
        const std::string* translation = table ? table->getTranslation(key) : nullptr;
        // A missing table and a missing key are treated alike: the reference stays for
        // `removeUnknownPPCmds`.
        if (!translation) return std::nullopt;
        translated = true;
        return *translation;
    };
    rewrite(text, {kTranslationPrefix}, resolve);
    return translated;
}

void PreProcessor::removeUnknownPPCmds(std::string& text) {
    rewrite(text, {kVariablePrefix, kRawVariablePrefix}, [](char, std::string_view& rest, auto) {
        // An unknown variable vanishes, but a prefix without a name is plain text: "$ 5" stays.
        return takeName(rest).empty() ? Replacement() : Replacement("");
    });
    rewrite(text, {kTranslationPrefix}, [](char, std::string_view& rest, auto) {
        // An untranslated reference falls back to its key, so `@TAB key` leaves "key". The
        // condition has to read the table name first, as `takeKey` goes on from there.
        return takeNextWord(rest).empty() ? Replacement() : Replacement(takeKey(rest));
    });
}
