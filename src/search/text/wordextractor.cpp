/*
 * Reads an entry's markup with one cursor that moves only forward, each call going on where the
 * last one stopped. The byte at the cursor chooses a reader for a two-byte character, a tag, a
 * command or a link target, which moves the cursor and tells whether a word ends there. What a
 * command hides is measured in one step, while an argument that is shown is left to be read as
 * words. Being inside a link is remembered between calls, since its target comes only after its
 * words.
 */
#include "search/text/wordextractor.h"

#include <algorithm>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "search/text/splittext.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr int kNoBreakSpace = 0xA0;

bool isOneOf(char c, std::string_view set) {
    return set.find(c) != npos;
}

// The title ends at the first '@' that one of these digits follows, and without one it is the
// whole text.
std::string_view titleOf(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); i += bookcode::isLead(text[i]) ? 2 : 1) {
        if (text[i] == '@' && isOneOf(text[i + 1], "02356789")) return text.substr(0, i);
    }
    return text;
}

/// The characters that a table command takes as its argument; null for an unknown command.
const char* tableArgument(std::string_view name) {
    constexpr struct {
        std::string_view names;
        const char* argument;
    } kCommands[] = {
        {"cc cd ld er ed au", ""},
        {"cg cn cs lf lh ln ls", "0123456789"},
        {"cl cm cr lt lm lb fl fu", "0123456789,-"},
        {"ex", "0123456789 "},
    };
    // The names are searched as one string, so a space in `name` could match across two of them.
    if (name.size() != 2 || name.find(' ') != npos) return nullptr;
    for (const auto& [names, argument] : kCommands) {
        if (names.find(name) != npos) return argument;
    }
    return nullptr;
}

// "\tcl10,5x" gives 8, the offset of 'x'. An unknown name gives 1, so that only the backslash is
// skipped and the rest is read as text.
std::size_t tableCommandLength(std::string_view command) {
    constexpr std::string_view kStart = "\\tab{";
    constexpr std::size_t kNameEnd = 4;
    if (command.starts_with(kStart)) return kStart.size();
    const char* argument = tableArgument(command.substr(2, 2));
    return argument ? command.find_first_not_of(argument, kNameEnd) : 1;
}

/// `command` starts at the backslash. The length may reach beyond its end.
std::size_t commandLength(std::string_view command, bool& bracesLeft) {
    const auto at = [command](std::size_t i) { return i < command.size() ? command[i] : '\0'; };
    // Skips the argument with its braces. When no '}' follows, none will follow later commands
    // either, so the search is not repeated and `unclosed` is the length.
    const auto withArgument = [&](std::size_t unclosed) {
        const std::size_t close = bracesLeft ? findInBookText(command, "}") : npos;
        bracesLeft = close != npos;
        return bracesLeft ? close + 1 : unclosed;
    };

    // Must come before the switch, whose 's' would leave the raised or lowered text to be read as
    // a word. "\sup{2}" is skipped whole, 7 bytes.
    if (command.starts_with("\\sup") || command.starts_with("\\sub")) {
        if (at(4) == '{') return withArgument(4);
        return bookcode::isLead(at(4)) ? 6 : 5;
    }
    switch (at(1)) {
        case 's':
        case 'S':
        case 'u':
        // Only the opening is skipped: the argument holds words of the entry, and its '}' is
        // passed over later.
        case 'U': return at(2) == '{' ? 3 : 2;
        case 'e':
            if (!isOneOf(at(2), "bkye")) return 1;
            return at(3) == '{' ? withArgument(3) : 3;
        case 'F': return at(2) == '{' ? withArgument(1) : 1;
        case 'w': return at(2) == '{' ? withArgument(2) : 1;
        case 't': return tableCommandLength(command);
        default: return 1;
    }
}

}  // namespace

WordExtractor::WordExtractor(TextRef text, bool titleOnly)
    : text_(titleOnly ? titleOf(text.untilNul()) : text.untilNul()) {}

bool WordExtractor::isLinkInfo(std::string_view text) {
    return text.starts_with(";:") || text.starts_with(";.") || text.starts_with(";WEX:") ||
           text.starts_with(";RZ:");
}

// Does not move the cursor, but does change what is remembered about links and braces. The result
// lies at least one byte on, so reading cannot stall on a damaged command.
std::size_t WordExtractor::SkipCommand(std::size_t position) {
    const std::string_view command = text_.substr(position);
    if (command.starts_with("\\S{")) inLink_ = true;
    return position + std::min(commandLength(command, bracesLeft_), command.size());
}

