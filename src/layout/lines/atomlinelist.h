#pragma once

#include <memory>
#include <vector>

#include "layout/lines/alignedatomline.h"

/// The lines of a container, from top to bottom.
class AtomLineList {
public:
    bool empty() const { return lines_.empty(); }
    std::size_t size() const { return lines_.size(); }
    AlignedAtomLine& operator[](std::size_t index) const { return *lines_[index]; }
    AlignedAtomLine& back() const { return *lines_.back(); }

    void append(std::unique_ptr<AlignedAtomLine> line) { lines_.push_back(std::move(line)); }

    /// Deletes this line and all below it.
    void disassembleLinesFrom(std::size_t index);

    // Both need at least one line.

    /// The last line that starts at or before the position, or else the first.
    std::size_t findLine(AtomPosition position) const;

    /// The first line that ends at or behind the position, or else the last.
    std::size_t findLineForward(AtomPosition position) const;

private:
    std::vector<std::unique_ptr<AlignedAtomLine>> lines_;
};
