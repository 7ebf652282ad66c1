/*
 * Turns the beginning of a marked-up entry into one short line. PreviewWriter repeats one step
 * until the input ends or the line reaches its limit: it first skips what should not count, then
 * reads one character and treats it as a code, a command, a blank or text. Characters supplies the
 * input and never splits a two-byte character. PreviewLine takes the output, converts it to the
 * wanted encoding, merges blanks and remembers the last one as the place to cut. The count of
 * characters read, kept by Characters, starts again at each forced line break.
 */
#include "base/encoding/preview.h"

#include <algorithm>
#include <utility>

#include "base/encoding/bookcode.h"
#include "base/hooks/messagefactory.h"
#include "base/util/ascii.h"

namespace {

constexpr int kFirstPhoneticLetter = 0x201;
constexpr int kLastPhoneticLetter = 0x2AF;

/// The books have a swung dash in this place.
constexpr int kSwungDash = 0x20B;

/// A line feed this close to the start of a line is kept.
constexpr int kLongestLineStub = 2;

constexpr std::string_view kPlainStyleCode = "@0";

// Two-byte characters and the empty one at the end match nothing, so a second byte that looks like
// markup is not taken for it.
bool isOneOf(std::string_view character, std::string_view set) {
    return character.size() == 1 && set.find(character.front()) != set.npos;
}

/// Hands out the characters of an entry, each as its one or two bytes, and counts them.
class Characters {
public:
    // Cheap to copy, which skipPronunciation uses to look ahead and give up without a trace.
    explicit Characters(std::string_view text) : rest_(text) {}

    std::string_view rest() const { return rest_; }
    bool atEnd() const { return peek().empty(); }

    /// Empty at the end, which a character that is cut short is too.
    std::string_view peek() const {
        // A lead byte that is the last byte asks for two and gets none. atEnd() is then true
        // although rest() still holds that byte.
        const std::size_t length = !rest_.empty() && bookcode::isLead(rest_.front()) ? 2 : 1;
        return length <= rest_.size() ? rest_.substr(0, length) : std::string_view();
    }

    std::string_view take() {
        const std::string_view character = peek();
        rest_.remove_prefix(character.size());
        // Counts a call at the end of the text too, where nothing is removed.
        ++counted;
        return character;
    }

    bool accept(std::string_view ascii) {
        if (!rest_.starts_with(ascii)) return false;
        rest_.remove_prefix(ascii.size());
        counted += static_cast<int>(ascii.size());
        return true;
    }

    /// False when the text ends first.
    bool skipThrough(std::string_view ascii) {
        // Compares at the start of characters, so the second byte of a pair cannot begin a match.
        // A failed search has used up the text.
        for (; !atEnd(); take()) {
            if (accept(ascii)) return true;
        }
        return false;
    }

    void skipAll() { rest_ = {}; }

    // Characters read since the last forced line break, leaving out what
    // PreviewWriter::skipInvisible removed.
    int counted = 0;

private:
    std::string_view rest_;
};

// The character must not be empty. A negative value means no character, and PreviewLine::append
// drops it.
int valueOf(std::string_view character) {
    return character.size() == 2 ? bookcode::decode(character[0], character[1])
                                 : static_cast<unsigned char>(character[0]);
}

/// The preview as it grows. It merges blanks and remembers where it can be cut.
class PreviewLine {
public:
    explicit PreviewLine(E_ZMDDataTypes type) : type_(type) {}

    const std::string& text() const { return text_; }
    bool hasWords() const { return hasWords_; }

    // A character that the encoding cannot hold adds nothing and must leave the state alone;
    // otherwise the blanks on its two sides would not merge.
    void addCharacter(std::string_view character) {
        const std::size_t before = text_.size();
        append(character);
        if (text_.size() == before) return;
        if (character.size() > 1) settled_ = text_.size();
        hasWords_ = true;
        afterBlank_ = false;
    }

    /// A code is invisible: the blanks on both of its sides are one run.
    void addCode(std::string_view name) {
        append("@");
        append(name);
        // "@0" stays unsettled because closeGap has to reach the punctuation in front of it.
        if (name != "0") settled_ = text_.size();
    }

