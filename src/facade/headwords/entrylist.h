#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

#include "facade/headwords/headwordsource.h"

/// Lines in the order in which a book gave them, added and taken at both ends. A list holds no
/// memory until its first lines come, and an empty list takes over the lines that a book read as
/// they are: a headword list makes two lists for every active book at each keystroke.
///
/// Adding a line may move the others, so a line is found again by its place, not kept by address.
class EntryList {
public:
    EntryList() = default;
    EntryList(EntryList&&) = default;
    EntryList& operator=(EntryList&&) = default;
    ~EntryList() { SpareLines::give(std::move(slots_)); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const HeadwordLine& operator[](std::size_t index) const { return slots_[slotOf(index)]; }
    const HeadwordLine& front() const { return (*this)[0]; }
    const HeadwordLine& back() const { return (*this)[size_ - 1]; }

    /// Lines in their order, to come after those there are, or before them.
    void append(HeadwordLines lines) {
        if (empty()) return adopt(std::move(lines));
        if (growsInPlace(lines.size())) {
            slots_.insert(slots_.end(), lines.begin(), lines.end());
            size_ = slots_.size();
            SpareLines::give(std::move(lines));
            return;
        }
        if (size_ + lines.size() > slots_.size() && size_ < lines.size()) {
            // The ring would have to grow: fewer lines to move this way, and no empty slots to
            // make.
            HeadwordLines joined = SpareLines::take();
            joined.reserve(size_ + lines.size());
            for (std::size_t index = 0; index < size_; ++index)
                joined.push_back(std::move(slots_[slotOf(index)]));
            std::ranges::move(lines, std::back_inserter(joined));
            SpareLines::give(std::move(lines));
            return adopt(std::move(joined));
        }
        makeRoom(lines.size());
        for (HeadwordLine& line : lines)
            pushBack(std::move(line));
        SpareLines::give(std::move(lines));
    }
    void prepend(HeadwordLines lines) {
        if (empty()) return adopt(std::move(lines));
        makeRoom(lines.size());
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            pushFront(std::move(*line));
        SpareLines::give(std::move(lines));
    }

    void pushBack(HeadwordLine line) {
        if (growsInPlace(1)) {
            slots_.push_back(line);
            ++size_;
            return;
        }
        makeRoom();
        slots_[slotOf(size_)] = std::move(line);
        ++size_;
    }
    void pushFront(HeadwordLine line) {
        makeRoom();
        first_ = first_ == 0 ? slots_.size() - 1 : first_ - 1;
        slots_[first_] = std::move(line);
        ++size_;
    }
    /// The line taken out.
    HeadwordLine takeFront() {
        HeadwordLine line = std::exchange(slots_[first_], {});
        first_ = first_ + 1 == slots_.size() ? 0 : first_ + 1;
        --size_;
        return line;
    }
    HeadwordLine takeBack() {
        --size_;
        return std::exchange(slots_[slotOf(size_)], {});
    }
    void clear() {
        slots_.clear();
        first_ = size_ = 0;
    }

private:
    /// Each slot holds a line or stands empty; the lines run from `first_` on, and on from the
    /// start after the end.
    std::size_t slotOf(std::size_t index) const {
        const std::size_t slot = first_ + index;
        return slot < slots_.size() ? slot : slot - slots_.size();
    }

    /// Whether `more` lines fit behind those there are without moving them: they fill their slots
    /// from the first on, and the room that the book's reading left spare takes the new ones.
    bool growsInPlace(std::size_t more) const {
        return first_ == 0 && size_ == slots_.size() && size_ + more <= slots_.capacity();
    }

    void adopt(HeadwordLines lines) {
        SpareLines::give(std::move(slots_));
        slots_ = std::move(lines);
        first_ = 0;
        size_ = slots_.size();
    }

    /// Room for `more` lines besides those there are.
    void makeRoom(std::size_t more = 1) {
        if (size_ + more <= slots_.size()) return;
        // Lines that start at the first slot grow into room that the book's reading left spare.
        if (first_ == 0 && size_ + more <= slots_.capacity()) {
            slots_.resize(slots_.capacity());
            return;
        }
        HeadwordLines grown = SpareLines::take();
        grown.resize(std::max(size_ + more, slots_.size() * 2));
        for (std::size_t index = 0; index < size_; ++index)
            grown[index] = std::move(slots_[slotOf(index)]);
        SpareLines::give(std::move(slots_));
        slots_ = std::move(grown);
        first_ = 0;
    }

    std::vector<HeadwordLine> slots_;
    std::size_t first_ = 0;
    std::size_t size_ = 0;
};
