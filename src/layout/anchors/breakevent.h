#pragma once

#include "markup/events/eventbase.h"

class ExternalReference;

/// The event by which an anchor record enters a parse.
class BreakEvent final : public EventBase {
public:
    enum class Kind { AnchorStart, AnchorEnd, Inline, Background };

    /// The record must outlive the event.
    BreakEvent(int offset, Kind kind, const ExternalReference& reference)
        : EventBase(offset), kind_(kind), reference_(&reference) {}

    EventType getType() const override { return EventType::Break; }
    Kind kind() const { return kind_; }
    const ExternalReference& reference() const { return *reference_; }

private:
    Kind kind_;
    const ExternalReference* reference_;
};