    // Blanks before the first word and repeated blanks are dropped. The position is noted before
    // the blank is written, so that a cut removes the blank too.
    void addBlank(std::string_view blank = " ") {
        if (!hasWords_ || afterBlank_) return;
        lastBlank_ = text_.size();
        append(blank);
        afterBlank_ = true;
    }

    /// Takes back the blanks and the punctuation that led up to something removed.
    void closeGap() {
        while (text_.size() > settled_ && text_.ends_with(' '))
            text_.pop_back();
        if (!text_.ends_with(kPlainStyleCode)) return;

        std::size_t code = text_.size() - kPlainStyleCode.size();
        // In "abc, @0" the code starts at 5. The blank at 4 and the comma at 3 are erased, which
        // leaves "abc@0", and lastBlank_ moves from 4 to 3 so that it does not point into the
        // code. The lower bound of 1 keeps the first byte.
        while (code > std::max<std::size_t>(settled_, 1) && isOneOf({&text_[code - 1], 1}, ",: ")) {
            text_.erase(--code, 1);
            if (lastBlank_ != text_.npos) lastBlank_ = std::min(lastBlank_, code);
        }
    }

    // Without a blank lastBlank_ is npos, and the text keeps its full length.
    void cutAtLastBlank() { text_.resize(std::min(lastBlank_, text_.size())); }

private:
    void append(std::string_view character) {
        // Book text is copied byte for byte. The other types need the decoded value, and Latin-1
        // drops what lies above 0xFF, except the swung dash.
        if (type_ == kDataBook) {
            text_ += character;
            return;
        }
        const int value = valueOf(character);
        if (value < 0) return;
        if (type_ == kDataUcs2) {
            text_ += {static_cast<char>(value), static_cast<char>(value >> 8)};
        } else if (value <= 0xFF) {
            text_ += static_cast<char>(value);
        } else if (value == kSwungDash) {
            text_ += '~';
        }
    }

    const E_ZMDDataTypes type_;
    std::string text_;
    std::size_t lastBlank_ = std::string::npos;
    /// Up to here nothing is taken back: the second byte of a code may look like punctuation.
    std::size_t settled_ = 0;
    bool hasWords_ = false;
    bool afterBlank_ = false;
};

class PreviewWriter {
public:
    PreviewWriter(std::string_view entry, const PreviewOptions& options)
        : entry_(entry), options_(options), input_(entry), line_(options.type) {}

    std::string run(int maxLength) {
        while (!input_.atEnd()) {
            // Tested before each step, so one step may overshoot the limit before the cut. A line
            // that reaches the limit with its last character is not cut. With a limit of 0 or less
            // the result is empty.
            if (std::ssize(line_.text()) >= maxLength) {
                line_.cutAtLastBlank();
                break;
            }
            step();
        }
        // Going through c_str() ends the result at its first zero byte.
        return line_.text().c_str();
    }

private:
    void step() {
        // Taken before skipping, so that invisible parts can be left out of the count.
        const int counted = input_.counted;
        if (skipInvisible()) {
            input_.counted = counted;
            return;
        }
        const std::string_view character = input_.take();
        if (character == "@") {
            convertCode();
        } else if (character == "\\") {
            convertCommand();
        } else if (isOneOf(character, " \n")) {
            // In "a\nb" one character precedes the line feed, which is kept; in "abc\nd" three do,
            // and it becomes a blank.
            line_.addBlank(counted <= kLongestLineStub ? character : " ");
        } else if (character == ";" && (openBraces_ > 0 || atLinkTarget())) {
            input_.skipThrough("}");
            openBraces_ = 0;
        } else {
            // Inner braces are counted so that the group ends at its own brace; a ';' after that
            // is text again.
            if (openBraces_ > 0) openBraces_ += (character == "{") - (character == "}");
            line_.addCharacter(character);
        }
    }

    /// Skips what does not count towards the length of a line.
    bool skipInvisible() {
        if (!line_.hasWords() && (input_.accept(" ") || input_.accept("\n"))) return true;
        if (input_.accept("@8") || input_.accept("@9")) return true;
        // Without an end mark the table takes the rest of the entry with it.
        if (options_.interpretCommands && input_.accept("\\tab")) {
            input_.skipThrough("\\tcc");
            return true;
        }
        return !options_.keepBrackets && skipPronunciation();
    }

