/*
 * Gathers single characters into text runs and queues each run ahead of the event that comes after
 * it.
 */
#include "markup/parser/eventwriter.h"

#include "markup/events/contentsevent.h"

void EventWriter::addEvent(EventPtr event) {
    sendChars();
    queue_.push_back(std::move(event));
}

void EventWriter::addChar(char character) {
    // With "abc" begun at 10 the next character must lie at 13, or at 14 after one escape; at any
    // other offset a new run begins.
    const bool followsOn = runStart_ + std::ssize(run_) + escapes_ == offset_;
    if (!followsOn || run_.size() == kMaxRunLength) sendChars();
    if (run_.empty()) {
        runStart_ = offset_;
        escapes_ = 0;
    }
    run_ += character;
}

std::optional<char> EventWriter::takeLastChar() {
    if (run_.empty()) return std::nullopt;
    const char last = run_.back();
    run_.pop_back();
    offset_ = runStart_ + static_cast<int>(run_.size());
    return last;
}

void EventWriter::sendChars() {
    if (run_.empty()) return;
    queue_.push_back(std::make_unique<ContentsEvent>(runStart_, run_));
    run_.clear();
}
