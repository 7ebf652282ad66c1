#pragma once

#include <map>
#include <memory>
#include <vector>

#include "layout/anchors/breakevent.h"
#include "markup/events/tagevent.h"

class ExternalReferenceList;

/// An offset of the source text at which an anchor record takes part in the parse.
class BreakPosition {
public:
    explicit BreakPosition(int offset) : offset_(offset) {}
    virtual ~BreakPosition() = default;

    int offset() const { return offset_; }

    /// Null for a position that adds no event of its own.
    virtual const BreakEvent* getBreakEvent() const { return nullptr; }

    /// The event that the parse goes on with. What has to follow it is left in the parser.
    virtual EventPtr deliverEvent(DocumentParser& parser);

    /// By offset; at one offset anchor starts come first, then inline objects, then the rest. Two
    /// starts, or two objects, are each less than the other: this is no order to sort by.
    bool operator<(const BreakPosition& other) const;

private:
    int offset_;
};

/// Puts a break event among the parser's, cutting the text that covers its offset.
class EventBreakPosition final : public BreakPosition {
public:
    explicit EventBreakPosition(const BreakEvent& event)
        : BreakPosition(event.offset()), event_(event) {}

    const BreakEvent* getBreakEvent() const override { return &event_; }
    EventPtr deliverEvent(DocumentParser& parser) override;

private:
    BreakEvent event_;
};

/// Gives further attributes, and its record, to the tag that covers its offset.
class AttrBreakPosition final : public BreakPosition {
public:
    AttrBreakPosition(int offset, std::vector<TagAttr> attrs, const ExternalReference& reference)
        : BreakPosition(offset), attrs_(std::move(attrs)), reference_(&reference) {}

    EventPtr deliverEvent(DocumentParser& parser) override;

private:
    std::vector<TagAttr> attrs_;
    const ExternalReference* reference_;
};

/// The positions that a parse has yet to reach, in the order of their delivery.
class BreakPositionList {
public:
    /// Replaces the positions by those of the records, moved by `base`.
    void rebuild(const ExternalReferenceList& references, int base);

    /// At one offset, anchors start in the order of insertion and end in the opposite order.
    void insertSorted(std::unique_ptr<BreakPosition> position);

    /// The parser's next event, with the positions merged in and used up on the way. Null at the
    /// end.
    EventPtr getNextEvent(DocumentParser& parser);

    void free() { positions_.clear(); }

private:
    /// Null unless the first position lies at or before the offset.
    const BreakPosition* firstUpTo(int offset) const;
    EventPtr deliverFirst(DocumentParser& parser);

    std::multimap<int, std::unique_ptr<BreakPosition>> positions_;
};