    // Brackets count as a pronunciation when they hold at least one letter from 0x201 to 0x2AF, so
    // "[sic]" stays. The search runs on a copy, and input_ moves on only after a hit.
    bool skipPronunciation() {
        Characters ahead = input_;
        if (!ahead.accept("[")) return false;
        bool phonetic = false;
        while (!ahead.atEnd() && !ahead.accept("]")) {
            const int value = valueOf(ahead.take());
            phonetic |= value >= kFirstPhoneticLetter && value <= kLastPhoneticLetter;
        }
        if (!phonetic) return false;
        input_ = ahead;
        // "abc [ə], d" has written "abc " by now; taking the blank back gives "abc, d" and not
        // "abc , d".
        if (isOneOf(input_.peek(), ",:")) line_.closeGap();
        return true;
    }

    // Called after the ';' was read: a colon and a digit must follow it.
    bool atLinkTarget() const {
        const std::string_view rest = input_.rest();
        return options_.interpretCommands && rest.size() > 1 && rest[0] == ':' &&
               ascii::isDigit(rest[1]);
    }

    void convertCode() {
        const std::string_view name = input_.take();
        // The exchange runs only for "1": the first "@1" sets inEntry_, the second finds it set
        // and ends the preview.
        const bool nextEntry = name == "1" && std::exchange(inEntry_, true);
        if (name.empty() || nextEntry || (options_.stopAtCodes && isOneOf(name, "02347"))) {
            input_.skipAll();
        } else if (name == "C") {
            skipComment();
        } else if (options_.keepCodes || isOneOf(name, "~@;\\")) {
            line_.addCode(name);
        }
    }

    // A comment that has no line feed, or is met without interpretCommands, ends the preview.
    void skipComment() {
        if (options_.interpretCommands && input_.skipThrough("\n")) {
            line_.addBlank();
        } else {
            input_.skipAll();
        }
    }

    void convertCommand() {
        if (input_.atEnd()) return;
        if (input_.accept("\\")) {
            convertLineBreak();
        } else if (!options_.interpretCommands) {
            // The letter after the backslash was only looked at and is read as text in the next
            // step.
            if (!isOneOf(input_.peek(), "et")) line_.addCharacter("\\");
        } else if (input_.accept("S")) {
            // The commands lose their arguments: "\e1{x}y" leaves "y", and "\t" takes two more
            // characters with it.
            openDisplayGroup();
        } else if (input_.accept("e")) {
            input_.take();
            if (input_.accept("{")) input_.skipThrough("}");
        } else if (input_.accept("t")) {
            input_.take();
            input_.take();
        } else {
            line_.addCharacter("\\");
        }
    }

    void convertLineBreak() {
        // A new line starts here, and kLongestLineStub is measured from its start.
        input_.counted = 0;
        if (options_.keepCodes && options_.keepDoubleBackslash) {
            line_.addCharacter("\\");
            line_.addCharacter("\\");
        } else {
            line_.addBlank();
        }
    }

    // "\S" without a brace is logged and dropped, and reading goes on behind it.
    void openDisplayGroup() {
        if (input_.accept("{")) {
            openBraces_ = 1;
        } else if (!input_.atEnd() && messageFactory()) {
            messageFactory()->logError("cleanUTF: syntax error at %s in text=%s...\n",
                                       std::string(input_.rest().substr(0, 10)).c_str(),
                                       std::string(entry_.substr(0, 100)).c_str());
        }
    }

    const std::string_view entry_;
    const PreviewOptions options_;
    Characters input_;
    PreviewLine line_;
    bool inEntry_ = false;  ///< The "@1" that opens the entry has been read.
    int openBraces_ = 0;    ///< Of a "\S{shown;hidden}" group and the commands inside it.
};

}  // namespace

std::string previewText(TextRef entry, int maxLength, const PreviewOptions& options) {
    return PreviewWriter(entry.untilNul(), options).run(maxLength);
}

int cleanUTFData(TextRef entry, int maxLength, std::string& result, bool keepCodes,
                 bool interpretCommands, bool keepBrackets, E_ZMDDataTypes type, bool stopAtCodes,
                 bool keepDoubleBackslash) {
    // The values must stand in the order of PreviewOptions' fields; two swapped flags would still
    // compile.
    result = previewText(
        entry, maxLength,
        {keepCodes, interpretCommands, keepBrackets, type, stopAtCodes, keepDoubleBackslash});
    return static_cast<int>(result.size());
}
