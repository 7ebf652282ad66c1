#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Which words and signs of an entry's text survive a change, and where they stand afterwards. The
/// places of annotations count bytes of the text; this carries them over to the new text.
class TextAlignment {
public:
    TextAlignment(std::string_view before, std::string_view after);

    struct Range {
        int start;
        int end;
    };

    /// Where a range of the old text, or a place when its ends are equal, stands in the new. A
    /// range keeps the words that survive in it, and a change at its edge belongs to it; one whose
    /// words are all gone shrinks to where they stood. The start never lies behind the end.
    Range moved(int start, int end) const;

private:
    int movedStart(int place) const;
    int movedEnd(int place) const;
    struct Character {
        int offset;
        int length;
    };

    /// What lies between the common start and the common end: where it begins, and how many
    /// pieces of the old and of the new text it holds.
    struct Middle {
        std::size_t head;
        std::size_t rows;
        std::size_t columns;
    };

    template <class Same>
    Middle keepCommonEnds(const Same& same);
    template <class Same>
    void keepLongestCommonSequence(const Middle& middle, const Same& same);
    template <class Same>
    void keepAcrossFewChanges(std::size_t head, std::size_t rows, std::size_t columns,
                              const Same& same);
    int startOfKept(std::size_t index) const;
    int endOfKept(std::size_t index) const;
    /// A place inside a piece of the old text that survived, carried over to the same byte of its
    /// copy in the new, or to the edge of the character that it falls inside.
    int insideKept(std::size_t index, int place, bool towardsEnd) const;

    std::vector<Character> old_;
    std::vector<Character> new_;
    std::vector<int> kept_;  ///< For each piece of the old text, its index in the new, or -1.
    std::string after_;
};
