#include "facade/headwords/incbooklist.h"

#include <algorithm>

namespace {

/// Lines mostly come in order already.
void sortLines(HeadwordLines& lines) {
    if (!std::ranges::is_sorted(lines)) std::ranges::sort(lines);
}

}  // namespace

// The lines go before the source that holds their texts.
void IncBookList::initialize(std::unique_ptr<HeadwordSource> source) {
    behind_.clear();
    ahead_.clear();
    source_ = std::move(source);
    placedBehind_ = placedAhead_ = 0;
    reachedStart_ = reachedEnd_ = !source_;
}

// A source may answer more lines than asked for, in any order: each answer is sorted. A book whose
// lines are out of order is shown in the order it gives them, each line placed by its key among
// those of the other books.
const HeadwordLine* IncBookList::nextUnplaced(std::size_t count) {
    if (ahead_.size() == placedAhead_ && !reachedEnd_) {
        HeadwordLines lines = source_->readForward(count);
        sortLines(lines);
        reachedEnd_ = lines.size() < count;
        ahead_.append(std::move(lines));
    }
    return ahead_.size() > placedAhead_ ? &ahead_[placedAhead_] : nullptr;
}

const HeadwordLine* IncBookList::previousUnplaced(std::size_t count) {
    if (behind_.size() == placedBehind_ && !reachedStart_) {
        HeadwordLines lines = source_->readBackward(count);
        sortLines(lines);
        reachedStart_ = lines.size() < count;
        behind_.prepend(std::move(lines));
    }
    return behind_.size() > placedBehind_ ? &behind_[behind_.size() - placedBehind_ - 1] : nullptr;
}

void IncBookList::loadFirstMatch() {
    if (source_) {
        HeadwordLines lines = source_->readFirstMatch();
        sortLines(lines);
        ahead_.clear();
        ahead_.append(std::move(lines));
    }
    reachedStart_ = reachedEnd_ = true;
}

void IncBookList::moveFirstEntryForward() {
    behind_.pushBack(ahead_.takeFront());
    --placedAhead_;
    ++placedBehind_;
}

void IncBookList::moveFirstEntryBackward() {
    ahead_.pushFront(behind_.takeBack());
    --placedBehind_;
    ++placedAhead_;
}
