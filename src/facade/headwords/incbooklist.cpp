#include "facade/headwords/incbooklist.h"

#include <algorithm>

namespace {

void insertInOrder(EntryList& list, HeadwordLines lines) {
    for (HeadwordLine& line : lines)
        list.insert(std::upper_bound(list.begin(), list.end(), line), std::move(line));
}

}  // namespace

void IncBookList::initialize(std::unique_ptr<HeadwordSource> source) {
    source_ = std::move(source);
    behind_.clear();
    ahead_.clear();
    reachedStart_ = reachedEnd_ = !source_;
}

void IncBookList::continueForwardSearch(std::size_t count) {
    if (reachedEnd_ || ahead_.size() >= count) return;
    insertInOrder(ahead_, source_->readForward(count - ahead_.size()));
    reachedEnd_ = ahead_.size() < count;
}

void IncBookList::continueBackwardSearch(std::size_t count) {
    if (reachedStart_ || behind_.size() >= count) return;
    insertInOrder(behind_, source_->readBackward(count - behind_.size()));
    reachedStart_ = behind_.size() < count;
}

void IncBookList::loadFirstMatch() {
    if (source_) insertInOrder(ahead_, source_->readFirstMatch());
    reachedStart_ = reachedEnd_ = true;
}

void IncBookList::moveFirstEntryForward() {
    behind_.push_back(std::move(ahead_.front()));
    ahead_.pop_front();
}

void IncBookList::moveFirstEntryBackward() {
    ahead_.push_front(std::move(behind_.back()));
    behind_.pop_back();
}
