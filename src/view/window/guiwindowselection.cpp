// The window's selection and caret, and the text that they point to.

#include "view/document/selectdocument.h"
#include "view/drawing/translation.h"
#include "view/window/activecanvas.h"
#include "view/window/documenttext.h"

namespace {

using Margin = AtomBase::Margin;
using enum GUIDirection;

// Says how a direction moves the caret: `toward` gives the side and `reach` the distance. `Unit`
// keeps the caller's unit, `Page` adds a height to the move, and `Boundary` replaces the unit.
struct CaretStep {
    enum class Reach { Unit, Page, Boundary };

    GUIDirection direction;
    Margin toward;
    Reach reach = Reach::Unit;
};

// A direction that is missing here, such as `DirPosition`, makes `keyboardSelection` do nothing.
constexpr CaretStep kCaretSteps[] = {
    {DirHome, Margin::Top, CaretStep::Reach::Boundary},
    {DirPageUp, Margin::Top, CaretStep::Reach::Page},
    {DirLineUp, Margin::Top},
    {DirLineDown, Margin::Bottom},
    {DirPageDown, Margin::Bottom, CaretStep::Reach::Page},
    {DirRight, Margin::Right},
    {DirLeft, Margin::Left},
    {DirEnd, Margin::Bottom, CaretStep::Reach::Boundary},
};

/// A little less than the window, so that the reader finds the place again.
int caretPageHeight(int windowHeight) {
    // From 60 pixels on, the first term decides: 300 gives 290. Below that the share does, so that
    // small windows still move on: 48 gives 40 rather than 38.
    return std::max(windowHeight - 10, windowHeight * 5 / 6);
}

/// The stretches that are selected in only one of the two, or both where they lie apart.
std::vector<AtomRange> differenceOf(const AtomRange& before, const AtomRange& after) {
    std::vector<AtomRange> ranges;
    const auto add = [&](AtomPosition one, AtomPosition other) {
        // Empty stretches are dropped and the others put in ascending order, whichever way the
        // selection ran.
        if (one != other) ranges.push_back({std::min(one, other), std::max(one, other)});
    };
    // Growing from 10–20 to 10–30 gives just 20–30. Going from 10–20 to a caret at 30 gives 10–20,
    // as the caret itself has no extent.
    if (after.higher() < before.lower() || before.higher() < after.lower()) {
        add(before.start, before.end);
        add(after.start, after.end);
    } else {
        add(before.lower(), after.lower());
        add(before.higher(), after.higher());
    }
    return ranges;
}

int offsetOf(AtomPosition position, bool clamp) {
    // With `clamp`, an offset of -1 becomes 0.
    return clamp ? std::max(position.offset(), 0) : position.offset();
}

}  // namespace

void GUIWindow::setSelection(int start, int end, bool force) {
    if (!document_) return;
    userSelection_ = false;
    // Only `force` moves a selection that is already in view.
    select({start, end}, force ? Placement::Top : Placement::Nearest);
}

// The document must exist. `userSelection_` is left to the caller, and the old selection is read
// before the change, because `updateChanges` compares it with the new one.
void GUIWindow::select(const AtomRange& range, Placement placement) {
    const AtomRange old = document_->selection();
    document_->startSelection(range.start);
    document_->endSelection(range.end);
    updateSelection(false, true, placement == Placement::Top);
    updateChanges(old);
}

void GUIWindow::restoreSelection(int start, int end, bool byUser) {
    if (!document_) return;
    const AtomRange old = document_->selection();
    document_->startSelection(start);
    document_->endSelection(end);
    userSelection_ = byUser;
    // The caret is updated directly, as `updateSelection` would scroll.
    updateCaret();
    updateChanges(old);
}

int GUIWindow::getSelectionStart(bool clamp) const {
    // This is the end where the selection began, so it lies behind `getSelectionEnd` when the user
    // selected backwards.
    return document_ ? offsetOf(document_->selection().start, clamp) : -1;
}

int GUIWindow::getSelectionEnd(bool clamp) const {
    return document_ ? offsetOf(document_->selection().end, clamp) : -1;
}

void GUIWindow::keyboardSelection(Direction direction, AtomSelection unit, bool extend) {
    const CaretStep* step = std::ranges::find(kCaretSteps, direction, &CaretStep::direction);
    if (!isLaidOut() || step == std::end(kCaretSteps)) return;

    const bool byPage = step->reach == CaretStep::Reach::Page;
    // Home and End go all the way, whatever unit the caller asks for.
    if (step->reach == CaretStep::Reach::Boundary) unit = AtomSelection::Boundary;
    const AtomRange old = document_->selection();
    // The move starts from the selection's moving end, even when the selection is then given up
    // for a caret.
    const std::optional<AtomPosition> position =
        document_->movePosition(old.end, step->toward, unit, *ActiveCanvas(*this),
                                byPage ? caretPageHeight(getClientRect().height()) : 0);
    // Where the caret can't go further, an existing selection stays, too.
    if (!position) return;

    // Widened by the user, a found place becomes their selection.
    userSelection_ = true;
    if (extend) {
        document_->endSelection(*position);
    } else {
        document_->startSelection(*position);
    }
    // A page step brings the caret to an edge: the top for page up, the bottom for page down.
    // Other steps scroll as little as possible.
    updateSelection(byPage, direction == DirPageUp, false);
    updateChanges(old);
}

