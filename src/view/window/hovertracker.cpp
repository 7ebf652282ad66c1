/*
 * Remembers the anchors and the word last reported, so that the owner hears of each only when it
 * changes; without an owner, every call sets the cursor from the anchors alone.
 */
#include "view/window/hovertracker.h"

#include "view/window/guiwindowsystem.h"

void HoverTracker::pointAt(const GUIWindowNotify::Records& anchors,
                           const std::optional<Word>& word) {
    if (!notify_) return system_.setCurrentCursor(GUIWindowNotify::cursorFor(anchors));

    if (anchors != anchors_) {
        anchors_ = anchors;
        system_.setCurrentCursor(notify_->aboveAnchor(anchors));
    }
    if (word && word->range != word_) {
        word_ = word->range;
        notify_->aboveWord(word->range.start.offset(), word->range.end.offset(), word->attrs);
    }
}

void HoverTracker::pointAtNothing() {
    // The word is kept, so returning to it is not reported again.
    anchors_.clear();
    system_.setCurrentCursor(GUIWindowNotify::kTextCursor);
}

void HoverTracker::reset() {
    word_.reset();
    if (!anchors_.empty()) pointAtNothing();
}
