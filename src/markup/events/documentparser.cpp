/*
 * Keeps the queue of parsed events and the place in the source, and reports progress as bytes are
 * read.
 */
#include "markup/events/documentparser.h"

#include "base/memory/deletestream.h"
#include "base/strings/textref.h"
#include "layout/atoms/atomposition.h"
#include "markup/events/progressbase.h"

void DocumentParser::reset(deletestream& stream) {
    queue_.clear();
    source_ = SourceReader(TextRef(stream.text()).untilNul(), static_cast<int>(stream.tellg()));
}

EventPtr DocumentParser::getNextEvent() {
    if (queue_.empty()) return nullptr;
    EventPtr event = std::move(queue_.front());
    queue_.pop_front();
    return event;
}

void DocumentParser::putBack(EventPtr event) {
    if (event) queue_.push_front(std::move(event));
}

int DocumentParser::nextEventOffset() {
    // `getNextEvent` is virtual and may parse further; the event it gives goes back to the front,
    // so looking ahead loses nothing.
    if (queue_.empty()) putBack(getNextEvent());
    return queue_.empty() ? AtomPosition::ENDOFALL.offset() : queue_.front()->offset();
}

void DocumentParser::reportProgress() {
    // An empty source would mean a division by zero.
    if (source_.size() == 0) return;
    const float fraction = static_cast<float>(source_.position()) / source_.size();
    const int shownPercent = static_cast<int>(progress_->progress() * 100);
    // Compares whole percents to spare the receiver needless calls: at byte 505 of 1000 with 0.5
    // shown, 50 is not below 50.
    if (shownPercent < static_cast<int>(fraction * 100))
        progress_->setProgress(fraction, 1, shownPercent);
}
