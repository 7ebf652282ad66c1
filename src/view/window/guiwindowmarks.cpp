// The found places and the anchors of the window's document.

#include <algorithm>

#include "layout/anchors/anchortypemap.h"
#include "layout/anchors/atomanchor.h"
#include "view/document/selectdocument.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"
#include "view/window/activecanvas.h"

namespace {

// Edits the found places and external references of the document and turns anchors into
// selections, records or boxes. The document holds the data; the window hands the ranges that
// changed to `updateRanges`, which does nothing before the layout, so places can be added earlier
// than that. Going to a found place or an anchor means selecting it, which also scrolls it into
// view.
constexpr int kFoundCharacterLength = 2;

// A seen link has `kSeen` added to its type, so both kinds stand here in both states and `isLink`
// can compare for equality.
constexpr int kLinkTypes[] = {anchortype::kNormal, anchortype::kNormal + anchortype::kSeen,
                              anchortype::kLink, anchortype::kLink + anchortype::kSeen};

// The info mark counts wherever it stands in the record; a negative index means that it was not
// found.
bool isLink(const AtomAnchor& anchor) {
    return std::ranges::find(kLinkTypes, anchor.type()) != std::end(kLinkTypes) &&
           anchor.record().indexa(0, "IsOnlyInfoAnchor=") < 0;
}

// The bounds are inclusive and the direction of a range does not matter: 10 to 20 holds a caret at
// 20.
bool holds(const AtomRange& outer, const AtomRange& inner) {
    return outer.lower() <= inner.lower() && inner.higher() <= outer.higher();
}

/// Boxes that share a line become one. The boxes of neighbouring lines may overlap a little.
void addToLine(std::vector<GUIRect>& lines, const GUIRect& box) {
    // The middle decides, not an overlap. With a line from 100 to 120, a box from 102 to 118 has
    // its middle at 110 and joins it, while one from 118 to 138 has it at 128 and starts a new
    // line.
    const int middle = box.top + box.height() / 2;
    for (GUIRect& line : lines) {
        if (line.top <= middle && middle < line.bottom) {
            line.join(box);
            return;
        }
    }
    lines.push_back(box);
}

}  // namespace

void GUIWindow::addFoundWords(std::span<const int> values, bool clear, bool repaint) {
    if (!document_) return;
    // The document forgets these ranges here, so they are kept for the repaint that wipes their
    // marks off the window.
    const auto removed = clear ? document_->clearAllFoundPlaces() : std::vector<AtomRange>();
    for (const int value : values) {
        // Position 0 is taken as a word, as a negated 0 could not be told from it.
        if (value >= 0) {
            document_->addFoundWord(value);
        } else {
            // A value of -40 marks the stretch from 40 to 42.
            document_->addFoundPlace(-value, -value + kFoundCharacterLength);
        }
    }
    // Without `repaint` the document is up to date but the window still shows the old marks.
    if (!repaint) return;
    updateRanges(removed);
    updateRanges(document_->foundPlaces());
}

void GUIWindow::addFoundPlaces(std::span<const AtomRange> places, bool clear) {
    if (!document_) return;
    // This repaints the old places by itself, so only the present ones are left for the end of the
    // method.
    if (clear) clearAllFoundPlaces();
    for (const AtomRange& place : places) {
        document_->addFoundPlace(place.start, place.end);
    }
    updateRanges(document_->foundPlaces());
}

void GUIWindow::clearAllFoundPlaces() {
    // The ranges come back after their removal, so the repaint already draws them without marks.
    if (document_) updateRanges(document_->clearAllFoundPlaces());
}

bool GUIWindow::hasFoundPlaces() const {
    return document_ && !document_->foundPlaces().empty();
}

bool GUIWindow::findFoundPlace(bool forward, bool repaint, bool restart) {
    if (!document_) return false;
    const AtomRange old = document_->selection();
    // The search goes on from the current selection. When it finds nothing, the selection and
    // `userSelection_` stay as they were.
    const std::optional<AtomRange> place = document_->findFoundPlace(old, forward, restart);
    if (!place) return false;

    // The place is the program's choice, even where the user had put the caret before.
    userSelection_ = false;
    // `startSelection` alone leaves just a caret, so it has to come before `endSelection`.
    document_->startSelection(place->start);
    document_->endSelection(place->end);
    // The place goes to the top edge even if it is already in view.
    updateSelection(false, true, true);
    if (repaint) updateChanges(old);
    return true;
}

bool GUIWindow::hasAnchors() const {
    return document_ && document_->anchors().count() > 0;
}

std::vector<RString> GUIWindow::getAnchors(int from, int to) const {
    return document_ ? document_->allAnchors(from, to) : std::vector<RString>();
}

void GUIWindow::activateSelectedAnchors() {
    if (!document_ || !notify_) return;
    // The records are held in a local list, so they outlast a change of document by the owner.
    const std::vector<RString> records = document_->allSelectedAnchors();
    if (!records.empty()) notify_->activateAnchor(records);
}