void GUIWindow::updateSelection(bool caretOnly, bool toTop, bool always) {
    // `toTop` counts only if one of these two is set; otherwise the nearest placement is used.
    const bool toEdge = caretOnly || always;
    const Placement edge = toTop ? Placement::Top : Placement::Bottom;

    // Where there is not even a caret, the reader stays where they are.
    const bool hasTarget =
        isLaidOut() && (toEdge || document_->selection().higher() != AtomPosition::STARTOFALL);
    if (hasTarget && viewport_.isScrollable()) {
        const GUIRect target = selectionTarget(caretOnly);
        // After a scroll the window is brought up to date before the caret is placed.
        if (viewport_.reveal(target, toEdge ? edge : Placement::Nearest)) updateWindow();
    }
    // This runs without a scroll as well, since the selection may have changed between empty and
    // not.
    updateCaret();
}

/// The selection's box if the window can hold that, else the caret's.
GUIRect GUIWindow::selectionTarget(bool caretOnly) {
    const ActiveCanvas canvas(*this);
    const GUIRect client = getClientRect();

    // The box of an empty selection is its whole line, which tells nothing of where the caret is.
    if (!caretOnly && document_->anySelection()) {
        const GUIRect box = document_->getDisplayRect(*canvas);
        // A selection too wide or too high for the window can't be shown whole, so its caret end
        // is followed instead.
        if (box.isSet() && box.width() <= client.width() && box.height() <= client.height())
            return box;
    }
    return document_->getCaretRect(*canvas);
}

void GUIWindow::updateChanges(const AtomRange& old) {
    // Has to be called after the change, with the selection from before it.
    if (document_) updateRanges(differenceOf(old, document_->selection()));
}

void GUIWindow::setCaretEnabled(bool enabled) {
    caretEnabled_ = enabled;
    updateCaret();
}

void GUIWindow::updateCaret() {
    // Losing the focus destroys the caret, while a selection or a missing place only hides it.
    if (!caretEnabled_) return caret_.destroy();
    if (!isLaidOut() || document_->anySelection()) return caret_.hide();

    const GUIRect rect = caretBox();
    if (rect == SelectDocument::kNoCaret) return caret_.hide();
    caret_.showAt(rect);
}

GUIRect GUIWindow::caretBox() {
    if (!isLaidOut()) return SelectDocument::kNoCaret;
    const GUIRect rect = document_->getCaretRect(*ActiveCanvas(*this));
    // `kNoCaret` is passed on without the origin; shifted, it would no longer equal the value that
    // `updateCaret` tests for.
    return rect == SelectDocument::kNoCaret ? rect : rect + viewport_.origin();
}

RString GUIWindow::getDocumentData(int from, int to) const {
    return document_ ? document_->getDocumentData(from, to) : RString();
}

int GUIWindow::selectedTextStart() const {
    const int from = offsetOf(document_->selection().lower(), true);
    // Without a link or picture, the anchor start is `ENDOFALL` and the minimum keeps `from`. With
    // a selection from 120 inside a link whose tag begins at 95, the answer is 95.
    return std::min(from, getDocumentAnchorStart(from));
}

RString GUIWindow::getSelectedText() const {
    if (!document_ || !document_->anySelection()) return {};
    // The end is moved only for a picture, so a link may be cut off there.
    const int to = documenttext::behindPictureAt(*document_, document_->selection().higher());
    return getDocumentData(selectedTextStart(), to);
}

RString GUIWindow::getTextBeforeSelection() const {
    if (!document_ || !document_->anySelection()) return {};
    // Sharing `selectedTextStart` with `getSelectedText` makes the two texts meet without gap or
    // overlap.
    return getDocumentData(0, selectedTextStart());
}

int GUIWindow::getDocumentAnchorStart(int position) const {
    const auto start = document_ ? documenttext::anchorStartAt(*document_, position) : std::nullopt;
    return start.value_or(AtomPosition::ENDOFALL.offset());
}

RString GUIWindow::getTextData(AtomPosition from, AtomPosition to, bool hyphen) const {
    // Before there are atoms the text is empty.
    return rootAtom() ? rootAtom()->getTextData(from, to, hyphen) : std::string();
}

int GUIWindow::getOutputAttrs(int position) const {
    return document_ ? documenttext::displayFlagsAt(*document_, position) : 0;
}

std::optional<AtomRange> GUIWindow::getCurrentWord() const {
    return document_ ? document_->getCurrentWord() : std::nullopt;
}

std::optional<AtomRange> GUIWindow::getWordUnderPointPositions(GUIPoint point) {
    const std::optional<AtomPosition> position = positionAt(point, true);
    // A point that hits nothing and a position without a word both give no value.
    return position ? documenttext::wordAt(*document_, *position) : std::nullopt;
}

RString GUIWindow::getWordUnderPoint(GUIPoint point) {
    const std::optional<AtomRange> word = getWordUnderPointPositions(point);
    // The offsets are those of the markup, so the answer is markup, not the text as laid out.
    return word ? getDocumentData(word->start.offset(), word->end.offset()) : RString();
}
