#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "storage/tables/languages.h"

/// The inflection endings of one language: the content of a suffix file.
class S_SuffixTable {
public:
    explicit S_SuffixTable(E_Language language) : language_(language) {}

    /// Takes an option or a suffix from a line of the file, and ignores any other line.
    void readLine(std::string_view line);

    E_Language language() const { return language_; }
    bool isEmpty() const { return byLastCharacter_.empty(); }
    int minimumStemLength() const { return minimumStemLength_; }
    int maximumRemovals() const { return maximumRemovals_; }

    /// The word without its endings. The first is removed as step `step`, the next one step later.
    std::string_view stemOf(std::string_view word, int minimumStemLength, int removals,
                            int step) const;

private:
    struct Suffix {
        std::string text;
        int furtherRemovals = 0;
        int lastStep = 0;
    };

    void InsertElement(std::string_view line);
    const Suffix* findEnding(std::string_view word, int minimumStemLength, int step) const;

    E_Language language_;
    int minimumStemLength_ = 4;
    int maximumRemovals_ = 2;
    std::map<char, std::vector<Suffix>> byLastCharacter_;  ///< The longest first.
};
