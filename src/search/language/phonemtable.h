#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

/// One pass of the phonetic coding: a table of a rule file.
class S_PhonemTab {
public:
    /// A pass reads no more of a word than this, and stops once it has written as much.
    static constexpr std::size_t kLongestInput = 20;

    /// Takes an option or a rule from a line of the file, and ignores any other line.
    void readLine(std::string_view line);

    /// The last table's length limit cuts its result; that of the others ends their pass.
    std::string apply(std::string_view input, bool isLast) const;

private:
    struct Rule {
        std::string source;
        std::string target;
    };

    void InsertElement(std::string_view line);
    const Rule* FindPart(std::string_view input) const;

    std::size_t keptCharacters_ = 0;
    std::size_t lengthLimit_ = 5;
    bool removeDoubles_ = false;
    std::vector<Rule> rules_;  ///< Sorted by source.
};
