#pragma once

#include <deque>
#include <memory>

class DocumentParser;
class EventBase;

using EventPtr = std::unique_ptr<EventBase>;
using EventQueue = std::deque<EventPtr>;

enum class EventType { Contents, Message, Tag, Break, Action };

/// One step in building a document, placed at a byte offset of its source text.
class EventBase {
public:
    virtual ~EventBase() = default;

    int offset() const { return offset_; }

    /// Tells the subclass: `ContentsEvent`, `TagEvent`, `BreakEvent` or `ActionEvent`.
    virtual EventType getType() const = 0;

    virtual bool isSplitable() const { return false; }

    /// Cuts the event at a source offset and returns the second part; either part may be empty.
    /// Null, with the event unchanged, when it cannot be cut there.
    virtual EventPtr splitAt(int /*offset*/, DocumentParser&) { return nullptr; }

protected:
    explicit EventBase(int offset) : offset_(offset) {}
    EventBase(const EventBase&) = default;
    EventBase& operator=(const EventBase&) = default;

private:
    int offset_;
};
