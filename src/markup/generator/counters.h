#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

using CounterID = int;

/// What one level of a counter shows. A level with any other number is skipped.
enum class CounterFormat {
    Empty,
    Text,     ///< The level's text.
    Letters,  ///< Its value as a, b, c.
    Decimal,
    Symbol,  ///< The symbol named by its text and the digit of its depth.
    Image,   ///< The picture named by its text.
};

/// One piece of what a counter shows.
struct CounterState {
    enum class Kind { Text, Image, Symbol };

    Kind kind = Kind::Text;
    std::string text;  ///< For a picture or a symbol, its name.

    bool operator==(const CounterState&) const = default;
};

/// Numbers the items of nested lists. All operations work on the innermost level, and answer false
/// when there is none.
class CounterStack {
public:
    static constexpr int kMaxLevels = 20;

    /// Opens a level at 0; false beyond `kMaxLevels`. A chained level is shown together with the
    /// chained levels directly around it, as in "2.1.4".
    bool pushCounter(CounterFormat format, std::string_view text, bool chained);
    bool popCounter();

    /// With `restore`, the level instead becomes the one that was last closed at its depth.
    bool setCounter(bool restore, int value);
    bool incrementCounter(int step);

    /// Replaces the list by the pieces of the present number, which end in a blank.
    bool createCounterState(std::vector<CounterState>& states) const;

    /// "a" to "z", then "aa". A value below 1 is given in digits.
    static std::string convertToLetterCounter(int value);

private:
    struct Level {
        int value = 0;
        CounterFormat format = CounterFormat::Decimal;
        std::string text;
        bool chained = true;
    };

    int firstShownLevel() const;
    void appendPiece(int index, std::vector<CounterState>& states) const;

    std::array<Level, kMaxLevels> levels_;
    std::array<Level, kMaxLevels> saved_;
    int top_ = -1;
};

/// The operations of `CounterStack`, on counter 0 or 1. They answer false for any other.
class CounterActionAPI {
public:
    virtual bool pushCounter(CounterID id, CounterFormat format, std::string_view text,
                             bool chained) = 0;
    virtual bool popCounter(CounterID id) = 0;
    virtual bool setCounter(CounterID id, bool restore, int value) = 0;
    virtual bool incCounter(CounterID id, int step) = 0;
    virtual bool createCounterStateList(CounterID id, std::vector<CounterState>& states) = 0;

protected:
    ~CounterActionAPI() = default;
};

class CounterGenerator final : public CounterActionAPI {
public:
    bool pushCounter(CounterID id, CounterFormat format, std::string_view text,
                     bool chained) override;
    bool popCounter(CounterID id) override;
    bool setCounter(CounterID id, bool restore, int value) override;
    bool incCounter(CounterID id, int step) override;
    bool createCounterStateList(CounterID id, std::vector<CounterState>& states) override;

private:
    bool has(CounterID id) const { return id >= 0 && id < std::ssize(counters_); }

    std::array<CounterStack, 2> counters_;
};
