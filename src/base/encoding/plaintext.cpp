// Marked-up texts and titles as plain text.

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/hooks/utilsfactory.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"

namespace {

constexpr std::string_view kCyrillicPlaceholder = "Eintrag";
constexpr std::string_view kEscapedCharacters = "\\@{}~;";

// Each of these starts the part of a title that removeTitleContext cuts off.
constexpr std::string_view kContextMarkers[] = {
    "\\F{_ADD}", "\\F{_UE}", "\\F{_EW}", "\\F{_STYLE", "$$$$", "::::",
};

constexpr std::string_view kHalfBlankCode = "\xD2\xE3";
constexpr std::string_view kCopyrightCode = "\xA0\xA9";
constexpr std::string_view kRegisteredCode = "\xA0\xAE";

constexpr unsigned kTitleFlags = kTextKeepPunctuation | kTextDropBars | kTextCyrillicToPlaceholder;

// Combining marks that kept notation may retain. Those outside these ranges fall through to the
// last branch of convertCharacter: shown text copies them, plain text drops them.
bool isCommonMark(long c) {
    return (c >= 0x300 && c <= 0x315) || c == 0x31A || c == 0x31B || (c >= 0x334 && c <= 0x338) ||
           (c >= 0x33D && c <= 0x344);
}

/// One pass over a text. Whatever is cut short by the end of the text is dropped.
class PlainTextWriter {
public:
    /// Plain text gives Latin-1 unless the flags keep the notation. Text to show stays in the
    /// books' encoding without escapes, and a character that Latin-1 lacks keeps its code wherever
    /// plain text would give its base letter, spell it out or drop it for that lack alone.
    enum class Output { Plain, Shown };

    // Holds a view of the text, which must outlive the writer.
    PlainTextWriter(std::string_view text, unsigned flags, Output output = Output::Plain)
        : rest_(text), flags_(flags), shown_(output == Output::Shown) {}

    // Callable on a temporary or moved writer, because it uses up the input and moves the result
    // out.
    std::string run() && {
        result_.reserve(rest_.size());
        while (!rest_.empty()) {
            const unsigned char byte = rest_.front();
            // Comes before the test for lead bytes, so with kTextKeepHighBytes a pair is copied
            // byte by byte and not decoded.
            if (ascii::isAlnum(byte) || (byte >= 0x80 && has(kTextKeepHighBytes))) {
                result_ += take(1);
            } else if (bookcode::isLead(byte)) {
                convertPair(take(2));
            } else {
                convertSign(take(1).front());
            }
        }
        return std::move(result_);
    }

private:
    // True when all the given flags are set, so a combination asks for each of them.
    bool has(unsigned flags) const { return (flags_ & flags) == flags; }
    bool keepsCodes() const { return shown_ || has(kTextKeepNotation); }

    // Gives what is left when fewer than `count` bytes remain, so callers may ask for too much.
    std::string_view take(std::size_t count) {
        const std::string_view taken = rest_.substr(0, count);
        rest_.remove_prefix(taken.size());
        return taken;
    }

    bool accept(std::string_view expected) {
        if (!rest_.starts_with(expected)) return false;
        rest_.remove_prefix(expected.size());
        return true;
    }

    // When `last` is missing, find gives npos, the first take removes the whole rest and the
    // second finds nothing.
    void skipThrough(char last) {
        take(rest_.find(last));
        take(1);
    }

    void convertSign(char sign) {
        switch (sign) {
            case '}': closeGroup(); return;
            case '@': convertCode(); return;
            case '\\': convertCommand(); return;
            case '|':
                if (!has(kTextDropBars)) result_ += sign;
                return;
            case '+':
            case '-':
            case '/': result_ += has(kTextJoinersToBlanks) ? ' ' : sign; return;
            case ' ':
            case '~':
            case '\r':
            case '\n': result_ += ' '; return;
            default: break;
        }
        // Ends the shown part: "\S{shown;hidden}" writes "shown". The closing brace is consumed
        // here and does not reach closeGroup, so the depth is lowered here. It cannot fall below
        // 0, since inDisplayGroup_ is set only while a group is open.
        if (sign == ';' && inDisplayGroup_) {
            skipThrough('}');
            --depth_;
            inDisplayGroup_ = false;
        } else if (sign == '$' || has(kTextKeepPunctuation)) {
            result_ += sign;
        }
    }

