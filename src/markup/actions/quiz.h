#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class API;
class ContainerAtom;
class StyleSheet;

/// Hides the words of one entry that would give its headword away: the title, whatever resembles
/// it, bold words, links, and all that stands in brackets.
class Quiz {
public:
    /// What the markup says about a word.
    struct WordRole {
        bool hidden = false;
        bool title = false;
    };

    Quiz();
    ~Quiz();

    /// Judges the word that has just been closed in `container`, and replaces it by a picture or
    /// drops it if need be.
    void reviewLastWord(ContainerAtom& container, WordRole role, API& api, StyleSheet& sheet);

private:
    class Analyzer;

    bool mustHide(std::string_view word, WordRole role);

    std::unique_ptr<Analyzer> analyzer_;
    std::vector<std::string> titleForms_;
    bool inBrackets_ = false;
};

/// Whether one of `forms` begins with `text` or occurs in it.
bool findStartPart(const std::vector<std::string>& forms, std::string_view text);
