#pragma once

#include <string_view>
#include <vector>

/// Which words and signs of an entry's text survive a change, and where they stand afterwards. The
/// places of annotations count bytes of the text; this carries them over to the new text.
class TextAlignment {
public:
    TextAlignment(std::string_view before, std::string_view after);

    /// Where a range that began (or ended) at a place of the old text begins (or ends) in the new.
    /// A range keeps the words that survive in it; a change at its edge belongs to it.
    int movedStart(int place) const;
    int movedEnd(int place) const;

private:
    struct Character {
        int offset;
        int length;
    };

    int startOfKept(std::size_t index) const;
    int endOfKept(std::size_t index) const;

    std::vector<Character> old_;
    std::vector<Character> new_;
    std::vector<int> kept_;  ///< For each piece of the old text, its index in the new, or -1.
    int newSize_;
};
