#include "layout/anchors/breakposition.h"

#include <algorithm>

#include "layout/anchors/externalreference.h"
#include "markup/events/documentparser.h"

EventPtr BreakPosition::deliverEvent(DocumentParser& parser) {
    return parser.getNextEvent();
}

bool BreakPosition::operator<(const BreakPosition& other) const {
    using Kind = BreakEvent::Kind;
    if (offset_ != other.offset_) return offset_ < other.offset_;

    const BreakEvent* own = getBreakEvent();
    const BreakEvent* others = other.getBreakEvent();
    if (!own || !others) return false;
    return own->kind() == Kind::AnchorStart ||
           (own->kind() == Kind::Inline && others->kind() != Kind::AnchorStart);
}

EventPtr EventBreakPosition::deliverEvent(DocumentParser& parser) {
    EventPtr own = std::make_unique<BreakEvent>(event_);
    EventPtr next = offset() > 0 ? parser.getNextEvent() : nullptr;
    if (!next) return own;

    // A position that the parse has passed is delivered late: it would hold up all behind it.
    if (offset() < next->offset() ||
        (offset() == next->offset() && next->getType() != EventType::Break)) {
        parser.putBack(std::move(next));
        return own;
    }
    if (offset() > parser.nextEventOffset()) return next;

    if (next->isSplitable()) parser.pushEvent(next->splitAt(offset(), parser));
    parser.pushEvent(std::move(own));
    return next;
}

EventPtr AttrBreakPosition::deliverEvent(DocumentParser& parser) {
    EventPtr event = parser.getNextEvent();
    if (!event || event->getType() != EventType::Tag) return event;
    if (offset() < event->offset() || offset() > parser.nextEventOffset()) return event;

    auto& tag = static_cast<TagEvent&>(*event);
    for (const TagAttr& attr : attrs_) {
        tag.insertAttr(attr);
    }
    tag.setReference(reference_);
    return event;
}

void BreakPositionList::rebuild(const ExternalReferenceList& references, int base) {
    positions_.clear();
    for (const ExternalReference& reference : references) {
        std::unique_ptr<BreakPosition> position;
        if (reference.createBreakPosition(position, true, base)) {
            insertSorted(std::move(position));
            reference.createBreakPosition(position, false, base);
        }
        insertSorted(std::move(position));
    }
}

void BreakPositionList::insertSorted(std::unique_ptr<BreakPosition> position) {
    const int offset = position->offset();
    const auto place =
        std::find_if_not(positions_.lower_bound(offset), positions_.end(),
                         [&](const auto& entry) { return *entry.second < *position; });
    positions_.emplace_hint(place, offset, std::move(position));
}

EventPtr BreakPositionList::getNextEvent(DocumentParser& parser) {
    if (const BreakPosition* leading = firstUpTo(0); leading && leading->getBreakEvent())
        return deliverFirst(parser);

    EventPtr event = parser.getNextEvent();
    if (!event || positions_.empty()) return event;

    // One event takes any number of attributes; a second break event waits for the next.
    const int reach = parser.nextEventOffset();
    const BreakPosition* due = firstUpTo(reach);
    while (due) {
        parser.putBack(std::move(event));
        event = deliverFirst(parser);
        due = firstUpTo(reach);
        if (due && due->getBreakEvent()) break;
    }
    return event;
}

const BreakPosition* BreakPositionList::firstUpTo(int offset) const {
    if (positions_.empty() || positions_.begin()->first > offset) return nullptr;
    return positions_.begin()->second.get();
}

EventPtr BreakPositionList::deliverFirst(DocumentParser& parser) {
    return positions_.extract(positions_.begin()).mapped()->deliverEvent(parser);
}