// Separators before the first letter are passed over, so 0 means the end of the text. A link
// target does not end the word: "\S{House;:12}s" gives "Houses".
int WordExtractor::extractWord(std::string& word, std::size_t limit) {
    word.clear();
    lastWordStart_ = -1;
    while (cursor_ < text_.size()) {
        const unsigned char byte = text_[cursor_];
        Step step = Step::kGoOn;
        if (bookcode::isLead(byte)) {
            step = readTwoByteCharacter(word, limit);
        } else if (byte == '@') {
            step = readShortTag();
        } else if (byte == '\\') {
            step = readCommand();
        } else if (byte == '}') {
            skip(1);
        } else if (byte <= ' ' || isOneOf(text_[cursor_], "-~/")) {
            (word.empty() || byte == ' ') ? skip(1) : take(word, 1);
            step = Step::kSeparator;
        } else if (!skipLinkTarget()) {
            // The cursor stays on this byte, with which the next call begins the next piece.
            if (word.size() >= limit) break;
            take(word, 1);
        }
        if (step == Step::kSeparator && !word.empty()) break;
    }
    return static_cast<int>(word.size());
}

int WordExtractor::extractSpecialCharacters(std::string& character) {
    character.clear();
    lastWordStart_ = -1;
    bool inFormat = false;
    while (cursor_ < text_.size()) {
        const char byte = text_[cursor_];
        if (byte == '\\') {
            // Another command ends the link here, unlike in `extractWord`. Skipping two bytes is
            // enough, as the ASCII rest of a command is passed over anyway.
            inLink_ = peek(1) == 'S';
            inFormat = peek(1) == 'F';
            skip(2);
        } else if (inFormat) {
            inFormat = byte != '}';
            skip(bookcode::isLead(byte) ? 2 : 1);
        } else if (bookcode::isLead(byte) && peek(1)) {
            take(character, 2);
            break;
        } else if (byte == '@') {
            readShortTag();
        } else if (skipLinkTarget()) {
            break;
        } else {
            skip(1);
        }
    }
    return static_cast<int>(character.size());
}

WordExtractor::Step WordExtractor::readTwoByteCharacter(std::string& word, std::size_t limit) {
    // A lead byte that ends the text has no partner to decode and is treated as a no-break space.
    const int character = peek(1) ? bookcode::decode(peek(0), peek(1)) : kNoBreakSpace;
    const BookCharacter kind = bookCharacterKind(character);
    (kind == BookCharacter::kLetter && word.size() + 2 <= limit) ? take(word, 2) : skip(2);
    return kind == BookCharacter::kDivider ? Step::kSeparator : Step::kGoOn;
}

WordExtractor::Step WordExtractor::readShortTag() {
    const char tag = peek(1);
    skip(2);
    // The comment runs to the end of its line, or of the text.
    if (tag == 'C') skipBehind("\r\n");
    return isOneOf(tag, "C;@S\\~") ? Step::kSeparator : Step::kGoOn;
}

WordExtractor::Step WordExtractor::readCommand() {
    const char name = peek(1);
    cursor_ = name == '\\' ? cursor_ + 2 : SkipCommand(cursor_);
    // Underlined letters stay part of their word.
    return name == 'u' ? Step::kGoOn : Step::kSeparator;
}

bool WordExtractor::skipLinkTarget() {
    // Outside a link, a ';' that starts no known target is plain punctuation and stays in the
    // word.
    if (peek(0) != ';' || !(inLink_ || isLinkInfo(text_.substr(cursor_)))) return false;
    skipBehind("}");
    inLink_ = false;
    return true;
}

void WordExtractor::take(std::string& word, std::size_t count) {
    if (word.empty()) lastWordStart_ = static_cast<int>(cursor_);
    word += text_.substr(cursor_, count);
    skip(count);
}

void WordExtractor::skip(std::size_t count) {
    cursor_ = std::min(cursor_ + count, text_.size());
}

void WordExtractor::skipBehind(std::string_view ends) {
    // Without the `min`, a failed search would give `npos`, which plus 1 wraps to 0: the cursor
    // would stay put and the caller loop forever.
    skip(std::min(findInBookText(text_.substr(cursor_), ends), text_.size()) + 1);
}

// The text holds no NUL, so '\0' can only mean its end.
char WordExtractor::peek(std::size_t ahead) const {
    return cursor_ + ahead < text_.size() ? text_[cursor_ + ahead] : '\0';
}

std::vector<std::string> searchFormsOfWords(TextRef text, int rules) {
    std::vector<std::string> forms;
    WordExtractor extractor(text);
    for (std::string word; extractor.extractWord(word) > 0;) {
        std::string form = C_UCS_UTF::NormUTFWord(word, rules);
        if (!form.empty()) forms.push_back(std::move(form));
    }
    return forms;
}
