#include "personal/annotations/textalignment.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/encoding/bookcode.h"

namespace {

/// Above this many pairs of pieces the change counts as one block between the common start
/// and the common end, which needs no table.
constexpr std::size_t kLargestTable = 4'000'000;

/// Letters, digits and every character beyond ASCII make up words; each other byte stands alone.
bool isWordByte(unsigned char byte) {
    return bookcode::isLead(byte) || std::isalnum(byte);
}

/// The text cut into words and single other characters, so that a change keeps whole words.
template <class Piece>
std::vector<Piece> piecesOf(std::string_view text) {
    std::vector<Piece> pieces;
    for (std::size_t offset = 0; offset < text.size();) {
        std::size_t end = offset;
        do {
            end += bookcode::characterLength(static_cast<unsigned char>(text[end]));
        } while (end < text.size() && isWordByte(text[offset]) && isWordByte(text[end]));
        end = std::min(end, text.size());
        pieces.push_back({static_cast<int>(offset), static_cast<int>(end - offset)});
        offset = end;
    }
    return pieces;
}

}  // namespace

template <class Same>
void TextAlignment::keepAcrossFewChanges(std::size_t head, std::size_t rows, std::size_t columns,
                                         const Same& same) {
    // Too long for the table: follow the diagonals of the fewest pieces taken away or added,
    // keeping for each number of them how far each diagonal reached, so that the way back can be
    // found. The steps are bounded like the table; past them the middle counts as one block.
    const auto oldCount = static_cast<int>(rows);
    const auto newCount = static_cast<int>(columns);
    const int mostChanges = static_cast<int>(std::sqrt(static_cast<double>(kLargestTable)));
    const int middle = mostChanges + 1;
    std::vector<int> furthest(2 * static_cast<std::size_t>(middle) + 1, 0);
    std::vector<std::vector<int>> reached;
    int changes = -1;
    for (int step = 0; step <= mostChanges && changes < 0; ++step) {
        for (int diagonal = -step; diagonal <= step; diagonal += 2) {
            const bool added = diagonal == -step ||
                               (diagonal != step &&
                                furthest[middle + diagonal - 1] < furthest[middle + diagonal + 1]);
            int row = added ? furthest[middle + diagonal + 1] : furthest[middle + diagonal - 1] + 1;
            int column = row - diagonal;
            while (row < oldCount && column < newCount && same(head + row, head + column)) {
                ++row;
                ++column;
            }
            furthest[middle + diagonal] = row;
            if (row >= oldCount && column >= newCount) {
                changes = step;
                break;
            }
        }
        reached.emplace_back(furthest.begin() + middle - step,
                             furthest.begin() + middle + step + 1);
    }
    if (changes < 0) return;

    int row = oldCount;
    int column = newCount;
    const auto keepDiagonalBackTo = [&](int firstRow) {
        while (row > firstRow && column > 0) {
            --row;
            --column;
            kept_[head + row] = static_cast<int>(head + column);
        }
    };
    for (int step = changes; step > 0; --step) {
        const std::vector<int>& before = reached[step - 1];
        const auto at = [&](int diagonal) { return before[diagonal + step - 1]; };
        const int diagonal = row - column;
        const bool added =
            diagonal == -step || (diagonal != step && at(diagonal - 1) < at(diagonal + 1));
        const int previous = added ? diagonal + 1 : diagonal - 1;
        const int previousRow = at(previous);
        keepDiagonalBackTo(added ? previousRow : previousRow + 1);
        row = previousRow;
        column = previousRow - previous;
    }
    keepDiagonalBackTo(0);
}

template <class Same>
TextAlignment::Middle TextAlignment::keepCommonEnds(const Same& same) {
    std::size_t head = 0;
    while (head < old_.size() && head < new_.size() && same(head, head)) {
        kept_[head] = static_cast<int>(head);
        ++head;
    }
    std::size_t tail = 0;
    while (tail < old_.size() - head && tail < new_.size() - head &&
           same(old_.size() - 1 - tail, new_.size() - 1 - tail)) {
        kept_[old_.size() - 1 - tail] = static_cast<int>(new_.size() - 1 - tail);
        ++tail;
    }
    return {head, old_.size() - head - tail, new_.size() - head - tail};
}

