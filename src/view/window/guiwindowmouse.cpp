// What the mouse does in the window. The owner is always told last, as it may replace the document.

#include <utility>

#include "view/document/selectdocument.h"
#include "view/window/activecanvas.h"
#include "view/window/documenttext.h"

// Turns presses, moves and releases into selections and activated anchors. A drag runs from
// `startMouseDrag`, which captures the mouse, through `continueMouseDrag` to `finishMouseDrag`; a
// context click shares `dragging_`, but `contextSelecting_` keeps its moves from extending the
// selection. This method is the common step and needs a laid-out document. It keeps the old
// selection so that `updateChanges` repaints just the difference, and converts the point before
// `updateSelection` may scroll.
void GUIWindow::mouseSelection(GUIPoint point, AtomSelection unit, bool extend) {
    const AtomRange old = document_->selection();
    const GUIPoint inDocument = mousePosToDocPos(point.x, point.y);
    userSelection_ = true;
    if (extend) {
        document_->expandSelection(*ActiveCanvas(*this), inDocument, unit);
    } else {
        document_->startSelection(*ActiveCanvas(*this), inDocument, unit);
    }
    updateSelection(false, true, false);
    updateChanges(old);
}

void GUIWindow::startMouseDrag(int x, int y, AtomSelection unit, bool extend) {
    // A drag still open gives up its capture before a new one is taken.
    endDrag();
    contextSelecting_ = false;
    if (!isLaidOut()) return;
    setFocus();
    setCapture();
    dragging_ = true;
    mouseSelection({x, y}, unit, extend);
}

void GUIWindow::continueMouseDrag(int x, int y, AtomSelection unit) {
    if (isLaidOut()) hoverOver({x, y});
    // The layout is tested again because the owner, told of what the mouse is over, may have
    // replaced the document.
    if (isLaidOut() && dragging_ && !contextSelecting_) mouseSelection({x, y}, unit, true);
}

void GUIWindow::hoverOver(GUIPoint point) {
    const std::optional<AtomPosition> position = positionAt(point, true);
    if (!position) return hover_.pointAtNothing();

    std::optional<HoverTracker::Word> word;
    if (const auto range = documenttext::wordAtomAt(*document_, *position)) {
        // One past the start lies within the word; the start is also where the text before it
        // ends.
        word = {*range, getOutputAttrs(range->start.offset() + 1)};
    }
    hover_.pointAt(document_->allAnchorsOn(*position), word);
}

/// False when there was none.
bool GUIWindow::endDrag() {
    // The flag falls before the release, so a call back into this method finds no drag to end.
    if (!std::exchange(dragging_, false)) return false;
    releaseCapture();
    return true;
}

bool GUIWindow::finishMouseDrag(int x, int y, AtomSelection unit) {
    // `endDrag` comes first, so the capture is released even if the document has gone.
    if (!endDrag() || !isLaidOut()) return false;
    contextSelecting_ = false;
    mouseSelection({x, y}, unit, true);
    // Only a release that leaves the selection empty counts as a click.
    return !document_->anySelection() && activateClickedAnchors({x, y});
}

bool GUIWindow::activateClickedAnchors(GUIPoint point) {
    if (!notify_ || !positionAt(point, true)) return false;
    const std::vector<RString> records = document_->allSelectedAnchors();
    if (records.empty()) return false;

    const AtomRange old = document_->selection();
    // The clicked anchor becomes the selection as a whole; `records` was collected before that,
    // from the caret.
    if (const AtomAnchor* anchor = document_->findAnchor(old.start))
        document_->selectAnchor(*anchor);
    updateSelection(false, true, false);
    updateChanges(old);
    notify_->activateAnchor(records);
    return true;
}

bool GUIWindow::mouseWordSelection(int x, int y) {
    const std::optional<AtomPosition> position = positionAt({x, y}, true);
    if (!position) return false;

    if (const std::optional<AtomRange> word = documenttext::wordAt(*document_, *position)) {
        setSelection(word->start.offset(), word->end.offset());
        // This has to follow `setSelection`, which clears the flag.
        userSelection_ = true;
        if (notify_) notify_->activateSearch(word->start.offset(), word->end.offset());
    }
    return true;
}

void GUIWindow::startMouseContextSelection(int x, int y) {
    if (dragging_ || !isLaidOut()) return;
    setFocus();

    const AtomRange selection = document_->selection();
    const std::optional<AtomPosition> position = positionAt({x, y}, false);
    // A click on the selection keeps it, edges included: with 20 to 30 selected, 30 keeps it and
    // 31 moves the caret there.
    if (position && (*position < selection.lower() || *position > selection.higher())) {
        setSelection(position->offset(), position->offset());
    }
    dragging_ = true;
    contextSelecting_ = true;
    setCapture();
}

void GUIWindow::finishMouseContextSelection(int, int) {
    // `contextSelecting_` stays set, as `showContextSelectionMenu` still needs it.
    endDrag();
}

bool GUIWindow::showContextSelectionMenu(int x, int y) {
    if (!contextSelecting_ || !notify_ || !document_) return false;

    // Where the menu opens on the press, it also swallows the release.
    endDrag();
    // One press opens one menu at most.
    contextSelecting_ = false;
    const GUIPoint point = mousePosToContextMenuPos(x, y);
    notify_->userWantObjectMenu(document_->allSelectedAnchors(), true, point.x, point.y);
    return true;
}