    void closeGroup() {
        if (depth_ == 0) {
            result_ += '}';
        } else if (--depth_ == 0) {
            inDisplayGroup_ = false;
        }
    }

    // A code that matches no case below vanishes together with its '@'. At the end of the text
    // `code` is empty; the search then succeeds, and appending it changes nothing.
    void convertCode() {
        const std::string_view code = take(1);
        if (code == "C") {
            // A comment runs through its line feed, or to the end of the text when there is none.
            skipThrough('\n');
        } else if (code == "@" && has(kTextKeepNotation) && !shown_) {
            result_ += "@@";
        } else if (kEscapedCharacters.find(code) != code.npos) {
            result_ += code;
        }
    }

    // Longer names must be tried first: "e" would also match the start of "eb{", and the text in
    // the braces would then be written. The forms with a brace drop their whole argument, those
    // without it drop one character: "\sub{12}x" and "\sub2x" both give "x".
    void convertCommand() {
        if (accept("eb{") || accept("sub{") || accept("sup{") || accept("w{")) {
            skipThrough('}');
        } else if (accept("eb") || accept("e") || accept("sub") || accept("sup")) {
            take(1);
        } else if (accept("F{")) {
            // Looked at without being consumed, since skipThrough removes the name in any case.
            // "\F{_UE}x\F{UE_}" gives "(x)".
            if (rest_.starts_with("_UE}") || rest_.starts_with("_EW}")) result_ += '(';
            if (rest_.starts_with("UE_}") || rest_.starts_with("EW_}")) result_ += ')';
            skipThrough('}');
        } else if (accept("u{")) {
            ++depth_;
        } else if (accept("S{")) {
            ++depth_;
            inDisplayGroup_ = true;
        } else if (take(1) == "\\") {
            result_ += ' ';
        }
    }

    void convertPair(std::string_view pair) {
        if (pair.size() < 2) return;
        const unsigned char lead = pair[0];
        const unsigned char trail = pair[1];
        // The second byte is the Latin-1 character itself, so plain text needs no decoding.
        if (lead == bookcode::kLatin1Lead) {
            if (trail != U'·'_l1 || !has(kTextDropMiddleDot)) write(pair, pair.substr(1));
            return;
        }

        long character = bookcode::decode(lead, trail);
        long mark = 0;
        const bool composed = C_UCS_UTF::Decompose(&character, &mark, &mark);
        // Shown text copies the pair as it is. Plain text takes what Decompose left in `character`
        // if that fits one byte; a larger value goes on to the tests below.
        if (composed && shown_) {
            result_ += pair;
        } else if (composed && character <= 0xFF) {
            result_ += static_cast<char>(character);
        } else if (bookcode::isCyrillic(character) &&
                   (has(kTextCyrillicToPlaceholder) || has(kTextCyrillicToBlanks))) {
            replaceCyrillic();
        } else if (character > 0) {
            convertCharacter(character, pair);
        }
    }

    // Without support for Russian text the letter is dropped. The placeholder wins over the blank:
    // it replaces all that was written so far, and emptying rest_ ends the loop in run().
    void replaceCyrillic() {
        if (!utilsFactory() || !utilsFactory()->supportRussianText()) return;
        if (has(kTextCyrillicToPlaceholder)) {
            result_ = kCyrillicPlaceholder;
            rest_ = {};
        } else {
            result_ += ' ';
        }
    }

    // Tries base letters first; the cases after that are for characters that have none.
    void convertCharacter(long character, std::string_view pair) {
        unsigned char second = 0;
        if (const int first =
                C_UCS_UTF::GetNormChar(character, kNormKeepUpper | kNormKeepLower, second)) {
            // Read as a string that ends at its first NUL, so a `second` of 0 leaves one letter: Æ
            // gives "AE", À gives "A".
            const char letters[] = {static_cast<char>(first), static_cast<char>(second), '\0'};
            write(pair, letters);
        } else if (character == bookcode::kPrivateDash || character == bookcode::kEnDash) {
            if (has(kTextKeepDashes)) write(pair, "-");
        } else if (character == bookcode::kHalfBlank) {
            if (has(kTextKeepDashes)) result_ += ' ';
        } else if (isCommonMark(character)) {
            // Needs both flags as well as kept codes, because a mark has no plain form to fall
            // back on.
            if (keepsCodes() && has(kTextKeepDashes | kTextKeepMarks)) result_ += pair;
        } else if (shown_) {
            result_ += pair;
        }
    }

