/*
 * Reduces marked-up text to plain characters in a single pass. Each step takes one byte, or a
 * pair, and either drops it, reads it as a command or copies it. Whatever ends the text early does
 * so by emptying the rest, which stops the loop.
 */
#include "bookdb/meta/abbreviationtext.h"

#include <algorithm>

#include "base/encoding/bookcode.h"

namespace {

constexpr std::size_t kMaxLength = 100;

bool isOneOf(char c, std::string_view characters) {
    return characters.find(c) != characters.npos;
}

class TextScanner {
public:
    TextScanner(std::string_view markup, AbbreviationTextOptions options, int& kind)
        : rest_(markup), options_(options), kind_(kind) {}

    std::string scan() {
        // Only copied characters count towards the limit, not the markup that is dropped.
        while (!rest_.empty() && text_.size() < kMaxLength)
            step(take());
        // If nothing but blanks is left, the search gives npos, and npos + 1 is 0, so the whole
        // text goes.
        text_.erase(text_.find_last_not_of(options_.removeBrackets ? " )" : " ") + 1);
        return std::move(text_);
    }

private:
    /// NUL at the end.
    char take() {
        const char c = rest_.empty() ? '\0' : rest_.front();
        skip(1);
        return c;
    }

    void skip(std::size_t count) { rest_.remove_prefix(std::min(count, rest_.size())); }

    void step(char c) {
        if (bookcode::isLead(c)) {
            const char trail = take();
            // The trail byte is already taken, so a '}' in that place cannot close the braces.
            if (inBraces_ || static_cast<unsigned char>(c) != bookcode::kLatin1Lead) return;
            c = trail;
        }
        // Set to NUL, a line end stops the scan even inside braces, as that test comes first.
        if (c == '\r' || c == '\n') c = options_.joinLines ? ' ' : '\0';

        if (c == '\0')
            rest_ = {};
        else if (inBraces_)
            inBraces_ = c != '}';
        else if (c == '@')
            readCode(take());
        else if (c == '\\')
            skipCommand(take());
        else
            copy(c);
    }

    void readCode(char code) {
        if (code == 'C') rest_ = {};
        // "@2usw@0" leaves 4 in `kind`: the "@0" comes straight after a word and only closes it. A
        // further code after that would count again.
        if (!inWord_ && kindOfStyleCode(code) >= 0) kind_ = kindOfStyleCode(code);
        inWord_ = false;
    }

    void skipCommand(char command) {
        // From here everything up to the next '}' is dropped.
        inBraces_ = isOneOf(command, "FSsw");
        if (command == 'e') skip(1);
        if (command == 't') skip(2);
    }

    void copy(char c) {
        if (isOneOf(c, ";,:.")) return;
        if (text_.empty() && (c == ' ' || (c == '(' && options_.removeBrackets))) return;
        text_ += c;
        // An opening bracket does not begin a word, so in "(@2usw)" the code still sets the kind.
        inWord_ = inWord_ || c != '(';
    }

    std::string_view rest_;
    AbbreviationTextOptions options_;
    int& kind_;
    std::string text_;
    bool inBraces_ = false;
    bool inWord_ = false;
};

}  // namespace

std::string abbreviationText(std::string_view markup, AbbreviationTextOptions options, int& kind) {
    return TextScanner(markup, options, kind).scan();
}

int kindOfStyleCode(char code) {
    switch (code) {
        case '0': return 0;
        case '1':
        case '4':
        case '7': return 1;
        case '2': return 4;
        case '3': return 5;
        default: return -1;
    }
}
