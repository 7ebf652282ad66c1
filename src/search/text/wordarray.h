#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The distinct words of a normalised text. Only 'A' to 'Z' and digits make up words.
class WordArray {
public:
    /// Forgets the previous words and returns the number of the new ones.
    int set(std::string_view text);

    int getCount() const { return static_cast<int>(words_.size()); }

    /// Word 0, which a negative index also gives, is the one that appeared last for the first time.
    /// Null beyond the end.
    const char* getWord(int index, int* occurrences = nullptr) const;

    void deleteWordArrayElements() { words_.clear(); }

private:
    struct WordArrayElement {
        std::string word;
        int count = 0;
    };

    std::vector<WordArrayElement> words_;
};