std::vector<GUIRect> GUIWindow::caretLinkBoxes() {
    if (!isLaidOut()) return {};
    const AtomRange selection = document_->selection();
    std::vector<const AtomAnchor*> links;
    for (const AtomAnchor& anchor : document_->anchors()) {
        // Stopping here relies on the anchors being ordered by their lower ends.
        if (anchor.range().lower() > selection.higher()) break;
        // Touching is enough: a caret directly before or behind a link finds it too.
        if (anchor.range().higher() >= selection.lower() && isLink(anchor))
            links.push_back(&anchor);
    }
    // A longer selection shows by itself what Return follows: every link it touches.
    if (document_->anySelection() &&
        (links.size() != 1 || !holds(links.front()->range(), selection)))
        return {};

    const ActiveCanvas canvas(*this);
    std::vector<GUIRect> boxes;
    for (const AtomAnchor* link : links) {
        const AtomPosition end = link->range().higher();
        std::vector<GlyphSpan> spans;
        rootAtom()->getTextGlyphStarts(spans, link->range().lower(), end);
        for (const GlyphSpan& span : spans) {
            // A span may run past the link, so it is cut at the link's end: one of 12 from 30, in
            // a link that ends at 38, is measured from 30 to 38.
            const std::optional<GUIRect> box =
                glyphBox(*canvas, span.start, std::min(span.start + span.length, end.offset()));
            // `glyphBox` answers in the document's coordinates; the origin turns them into those
            // of the window.
            if (box) addToLine(boxes, *box + viewport_.origin());
        }
    }
    return boxes;
}

std::optional<GUIRect> GUIWindow::glyphBox(GUICanvas& canvas, AtomPosition from, AtomPosition to) {
    // A box of a range that a line of a paragraph holds would be that of the whole line, so it
    // is put together from where a caret at its start stands and how wide its letters are. The
    // leaf at `from` itself would be the one before, which ends there.
    AtomBase* leaf = from < to ? AtomBase::findLeaveAtom(rootAtom(), from.offset() + 1) : nullptr;
    // An empty range has no leaf and so ends up without a box.
    const std::optional<GUIRect> letters =
        leaf ? leaf->getDrawRectangle(canvas, from, to) : std::nullopt;
    const std::optional<GUIRect> caret = rootAtom()->getRangeRectangle(canvas, {from, from}, true);
    if (!letters || !caret || letters->width() <= 0) return std::nullopt;
    // The order is left, right, top, bottom. A caret at 50 and letters 30 wide give a box from 50
    // to 80.
    return GUIRect{caret->left, caret->left + letters->width(), caret->top, caret->bottom};
}

bool GUIWindow::findAnchor(bool forward) {
    const AtomAnchor* anchor = document_ ? document_->findAnchor(forward) : nullptr;
    // `select` leaves `userSelection_` alone, whereas `setSelection` would clear it.
    if (anchor) select(anchor->range(), Placement::Nearest);
    return anchor != nullptr;
}

void GUIWindow::setSelectionAnchor(std::string_view name) {
    const AtomRange* fragment = document_ ? document_->generator().findFragment(name) : nullptr;
    // An unknown name changes neither the selection nor the scroll position.
    if (fragment) setSelection(fragment->start.offset(), fragment->end.offset(), true);
}

void GUIWindow::addExternalReference(std::string_view record) {
    if (!document_) return;
    document_->addExternalReference(record);
    updateAnchorRange(record);
}

void GUIWindow::removeExternalReference(std::string_view record) {
    if (!document_) return;
    // The range to repaint is worked out from the record, not looked up in the document, so it can
    // still be found after the removal.
    document_->removeExternalReference(record);
    updateAnchorRange(record);
}

void GUIWindow::updateAnchorRange(std::string_view record) {
    if (!isLaidOut()) return;
    const ExternalReference reference(record);
    const std::optional<AtomAnchor> anchor = AtomAnchor::convertFromRef(reference, nullptr);
    // If the record yields no anchor, its place is unknown and the whole window is repainted.
    if (!anchor) return invalidate();

    // An anchor without extent shows on the character behind it.
    AtomRange range = anchor->range();
    // Where no position follows, the range stays empty.
    if (range.start == range.end) {
        range.end = rootAtom()->createAtomPosition(range.start, {}).value_or(range.end);
    }
    updateRanges({&range, 1});
}

void GUIWindow::updateVisibleAnchors() {
    if (!rootAtom()) return;
    // The old styles go first, so that those added next do not come on top of them.
    document_->generator().removeAnchorStyles(rootAtom());
    document_->generator().addAnchorStyles(rootAtom());
}

void GUIWindow::setAnchorDisplay(bool underline, bool colors, bool bands) {
    // The flags are built from 0, so a caller has to pass all three settings each time.
    unsigned options = 0;
    if (underline) options |= GUICanvas::kUnderlineAnchors;
    if (colors) options |= GUICanvas::kColorAnchors;
    if (bands) options |= GUICanvas::kMarkerBands;
    getCanvas().setOptions(options);
    invalidate();
}

void GUIWindow::setAnchorDisplayMode(int mode) {
    // Negative modes count as shown, too.
    const bool shown = mode != 0;
    setAnchorDisplay(shown, shown, shown);
}