    void write(std::string_view inNotation, std::string_view plain) {
        result_ += keepsCodes() ? inNotation : plain;
    }

    std::string_view rest_;
    const unsigned flags_;
    const bool shown_;
    std::string result_;
    int depth_ = 0;                ///< Of open "\u{" and "\S{" groups.
    bool inDisplayGroup_ = false;  ///< In "\S{shown;hidden}".
};

/// Whether the two bytes at `at`, which is not the start, stand between words. A half blank between
/// digits only groups them.
bool separatesWords(std::string_view title, std::size_t at) {
    // `at` must be at least 1, because the byte before it is read. A half blank in "10 000"
    // therefore does not count as a separator, while one between two words does. A single byte
    // left at the end equals none of the codes.
    const std::string_view pair = title.substr(at, 2);
    if (pair != kHalfBlankCode) return pair == kCopyrightCode || pair == kRegisteredCode;
    return !(ascii::isDigit(title[at - 1]) && at + 2 < title.size() &&
             ascii::isDigit(title[at + 2]));
}

}  // namespace

std::string UtfUtils::normalizeUTFText(TextRef text, unsigned flags) {
    return PlainTextWriter(text.untilNul(), flags).run();
}

std::string UtfUtils::shownUTFText(TextRef text, unsigned flags) {
    return PlainTextWriter(text.untilNul(), flags, PlainTextWriter::Output::Shown).run();
}

// Without flags, punctuation goes but '$' and the joiners stay: "re-do, $5" gives "re-do $5".
std::string UtfUtils::normalizeUTFText_OnlySearchable(TextRef text) {
    return normalizeUTFText(text, 0);
}

std::string UtfUtils::normalizeUTFText_windowtitle(TextRef text) {
    return normalizeUTFText(text, kTitleFlags);
}

std::string UtfUtils::normalizeUTFText_keeputfnotation(TextRef text) {
    return normalizeUTFText(text, kTextKeepNotation | kTextKeepPunctuation);
}

// The context must go first, since the conversion would consume the markers that show where it
// starts.
std::string UtfUtils::normalizeUTFText_prepareforjavaviewer(TextRef title) {
    return normalizeUTFText(removeTitleContext(title), kTitleFlags | kTextKeepDashes);
}

// Separators become blanks before the conversion, which drops half blanks here and would join the
// words around them. Two blanks replace two bytes, so the length and the later positions do not
// change.
std::string UtfUtils::normalizeUTFTitle_OnlySearchable(TextRef title) {
    std::string text = removeTitleContext(title);
    for (std::size_t at = 1; at < text.size(); ++at) {
        if (separatesWords(text, at)) text.replace(at, 2, "  ");
    }
    return normalizeUTFText(text, kTextJoinersToBlanks | kTextDropBars);
}

// Each search runs in what the earlier ones left, so the text ends at the first marker in it,
// whatever their order in the list.
std::string UtfUtils::removeTitleContext(TextRef title) {
    std::string_view text = title.untilNul();
    for (std::string_view marker : kContextMarkers)
        text = text.substr(0, text.find(marker));
    return std::string(ascii::trimmedRight(text));
}

// Keeps the second byte of Latin-1 pairs and drops other pairs, codes with a digit, and a final
// byte that lacks its partner. "@2a@@b@x" gives "a@b@x".
std::string UtfUtils::utftitle2ansi(TextRef title) {
    const std::string_view text = title.untilNul();
    std::string result;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const unsigned char byte = text[at];
        if (byte < 0x80 && byte != '@') {
            result += text[at];
            continue;
        }
        if (++at == text.size()) break;

        const char next = text[at];
        if (byte != '@') {
            if (byte == bookcode::kLatin1Lead) result += next;
        } else if (next == '@' || next == '\\' || next == '~') {
            result += next;
        } else if (!ascii::isDigit(next)) {
            // This '@' starts no code. Stepping back lets the loop read the next byte afresh, as
            // it may itself start a pair.
            result += '@';
            --at;
        }
    }
    return result;
}
