// The window's document, its layout and scrolling.

#include "view/window/guiwindow.h"

#include "view/document/selectdocument.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"
#include "view/window/activecanvas.h"

namespace {

constexpr int kUnlimitedHeight = 0xFFFFFFF;

/// A window that has not got its size yet is laid out at the second width.
constexpr int kMinLayoutWidth = 10;
constexpr int kFallbackLayoutWidth = 300;

}  // namespace

GUIWindow::GUIWindow(GUIWindowNotify* notify) : GUIWindow(notify, Options{}) {}

GUIWindow::GUIWindow(GUIWindowNotify* notify, const Options& options)
    : notify_(notify),
      viewport_(*this, options.border, options.showScrollbars, options.redrawOnScroll),
      caret_(*this),
      hover_(*this, notify),
      textColor_(options.textColor),
      backgroundColor_(options.backgroundColor) {}

GUIWindow::~GUIWindow() = default;

AtomBase* GUIWindow::rootAtom() const {
    return document_ ? document_->rootAtom() : nullptr;
}

// Both are needed: a document may be set while its layout is still to come, and `setDocument`
// clears the old content for that reason.
bool GUIWindow::isLaidOut() const {
    return rootAtom() && viewport_.hasContent();
}

// Everything that refers to the old document is reset before it goes. Without a valid window, or
// without `relayout`, the new one stays without a layout until a later resize.
void GUIWindow::setDocument(std::unique_ptr<SelectDocument> document, bool relayout) {
    printCopy_.reset();
    lastImage_ = nullptr;
    userSelection_ = false;
    hover_.reset();
    caret_.hide();
    viewport_.clearContent();

    // The canvas holds a pointer to the document's generator, so it has to be switched before the
    // assignment below destroys the old document.
    getCanvas().setGenerator(document ? &document->canvasGenerator() : nullptr);
    document_ = std::move(document);
    styleModified();
    updateColors();

    if (!isValidWindow()) return;
    invalidate();
    if (!document_ || !relayout) return;
    viewport_.horizontal().setPosition(0, false);
    viewport_.vertical().setPosition(0, false);
    onResize(getClientRect().width(), getClientRect().height());
}

// `resizing_` turns away a resize that arrives while `layOut` is still at work. The atoms must
// hear of the new width before they are laid out again.
void GUIWindow::onResize(int width, int height) {
    if (width < 1 || height < 1 || resizing_ || !rootAtom()) return;
    rootAtom()->formatChanged(AtomBase::ChangeType::Width);
    layOut();
    invalidate();

    if (hasFocus()) caretEnabled_ = true;
    updateSelection(false, true, false);
}

// Needs a root atom, which the callers check. A page 400 wide gives the right edge 399; one of 8
// gives 7, which is below the minimum, so 300 is used.
void GUIWindow::layOut() {
    resizing_ = true;
    const GUISize page = viewport_.pageSize();
    const int right = page.width - 1 < kMinLayoutWidth ? kFallbackLayoutWidth : page.width - 1;

    std::optional<GUIRect> content;
    {
        // The block ends the use of the canvas before the viewport and the child windows are
        // changed.
        const ActiveCanvas canvas(*this);
        rootAtom()->getBreakPos(*canvas, {0, right, 0, kUnlimitedHeight});
        content = rootAtom()->getDrawRectangle(*canvas);
    }
    document_->discardRectangles();
    viewport_.setContent(content.value_or(GUIRect{0, 0, 0, 0}), page);
    moveAwayChildren();
    resizing_ = false;
}

void GUIWindow::recombineAllStyles() {
    if (document_) document_->recombineAllStyles();
}

// The styles are marked as modified even when there is nothing to lay out yet. Otherwise the fonts
// are reported as changed first, and the resize then does the layout.
void GUIWindow::reformat() {
    styleModified();
    if (resizing_ || !rootAtom()) return;
    rootAtom()->formatChanged(AtomBase::ChangeType::Fonts);
    onResize(getClientRect().width(), getClientRect().height());
}

