#pragma once

#include <algorithm>
#include <compare>
#include <optional>
#include <string_view>

/// A place in an entry: the byte offset of the markup that produced what is shown there. Tags
/// leave gaps. Stored annotations rely on these numbers.
class AtomPosition {
public:
    static const AtomPosition STARTOFALL;
    static const AtomPosition ENDOFALL;

    constexpr AtomPosition(int offset = 0) : offset_(offset) {}

    /// Reads an integer in C notation, which the letter "N" may precede. `consumed` counts the
    /// characters behind that letter. Empty when there is no number.
    static std::optional<AtomPosition> createFromStr(std::string_view text, int& consumed);

    constexpr int offset() const { return offset_; }

    constexpr AtomPosition& operator+=(AtomPosition other) {
        offset_ += other.offset_;
        return *this;
    }

    friend constexpr auto operator<=>(const AtomPosition&, const AtomPosition&) = default;

private:
    int offset_;
};

inline constexpr AtomPosition AtomPosition::STARTOFALL{-1};

// Seven digits, not eight: stored anchors hold this number.
inline constexpr AtomPosition AtomPosition::ENDOFALL{0x7FFFFFF};

/// Two positions. The end lies before the start when a selection was dragged backwards.
struct AtomRange {
    static const AtomRange ALL;

    AtomPosition start;
    AtomPosition end;

    constexpr AtomPosition lower() const { return std::min(start, end); }
    constexpr AtomPosition higher() const { return std::max(start, end); }

    constexpr void setRange(AtomPosition newStart, AtomPosition newEnd) {
        *this = {newStart, newEnd};
    }
    constexpr void setStartPos(AtomPosition position) { start = position; }
    constexpr void setEndPos(AtomPosition position) { end = position; }

    /// Becomes the smallest forward range that holds both.
    constexpr AtomRange& merge(const AtomRange& other) {
        setRange(std::min(lower(), other.lower()), std::max(higher(), other.higher()));
        return *this;
    }

    bool operator==(const AtomRange&) const = default;
};

inline constexpr AtomRange AtomRange::ALL{AtomPosition::STARTOFALL, AtomPosition::ENDOFALL};