template <class Same>
void TextAlignment::keepLongestCommonSequence(const Middle& middle, const Same& same) {
    // A table of the lengths of the longest common sequence from the back.
    const auto [head, rows, columns] = middle;
    std::vector<int> longest((rows + 1) * (columns + 1), 0);
    const auto at = [&](std::size_t row, std::size_t column) -> int& {
        return longest[row * (columns + 1) + column];
    };
    for (std::size_t row = rows; row-- > 0;) {
        for (std::size_t column = columns; column-- > 0;) {
            at(row, column) = same(head + row, head + column)
                                  ? at(row + 1, column + 1) + 1
                                  : std::max(at(row + 1, column), at(row, column + 1));
        }
    }
    for (std::size_t row = 0, column = 0; row < rows && column < columns;) {
        if (same(head + row, head + column)) {
            kept_[head + row] = static_cast<int>(head + column);
            ++row;
            ++column;
        } else if (at(row + 1, column) >= at(row, column + 1)) {
            ++row;
        } else {
            ++column;
        }
    }
}

TextAlignment::TextAlignment(std::string_view before, std::string_view after)
    : old_(piecesOf<Character>(before)),
      new_(piecesOf<Character>(after)),
      kept_(old_.size(), -1),
      after_(after) {
    const auto same = [&](std::size_t one, std::size_t other) {
        return before.substr(old_[one].offset, old_[one].length) ==
               after.substr(new_[other].offset, new_[other].length);
    };

    const Middle middle = keepCommonEnds(same);
    if (middle.rows == 0 || middle.columns == 0) return;
    if ((middle.rows + 1) * (middle.columns + 1) > kLargestTable) {
        keepAcrossFewChanges(middle.head, middle.rows, middle.columns, same);
    } else {
        keepLongestCommonSequence(middle, same);
    }
}

TextAlignment::Range TextAlignment::moved(int start, int end) const {
    const int movedStart = this->movedStart(start);
    // A caret stays a caret, even inside a character or where all around it changed.
    if (start == end) return {movedStart, movedStart};
    return {movedStart, std::max(movedStart, movedEnd(end))};
}

int TextAlignment::startOfKept(std::size_t index) const {
    return index < old_.size() ? new_[kept_[index]].offset : static_cast<int>(after_.size());
}

int TextAlignment::endOfKept(std::size_t index) const {
    const Character& character = new_[kept_[index]];
    return character.offset + character.length;
}

int TextAlignment::insideKept(std::size_t index, int place, bool towardsEnd) const {
    const Character& old = old_[index];
    const Character& copy = new_[kept_[index]];
    const int wanted = place - old.offset;
    for (int inside = 0; inside < copy.length;) {
        const int next = inside + bookcode::characterLength(
                                      static_cast<unsigned char>(after_[copy.offset + inside]));
        if (inside == wanted || (next > wanted && !towardsEnd)) return copy.offset + inside;
        if (next >= wanted) return copy.offset + std::min(next, copy.length);
        inside = next;
    }
    return copy.offset + copy.length;
}

int TextAlignment::movedStart(int place) const {
    const auto first = std::ranges::partition_point(
        old_, [&](const Character& character) { return character.offset < place; });
    auto index = static_cast<std::size_t>(first - old_.begin());
    // A place inside a word stays on its byte while the word survives; once the word is gone, the
    // range takes in all that stands in its place.
    if (index > 0 && place < old_[index - 1].offset + old_[index - 1].length) {
        if (kept_[index - 1] >= 0) return insideKept(index - 1, place, false);
        --index;
    }
    if (index < old_.size() && kept_[index] >= 0) return startOfKept(index);
    // What stood there is gone: the range begins behind the character before it that survived,
    // or, when that one is gone too, at the next one that survived.
    if (index > 0 && kept_[index - 1] >= 0) return endOfKept(index - 1);
    std::size_t next = index;
    while (next < old_.size() && kept_[next] < 0)
        ++next;
    return startOfKept(next);
}

int TextAlignment::movedEnd(int place) const {
    const auto behind = std::ranges::partition_point(
        old_, [&](const Character& character) { return character.offset < place; });
    const auto index = static_cast<std::size_t>(behind - old_.begin());
    if (index == 0) return 0;
    if (kept_[index - 1] >= 0) {
        const Character& last = old_[index - 1];
        return place < last.offset + last.length ? insideKept(index - 1, place, true)
                                                 : endOfKept(index - 1);
    }
    // Its last character is gone: the range ends before the character behind it, when that one
    // survived, or else behind the last that survived in it.
    if (index == old_.size() || kept_[index] >= 0) return startOfKept(index);
    std::size_t last = index - 1;
    while (last > 0 && kept_[last] < 0)
        --last;
    return kept_[last] >= 0 ? endOfKept(last) : 0;
}