bool GUIWindow::callbackImageRead(GUIImage* image, ImageServer*) {
    // A picture that arrives during a parse is in time for the layout that follows it.
    if (!isLaidOut() || document_->isParsing() || resizing_ || !isValidWindow()) return false;
    // Repeated calls for the same picture in a row are handled once; `setDocument` forgets it.
    if (lastImage_ == image) return false;
    lastImage_ = image;

    // The end mark shows whether the query filled in a range. That leaves three cases: a new
    // layout from the picture on, a repaint of just its range, or a repaint of the whole window
    // when its place is unknown.
    AtomRange range{AtomPosition::ENDOFALL, AtomPosition::ENDOFALL};
    if (rootAtom()->isReformatNeeded(AtomBase::ReformatNeedType::ImageArrived, image, &range)) {
        makeRoomFor(range);
    } else if (range.start != AtomPosition::ENDOFALL) {
        updateRanges({&range, 1});
    } else {
        invalidate();
    }
    updateWindow();
    return false;
}

void GUIWindow::makeRoomFor(AtomRange picture) {
    // The line before may have to give up the picture, or take it in.
    picture.start += -1;
    // Called before and after the layout, so it looks up the line and the origin afresh each time.
    // Adding the origin turns document coordinates into those of the window.
    const auto topInWindow = [&] {
        const auto line = rootAtom()->getRangeRectangle(*ActiveCanvas(*this),
                                                        {picture.start, picture.start}, false);
        return line ? line->top + viewport_.origin().y : 0;
    };

    const GUIPoint oldOrigin = viewport_.origin();
    const int oldTop = topInWindow();
    rootAtom()->formatChanged(picture);
    layOut();
    updateCaret();

    // Once the layout has moved the origin, the old and new tops can no longer be compared, so
    // everything is drawn again.
    if (viewport_.origin() != oldOrigin) return invalidate();
    const GUIRect client = getClientRect();
    // What lies above the higher of the two tops has not changed. With 120 before and 100 after,
    // drawing starts at 100; a line above the window counts as 0.
    const int top = std::max(std::min(oldTop, topInWindow()), 0);
    if (top <= client.bottom) invalidateRect({0, client.right + 1, top, client.bottom + 1});
}

void GUIWindow::scrollVertical(Direction direction, int value) {
    // Moving to a given position needs no line height, which saves activating the canvas to
    // measure one.
    const int lineHeight =
        direction == DirPosition ? 0 : ActiveCanvas(*this)->getSpaceRect(1, GUIStyle{}).height();
    afterScrolling(viewport_.scrollVertical(direction, value, lineHeight));
}

void GUIWindow::scrollHorizontal(Direction direction, int value) {
    afterScrolling(viewport_.scrollHorizontal(direction, value));
}

// The caret is placed in window coordinates, so it has to follow each move, and does so before the
// window is redrawn.
void GUIWindow::afterScrolling(bool moved) {
    if (!moved) return;
    updateCaret();
    updateWindow();
}

// The origin is where the document's zero point lies in the window: scrolled down by 200 it is
// -200, and y 50 becomes 250.
GUIPoint GUIWindow::mousePosToDocPos(int x, int y) {
    return GUIPoint{x, y} - viewport_.origin();
}

std::optional<AtomPosition> GUIWindow::positionAt(GUIPoint point, bool strict) {
    if (!isLaidOut()) return std::nullopt;
    return document_->getAtomPosition(*ActiveCanvas(*this), mousePosToDocPos(point.x, point.y),
                                      strict);
}

// Negative offsets are raised to 0, so -1 can only mean that no position was found.
int GUIWindow::getTopLeftWindowPos() {
    const auto position = positionAt({viewport_.border().left, viewport_.border().top}, false);
    return position ? std::max(position->offset(), 0) : -1;
}

void GUIWindow::scrollToTop(int position) {
    if (!isLaidOut()) return;
    const auto line =
        rootAtom()->getRangeRectangle(*ActiveCanvas(*this), {position, position}, false);
    if (!line) return;
    // Starting from the visible rectangle keeps its left and right edges, so the target differs
    // from the present view only in height and vertical place.
    GUIRect target = viewport_.visibleRect();
    target.top = line->top;
    target.bottom = line->bottom;
    afterScrolling(viewport_.reveal(target, Placement::Top));
}
