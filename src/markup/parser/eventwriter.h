#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "markup/events/eventbase.h"

/// Queues events in the order of the markup, and gathers neighbouring characters into text runs.
class EventWriter {
public:
    static constexpr std::size_t kMaxRunLength = 1000;

    explicit EventWriter(EventQueue& queue) : queue_(queue) {}

    /// Where the markup that is being handled begins; new events and characters are placed there.
    int offset() const { return offset_; }
    void setOffset(int offset) { offset_ = offset; }

    /// Queues the pending text run, then the event.
    void addEvent(EventPtr event);

    template <typename Event, typename... Fields>
    void add(const Fields&... fields) {
        addEvent(std::make_unique<Event>(offset_, fields...));
    }

    void addChar(char character);

    /// The last character took two bytes of markup, and the run may go on behind them. The
    /// positions of its later characters then lag by one; stored annotations count that way.
    void countEscape() { ++escapes_; }

    /// Takes the last character out of the pending run, and moves the offset to its position.
    std::optional<char> takeLastChar();

private:
    void sendChars();

    EventQueue& queue_;
    int offset_ = 0;
    std::string run_;
    int runStart_ = 0;
    int escapes_ = 0;
};
