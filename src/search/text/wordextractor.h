#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"

/// Walks the markup of an entry word by word, stepping over commands, comments and link targets.
/// The text must outlive the extractor, and ends at its first NUL.
class WordExtractor {
public:
    static constexpr std::size_t kLongestWord = 200;

    /// With `titleOnly` the text ends where the title does.
    explicit WordExtractor(TextRef text, bool titleOnly = false);

    /// Puts the next word into `word` and returns its length, 0 at the end of the text. The word is
    /// in the books' encoding and keeps its punctuation, also a '-', '~' or '/' that ends it. One
    /// of more than `limit` bytes comes in pieces.
    int extractWord(std::string& word, std::size_t limit = kLongestWord);

    /// The same for the next two-byte character. Also returns 0 right after a link target.
    int extractSpecialCharacters(std::string& character);

    /// The offset in the text of what the last call returned, or -1.
    int getLastWordStartPosition() const { return lastWordStart_; }

    /// The offset at which the next call will go on.
    std::size_t position() const { return cursor_; }

    /// Whether the text starts with the target of a link.
    static bool isLinkInfo(std::string_view text);

    /// Where reading goes on after the command whose backslash stands at `position`.
    std::size_t SkipCommand(std::size_t position);

private:
    enum class Step { kGoOn, kSeparator };

    Step readTwoByteCharacter(std::string& word, std::size_t limit);
    Step readShortTag();
    Step readCommand();
    bool skipLinkTarget();
    void take(std::string& word, std::size_t count);
    void skip(std::size_t count);
    void skipBehind(std::string_view ends);
    char peek(std::size_t ahead) const;

    std::string_view text_;
    std::size_t cursor_ = 0;
    bool inLink_ = false;
    /// False once a search for '}' has failed, so that a damaged entry is not searched again.
    bool bracesLeft_ = true;
    int lastWordStart_ = -1;
};

/// The words of an entry's markup in their order, each folded by the normalisation `rules`, such as
/// `kNormIndexKey` for the forms a book's index holds, where "O'Neill" is "ONEILL". Words that fold
/// to nothing are left out.
std::vector<std::string> searchFormsOfWords(TextRef text, int rules);
