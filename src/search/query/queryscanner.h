#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/query/postfixbuilder.h"

class COptionsSearch;

/// Reads the text of one query and hands its terms and operators to a builder.
class QueryScanner {
public:
    /// What was met in the text.
    struct Findings {
        bool wordCharacter = false;
        bool fieldSearch = false;
        bool unmatchedParenthesis = false;
        /// A wildcard that a media search does not allow. The scan ended there.
        bool forbiddenWildcard = false;
    };

    /// `options` may be null. The text must outlive the scanner.
    QueryScanner(std::string_view text, const COptionsSearch* options, PostfixBuilder& builder);

    /// Operators may still be waiting in the builder afterwards.
    Findings scan();

private:
    void dispatch(char byte);
    void onBlank();
    void onOperator(S_search_str::opCode op);
    void onJoin();
    void onNear();
    void onOpenGroup();
    void onCloseGroup();
    void onQuote();
    void onPoint();
    void onWildcard(char wildcard);
    void onField();
    void onCharacterName();
    void onWeight();
    void onWordByte(char byte);

    /// Ends the current word. True when that gave a term.
    bool addStringToList();
    S_search_str makeTerm() const;
    void pushImplicitOperator();

    /// The next byte; 0 at the end.
    unsigned char peek() const;
    bool skip(std::string_view expected);
    void skipRun(char byte);
    void skipBlanks() { skipRun(' '); }
    bool atOperatorOrEnd() const;

    std::string_view rest_;
    const COptionsSearch* options_;
    PostfixBuilder& builder_;
    const bool caseSensitive_;
    Findings findings_;

    std::string word_;
    char wildcard_ = 0;
    int weight_ = 0;
    /// The words so far of a chain joined by '#'; empty outside one.
    std::string chain_;
    int chainDistance_ = 0;
    /// The text from behind an opening quote on.
    std::optional<std::string_view> quoted_;
    /// A closing quote has just ended a word.
    bool behindQuote_ = false;
};
