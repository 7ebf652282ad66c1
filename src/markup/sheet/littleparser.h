#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

class PreProcessor;

/// Splits the text of a style sheet (docs/formats/style-sheet.md) into tokens, line by line and
/// without its comments. It reports no errors: a line that is too long is the end of the input.
class LittleParser {
public:
    enum class TokenKind { Word, Delimiter, String, Whitespace };

    static constexpr std::string_view DEFAULT_DELIM = "{[]}=/*,.;:";
    static constexpr std::string_view DEFAULT_WS = " \t\n\r";
    static constexpr std::string_view DEFAULT_STRING_DELIMITER = "\"";
    static constexpr std::string_view DEFAULT_COMMENT_START = "#";
    static constexpr std::string_view DEFAULT_COMMENT_END = "\n";

    /// The most characters that wait to be read, after expansion or with what was put back.
    static constexpr std::size_t kCapacity = 255;

    /// Unless it is skipped, white space comes as tokens. The stream must outlive the parser.
    LittleParser(std::istream& input, bool skipWhitespace)
        : input_(&input), skipWhitespace_(skipWhitespace) {}

    /// Reads only what it is given with `putBack`.
    explicit LittleParser(bool skipWhitespace) : skipWhitespace_(skipWhitespace) {}

    /// Expands the lines that are read from now on. Not owned; may be null.
    void setPreProcessor(const PreProcessor* preprocessor) { preprocessor_ = preprocessor; }

    /// A string comes without its quotes. False at the end of the input, also inside a string.
    bool getNextToken(std::string& token);
    TokenKind tokenKind() const { return tokenKind_; }

    /// The next token, unless that is a delimiter, which stays unread.
    std::optional<std::string> getWord();

    /// Reads up to and including the token that equals `word`.
    bool skipToToken(std::string_view word);

    /// Both consume the first of the characters that comes, and return it; 0 at the end of the
    /// input. Quotes do not hide a character. The second appends what lay before it.
    char skipToDelimiter(std::string_view delimiters = DEFAULT_DELIM);
    char readToDelimiter(std::string_view delimiters, std::string& text);

    /// Appends what it skips, if asked to. False at the end of the input.
    bool skipWS(std::string* skipped = nullptr);

    /// The text will be scanned next. False, and nothing changes, beyond `kCapacity`.
    bool putBack(std::string_view text);
    bool putBack(char character) { return putBack(std::string_view(&character, 1)); }

private:
    bool hasText();
    bool readNextLine();
    void removeComments();
    std::string take(std::size_t count);

    std::istream* input_ = nullptr;
    const PreProcessor* preprocessor_ = nullptr;
    bool skipWhitespace_;
    std::string unread_;  ///< The rest of the line.
    TokenKind tokenKind_ = TokenKind::Word;
};
