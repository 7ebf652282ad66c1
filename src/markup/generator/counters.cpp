/*
 * Keeps the numbers of nested lists and turns them into pieces of text, pictures and symbols. The
 * open levels lie in a fixed array up to `top_`, where -1 means that none is open. Closing a level
 * leaves a copy under its depth, from which a later level there can take up the count. A number is
 * built from the first shown level inwards, and neighbouring texts are merged.
 */
#include "markup/generator/counters.h"

namespace {

using Kind = CounterState::Kind;

/// Adds to a text at the end of the list, behind the separator, or else starts a new one.
void appendText(std::vector<CounterState>& states, const std::string& text,
                std::string_view separator) {
    // A picture or symbol ends the running text, so text behind it starts a new piece and the
    // separator is dropped.
    if (states.empty() || states.back().kind != Kind::Text) {
        states.push_back({Kind::Text, text});
    } else {
        states.back().text.append(separator).append(text);
    }
}

}  // namespace

bool CounterStack::pushCounter(CounterFormat format, std::string_view text, bool chained) {
    if (top_ + 1 == kMaxLevels) return false;
    levels_[++top_] = {0, format, std::string(text), chained};
    return true;
}

bool CounterStack::popCounter() {
    if (top_ < 0) return false;
    saved_[top_] = levels_[top_];
    --top_;
    return true;
}

bool CounterStack::setCounter(bool restore, int value) {
    if (top_ < 0) return false;
    if (restore) {
        // The whole level comes back, with format, text and chaining, and `value` is ignored. If
        // no level was closed at this depth yet, the copy is a default one: 0, decimal, chained.
        levels_[top_] = saved_[top_];
    } else {
        levels_[top_].value = value;
    }
    return true;
}

bool CounterStack::incrementCounter(int step) {
    if (top_ < 0) return false;

    // Both numbers may come from a document, so the sum wraps.
    int& value = levels_[top_].value;
    value = static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(step));
    return true;
}

bool CounterStack::createCounterState(std::vector<CounterState>& states) const {
    if (top_ < 0) return false;
    states.clear();
    for (int index = firstShownLevel(); index <= top_; ++index) {
        appendPiece(index, states);
    }
    if (!states.empty()) appendText(states, " ", "");
    return true;
}

int CounterStack::firstShownLevel() const {
    int first = top_;
    // Both neighbours must be chained, so an unchained innermost level is shown alone.
    while (first > 0 && levels_[first].chained && levels_[first - 1].chained) {
        --first;
    }
    return first;
}

void CounterStack::appendPiece(int index, std::vector<CounterState>& states) const {
    const Level& level = levels_[index];
    const auto text = [&](const std::string& piece) { appendText(states, piece, "."); };
    switch (level.format) {
        // An empty level still adds its separator: 2 and then an empty level give "2.".
        case CounterFormat::Empty: return text({});
        case CounterFormat::Text: return text(level.text);
        case CounterFormat::Letters: return text(convertToLetterCounter(level.value));
        case CounterFormat::Decimal: return text(std::to_string(level.value));
        case CounterFormat::Symbol:
            return states.push_back({Kind::Symbol, level.text + static_cast<char>('0' + index)});
        case CounterFormat::Image: return states.push_back({Kind::Image, level.text});
    }
}

std::string CounterStack::convertToLetterCounter(int value) {
    constexpr int kLetters = 26;
    if (value < 1) return std::to_string(value);

    std::string letters;
    // No letter stands for zero, hence the 1 taken off in both places: 28 gives 'b', goes on with
    // 27 / 26 = 1 and gives 'a', so "ab".
    for (; value > 0; value = (value - 1) / kLetters) {
        letters.insert(letters.begin(), static_cast<char>('a' + (value - 1) % kLetters));
    }
    return letters;
}

bool CounterGenerator::pushCounter(CounterID id, CounterFormat format, std::string_view text,
                                   bool chained) {
    // `has` must come first, as it guards the index.
    return has(id) && counters_[id].pushCounter(format, text, chained);
}

bool CounterGenerator::popCounter(CounterID id) {
    return has(id) && counters_[id].popCounter();
}

bool CounterGenerator::setCounter(CounterID id, bool restore, int value) {
    return has(id) && counters_[id].setCounter(restore, value);
}

bool CounterGenerator::incCounter(CounterID id, int step) {
    return has(id) && counters_[id].incrementCounter(step);
}

bool CounterGenerator::createCounterStateList(CounterID id, std::vector<CounterState>& states) {
    return has(id) && counters_[id].createCounterState(states);
}
