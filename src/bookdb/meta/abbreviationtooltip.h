#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/strings/textref.h"

class C_FileLineBuffer;

/// The displayed document, for abbreviations of several words.
class AbbreviationTooltipCallback {
public:
    /// The text between two positions, in the books' encoding. `to` may lie behind the end.
    virtual std::string getDocumentData(int from, int to) = 0;

protected:
    ~AbbreviationTooltipCallback() = default;
};

/// The abbreviations of a book with their expansions (docs/formats/abbreviations.md).
class AbbreviationTooltip {
public:
    /// How a word stands to an abbreviation, and what the two helpers below are asked for.
    enum CompareResults {
        kNoMatch = 0,
        kMatch = 1,
        kIsFirstPart = 2,  ///< As a request: this is the word behind a first part.
        kIsLaterPart = 3,  ///< As a request: this is the word before a later part.
        kClassify = 4,     ///< Only a request.
    };

    /// Null when the book has no list, or an empty one.
    static std::unique_ptr<AbbreviationTooltip> createTooltip(TextRef shortName);
    explicit AbbreviationTooltip(C_FileLineBuffer& lines);

    /// The expansion of the word that stands from `start` to `end` in a text of that kind (0 plain,
    /// 1 bold, 4 italic, 5 both), or null. It lives as long as this object. `document` may be null.
    const char* expandAbbreviation(TextRef word, int kind, AbbreviationTooltipCallback* document,
                                   int start, int end) const;

    /// Marked-up text in the form of the list: all of it, or for the two other requests its first
    /// or its last word. Style codes at its start set `kind`.
    std::string normAbbreviation(TextRef text, CompareResults request, int& kind) const;

    static CompareResults compareAbbreviation(std::string_view abbreviation, std::string_view word,
                                              CompareResults request);

private:
    struct Entry {
        std::string abbreviation;
        std::optional<std::string> expansion;

        const char* expansionOrNull() const { return expansion ? expansion->c_str() : nullptr; }
    };

    const Entry* findSpecial(std::string_view word) const;

    /// Single two-byte characters, which head the list.
    std::vector<Entry> special_;
    std::vector<Entry> ordinary_;
    bool removeBrackets_ = false;
};
