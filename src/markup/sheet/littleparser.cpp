/*
 * Cuts a style sheet into tokens from a buffer, `unread_`, that holds what is left of the current
 * line. The reading methods take from its front through `take`, and call `hasText` first, which
 * loads lines until one has text. Thus a string, a search or a run of blanks can go on over line
 * ends, while a word ends with the buffer. `putBack` puts text at the front again.
 */
#include "markup/sheet/littleparser.h"

#include <algorithm>

#include "markup/sheet/preprocessor.h"
#include "markup/sheet/sheetline.h"

bool LittleParser::getNextToken(std::string& token) {
    token.clear();
    // If white space is wanted, the blanks land in `token` and are the whole result; the text
    // behind them waits for the next call.
    const bool textFollows = skipWS(skipWhitespace_ ? nullptr : &token);
    if (!token.empty()) {
        tokenKind_ = TokenKind::Whitespace;
        return true;
    }
    if (!textFollows) return false;

    // The nearest character that ends a word. In `abc=1` it is at 3, giving "abc"; the next call
    // finds it at 0 and takes one character as a delimiter. If there is none, the length is `npos`
    // and the rest of the buffer is the word.
    const std::size_t wordLength =
        std::min({unread_.find_first_of(DEFAULT_DELIM), unread_.find_first_of(DEFAULT_WS),
                  unread_.find(DEFAULT_STRING_DELIMITER)});
    tokenKind_ = wordLength > 0 ? TokenKind::Word : TokenKind::Delimiter;
    token = take(std::max<std::size_t>(wordLength, 1));
    if (token != DEFAULT_STRING_DELIMITER) return true;

    tokenKind_ = TokenKind::String;
    token.clear();
    return readToDelimiter(DEFAULT_STRING_DELIMITER, token) != 0;
}

std::optional<std::string> LittleParser::getWord() {
    std::string token;
    if (!getNextToken(token)) return std::nullopt;
    if (tokenKind_ != TokenKind::Delimiter) return token;
    // Fits again without fail, since it has just been taken out.
    putBack(token);
    return std::nullopt;
}

bool LittleParser::skipToToken(std::string_view word) {
    for (std::string token; getNextToken(token);) {
        if (token == word) return true;
    }
    return false;
}

char LittleParser::skipToDelimiter(std::string_view delimiters) {
    std::string skipped;
    return readToDelimiter(delimiters, skipped);
}

char LittleParser::readToDelimiter(std::string_view delimiters, std::string& text) {
    while (hasText()) {
        // Without a match this takes the whole buffer, and the loop goes on with the next line.
        text += take(unread_.find_first_of(delimiters));
        if (!unread_.empty()) return take(1).front();
    }
    return 0;
}

bool LittleParser::skipWS(std::string* skipped) {
    while (hasText()) {
        const std::string blanks = take(unread_.find_first_not_of(DEFAULT_WS));
        if (skipped) *skipped += blanks;
        if (!unread_.empty()) return true;
    }
    return false;
}

bool LittleParser::putBack(std::string_view text) {
    if (text.size() + unread_.size() > kCapacity) return false;
    unread_.insert(0, text);
    return true;
}

std::string LittleParser::take(std::size_t count) {
    std::string taken = unread_.substr(0, count);
    unread_.erase(0, count);
    return taken;
}

/// Reads lines until one has something left in it.
bool LittleParser::hasText() {
    while (unread_.empty()) {
        if (!readNextLine()) return false;
    }
    return true;
}

bool LittleParser::readNextLine() {
    if (!input_) return false;
    const bool read = preprocessor_
                          ? preprocessor_->processLine(*input_, unread_) != PreProcessor::kNoInput
                          : readSheetLine(*input_, unread_);
    if (!read) return false;

    // Cut before the comments go, so a comment counts towards the limit too.
    if (unread_.size() > kCapacity) unread_.resize(kCapacity);
    removeComments();
    return true;
}

// An expanded line can hold several line feeds, and a cut one none.
void LittleParser::removeComments() {
    for (std::size_t start; (start = unread_.find(DEFAULT_COMMENT_START)) != std::string::npos;) {
        const std::size_t end = unread_.find(DEFAULT_COMMENT_END, start);
        // Takes the line feed along: "a #b\nc" becomes "a c". Without one, the rest of the buffer
        // goes.
        unread_.erase(start, end == std::string::npos ? end : end + 1 - start);
    }
}
