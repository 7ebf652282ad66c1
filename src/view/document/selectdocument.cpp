/*
 * Adds a selection and a list of found places to a parsed document, and shows both as overlay
 * attributes on its tree. Points on a canvas are turned into positions by a hit test;
 * startSelection() puts both ends there and endSelection() moves the free end, repainting only
 * what changed. The rectangles of selection and caret are computed on demand and dropped whenever
 * the selection or the layout changes. Found places are kept in the order of the text, which
 * adding to them relies on. Whatever replaces the tree or its anchors has to clear the selection
 * or the selected anchor first.
 */
#include "view/document/selectdocument.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <span>
#include <utility>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/strings/printf.h"
#include "layout/anchors/rangestepping.h"

namespace {

// Clamps before it steps, so the result can lie one step outside the text; callers bound it again
// with min or max.
AtomPosition moved(AtomPosition position, int steps) {
    return std::clamp(position, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL).offset() + steps;
}

// Joins the bytes of one character and converts them, so the result compares with UCS codes and
// not with the stored bytes.
int codeOf(std::string_view character) {
    return C_UCS_UTF::UTF2UCS(bookcode::joinBytes(character));
}

/// Whether the search keeps a character in a word: a letter or a digit, not a blank, a
/// punctuation mark or a quotation mark.
bool isWordCharacter(std::string_view character) {
    unsigned char second = 0;
    return C_UCS_UTF::GetNormChar(codeOf(character), kNormIndexKey, second) != 0;
}

/// A mark over the letter before it, which the search keeps in the word.
bool isMark(std::string_view character) {
    return character.size() > 1 && C_UCS_UTF::GetCharAttr(codeOf(character)) == kCombiningMarkClass;
}

/// Where one word ends and the next begins, also inside what is drawn as one word: a blank, a
/// dash or a slash, also one of two bytes. Other signs, such as those of phonetics, stay in it.
bool endsWord(std::string_view character) {
    if (character.size() > 1) {
        constexpr int kNoBreakSpace = 0xA0;
        constexpr int kDashes[] = {0x96, 0x97, bookcode::kPrivateDash, bookcode::kEnDash};
        const int code = codeOf(character);
        return code == kNoBreakSpace || code == bookcode::kHalfBlank ||
               std::ranges::count(kDashes, code) > 0;
    }
    const char byte = character.front();
    // Without the cast, bytes above 0x7F could be negative where char is signed, and would pass
    // for blanks.
    return static_cast<unsigned char>(byte) <= ' ' || byte == '-' || byte == '~' || byte == '/';
}

/// The first word of the stretch from its first drawn letter to its last, given the runs of
/// characters drawn in it and its text: without the blanks, punctuation and markup around the
/// letters, and without the words that a hyphen or slash joins to it. As it is without letters.
/// A run counts characters, which take one byte or more of the text.
AtomRange firstWordIn(AtomRange stretch, std::span<const GlyphSpan> drawn, std::string_view text) {
    // Stays empty until the first letter or digit. For the text "(well-known" at offset 100, drawn
    // as one run, the bracket is passed over, the word starts at 101, its end grows to 105, and
    // the hyphen returns 101 to 105.
    std::optional<AtomRange> letters;
    const int start = stretch.start.offset();
    for (const GlyphSpan& glyphs : drawn) {
        // Keeps the index into `text` from going below 0 when a run begins before the stretch.
        int offset = std::max(glyphs.start, start);
        for (int counted = 0; counted < glyphs.length && offset < stretch.end.offset(); ++counted) {
            const auto index = static_cast<std::size_t>(offset - start);
            if (index >= text.size()) break;
            const std::string_view character = text.substr(
                index, bookcode::characterLength(static_cast<unsigned char>(text[index]), 1));
            // Tested only once a word has begun, so a dash or blank in front of it is skipped
            // instead of ending the search.
            if (letters && endsWord(character)) return *letters;
            const int width = static_cast<int>(character.size());
            if (isWordCharacter(character) || (letters && isMark(character))) {
                if (!letters) letters = AtomRange{offset, offset};
                // Only letters, digits and marks move the end. An apostrophe within a word is
                // taken in when the next letter moves the end past it, while a comma after the
                // last letter stays out.
                letters->end = offset + width;
            }
            offset += width;
        }
    }
    return letters.value_or(stretch);
}

}  // namespace

int SelectDocument::parse(ImgLoaderCallbacks* callbacks, std::string_view styleName,
                          bool deleteOld) {
    // Comes before the parse, while the tree that carries the selection marks is still in place.
    // It also drops the pointer to the selected anchor, which may not outlast the old anchors.
    clearSelection();
    return AtomDocument::parse(callbacks, styleName, deleteOld);
}

void SelectDocument::changeExternalReferences(std::string_view records) {
    // Same order as in parse(): the selected anchor is only pointed to, and the list it belongs to
    // is about to change.
    clearSelection();
    AtomDocument::changeExternalReferences(records);
}

void SelectDocument::removeExternalReference(std::string_view record) {
    selectedAnchor_ = nullptr;  // It may be the one that goes.
    AtomDocument::removeExternalReference(record);
}

bool SelectDocument::layout(int width, GUICanvas& canvas) {
    if (!rootAtom()) return false;
    // References that changed since the last parse are worked in before the lines are broken. This
    // also clears the selection, and the root is fetched again below because the parse may have
    // replaced it.
    if (referencesChanged()) parse();
    discardRectangles();
    // The height is unlimited, so only the width can restrict the layout.
    return rootAtom()->getBreakPos(canvas, {0, width, 0, INT_MAX}).fit == Fit::Fits;
}

void SelectDocument::mark(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    // An empty or reversed range does nothing. endSelection() depends on this, as it passes strips
    // without checking whether they exist.
    if (rootAtom() && from < to) rootAtom()->addAtomAttrs(attrs, from, to);
}

void SelectDocument::unmark(OverlayAttributes attrs, AtomPosition from, AtomPosition to) {
    if (rootAtom() && from < to) rootAtom()->removeAtomAttrs(attrs, from, to);
}

void SelectDocument::startSelection(AtomPosition position) {
    // Takes the marks off the whole old selection. The new one is empty, so there is nothing to
    // mark until endSelection() moves the end.
    unmark(SELECTED_OVERLAYATTRS, selection_.lower(), selection_.higher());
    selection_ = {position, position};
    discardRectangles();
}

void SelectDocument::startSelection(GUICanvas& canvas, GUIPoint point, AtomSelection unit) {
    // The selected anchor is forgotten even if the point hits nothing, although the selection
    // itself then stays as it was.
    selectedAnchor_ = nullptr;
    if (!rootAtom()) return startSelection(AtomPosition::STARTOFALL);
    if (const auto position = hitAt(canvas, {point, unit})) startSelection(*position);
}

void SelectDocument::endSelection(AtomPosition position) {
    if (position == selection_.end) return;
    // Swaps in the new range and keeps the old one, since the strips below are the difference
    // between the two.
    const AtomRange before = std::exchange(selection_, {selection_.start, position});

    const AtomPosition low = selection_.lower();
    const AtomPosition high = selection_.higher();

    // Only the strips that change, so that dragging does not get slower as the selection grows.
    unmark(SELECTED_OVERLAYATTRS, high, before.higher());
    // Going from 10 to 20 back to 10 to 15, the first call clears 15 to 20 and this one gets the
    // empty range 10 to 10. When the end crosses the start, as from 10 to 20 to 5 to 10, the first
    // clears all of 10 to 20.
    unmark(SELECTED_OVERLAYATTRS, before.lower(), low);

    // One position further in, too: a picture at the edge also goes with the strip beside it.
    mark(SELECTED_OVERLAYATTRS, std::max(low, moved(std::min(high, before.higher()), -1)), high);
    // Growing from 10 to 20 up to 10 to 30 marks 19 to 30 above and 10 to 11 here. The bounds by
    // `low` and `high` keep the extra position from marking anything outside the selection.
    mark(SELECTED_OVERLAYATTRS, low, std::min(high, moved(std::max(low, before.lower()), 1)));
    discardRectangles();
}

void SelectDocument::expandSelection(GUICanvas& canvas, GUIPoint point, AtomSelection unit) {
    if (!rootAtom()) return endSelection(AtomPosition::STARTOFALL);
    if (const auto position = hitAt(canvas, {point, unit})) endSelection(*position);
}

void SelectDocument::selectAll() {
    startSelection(AtomPosition::STARTOFALL);
    endSelection(AtomPosition::ENDOFALL);
}

void SelectDocument::clearSelection() {
    // An empty selection at the very start stands for no selection; getCaretRect() gives no caret
    // for it.
    startSelection(AtomPosition::STARTOFALL);
    selectedAnchor_ = nullptr;
}

RString SelectDocument::composePosition(bool startOnly) const {
    // Written with the lower offset first, whichever way the selection was dragged. With
    // `startOnly` the same offset appears twice, so 18 gives "0x12 0x12".
    const AtomRange range{selection_.start, startOnly ? selection_.start : selection_.end};
    return formatted("0x%x 0x%x", range.lower().offset(), range.higher().offset());
}

std::optional<AtomRange> SelectDocument::getCurrentWord() {
    // Looks at the free end of the selection, not at its start. A leaf that is not a word, such as
    // a picture, gives no result.
    const AtomBase* leaf = AtomBase::findLeaveAtom(rootAtom(), selection_.end);
    if (!leaf || leaf->getAtomType() != kWordAtom) return std::nullopt;
    return AtomRange{leaf->getStartOffset(), leaf->getEndOffset()};
}

GUIRect SelectDocument::getDisplayRect(GUICanvas& canvas) {
    // Once computed, the rectangle is returned for whatever canvas is passed, until
    // discardRectangles(). If the tree finds none, nothing is stored and the next call asks again.
    if (!displayRect_ && rootAtom())
        displayRect_ = rootAtom()->getRangeRectangle(canvas, selection_, false);
    return displayRect_.value_or(GUIRect());
}

GUIRect SelectDocument::getCaretRect(GUICanvas& canvas) {
    if (!caretRect_ && rootAtom() && selection_.higher() != AtomPosition::STARTOFALL) {
        caretRect_ = rootAtom()->getRangeRectangle(canvas, selection_, true);
    }
    return caretRect_.value_or(kNoCaret);
}

void SelectDocument::discardRectangles() {
    // Both rectangles depend on the selection and on the line breaks, so a change to either has to
    // end up here.
    displayRect_.reset();
    caretRect_.reset();
}

std::optional<AtomPosition> SelectDocument::hitAt(GUICanvas& canvas, const AtomBase::HitTest& hit) {
    return rootAtom() ? rootAtom()->hitAt(canvas, hit) : std::nullopt;
}

std::optional<AtomPosition> SelectDocument::getAtomPosition(GUICanvas& canvas, GUIPoint point,
                                                            bool strict) {
    return hitAt(canvas, {point, AtomSelection::Character, strict});
}

std::optional<AtomPosition> SelectDocument::movePosition(AtomPosition position,
                                                         AtomBase::Margin direction,
                                                         AtomSelection unit, GUICanvas& canvas,
                                                         int distance) {
    if (!rootAtom()) return std::nullopt;
    // The caret rectangle is that of the current selection, even if `position` lies elsewhere.
    AtomBase::CaretMove move{.direction = direction,
                             .unit = unit,
                             .canvas = &canvas,
                             .distance = distance,
                             .caret = getCaretRect(canvas)};
    // Set afterwards because isForward() needs the finished move to answer.
    move.backward = !move.isForward();
    if (const auto target = rootAtom()->createAtomPosition(position, move)) return target;

    // When there is no target in the wanted unit, the move is tried once more with the boundary as
    // its unit.
    move.unit = AtomSelection::Boundary;
    return rootAtom()->createAtomPosition(position, move);
}

AtomRange SelectDocument::addFoundPlace(AtomPosition one, AtomPosition other) {
    const AtomRange place{std::min(one, other), std::max(one, other)};
    // The binary search needs the list sorted by start. A place with the same start as others goes
    // behind them, and duplicates are not filtered out here as they are in addFoundWord().
    const auto next =
        std::partition_point(foundPlaces_.begin(), foundPlaces_.end(),
                             [&](const AtomRange& each) { return each.start <= place.start; });
    foundPlaces_.insert(next, place);
    mark(FOUND_OVERLAYBIT, place.start, place.end);
    return place;
}

std::optional<AtomRange> SelectDocument::addFoundWord(AtomPosition position) {
    if (!rootAtom()) return std::nullopt;
    // Without a further word to move to, the stretch runs to the end of the text.
    const AtomPosition end = rootAtom()
                                 ->createAtomPosition(position, {.unit = AtomSelection::Word})
                                 .value_or(AtomPosition::ENDOFALL);
    // The move ends where the next word begins, behind the blank or comma that follows the word.
    const AtomRange stepped{std::min(position, end), std::max(position, end)};
    std::vector<GlyphSpan> drawn;
    rootAtom()->getTextGlyphStarts(drawn, stepped.start, stepped.end);
    // The text has to begin exactly at the start of the stretch, because firstWordIn() takes its
    // indexes from there.
    const AtomRange place =
        firstWordIn(stepped, drawn, getDocumentData(stepped.start.offset(), stepped.end.offset()));
    mark(FOUND_OVERLAYBIT, place.start, place.end);

    // Searches from the back for the last place that is not behind the new one, comparing starts
    // and then ends. Words reported in text order are thus placed after a single comparison.
    const auto previous =
        std::find_if(foundPlaces_.rbegin(), foundPlaces_.rend(), [&](const AtomRange& each) {
            return std::pair(each.start, each.end) <= std::pair(place.start, place.end);
        });
    // A place that shares its start or end with the one before it counts as the same word found
    // again, and is not listed twice.
    if (previous != foundPlaces_.rend() &&
        (previous->start == place.start || previous->end == place.end))
        return std::nullopt;
    // base() points just behind `previous`, so the order is kept: with 5 to 9 and 20 to 24 in the
    // list, 12 to 15 goes between them. If no place comes before, it is the front of the list.
    foundPlaces_.insert(previous.base(), place);
    return place;
}

std::vector<AtomRange> SelectDocument::clearAllFoundPlaces() {
    unmark(FOUND_OVERLAYBIT, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL);
    // Hands the old places to the caller and leaves the list empty.
    return std::exchange(foundPlaces_, {});
}

std::optional<AtomRange> SelectDocument::findFoundPlace(const AtomRange& range, bool forward,
                                                        bool restart) const {
    if (foundPlaces_.empty()) return std::nullopt;
    // A restart ignores `range` and begins at the first place, or at the last when going backward.
    if (restart) return forward ? foundPlaces_.front() : foundPlaces_.back();
    return stepFromRange(foundPlaces_, range, forward,
                         [](const AtomRange& place) { return place; });
}

bool SelectDocument::isFirstFoundPlace() const {
    // Tells by the current selection, so it holds only while the first found place is the one
    // selected.
    return !foundPlaces_.empty() && coverTheSame(foundPlaces_.front(), selection_);
}

bool SelectDocument::isLastFoundPlace() const {
    return !foundPlaces_.empty() && coverTheSame(foundPlaces_.back(), selection_);
}

void SelectDocument::selectAnchor(const AtomAnchor& anchor) {
    startSelection(anchor.range().lower());
    endSelection(anchor.range().higher());
    // Keeps only a pointer. The anchor must stay alive until the selection is cleared or started
    // anew at a point, which is why changes to the references reset it.
    selectedAnchor_ = &anchor;
}

const AtomAnchor* SelectDocument::selectAnchor(GUICanvas& canvas, GUIPoint point) {
    // Not strict, so a point beside the text can still find an anchor. If there is none, the
    // selection is left alone and the result is null.
    const std::optional<AtomPosition> position = getAtomPosition(canvas, point, false);
    const AtomAnchor* anchor = position ? findAnchor(*position) : nullptr;
    if (anchor) selectAnchor(*anchor);
    return anchor;
}

std::vector<RString> SelectDocument::allAnchors(AtomPosition from, AtomPosition to) const {
    return anchors().recordsIn(from, to);
}

std::vector<RString> SelectDocument::allSelectedAnchors() const {
    // Takes the ends in text order, as a selection dragged backward has its start behind its end.
    return allAnchors(selection_.lower(), selection_.higher());
}

std::vector<RString> SelectDocument::allAnchorsOn(AtomPosition position) const {
    return allAnchors(position, position);
}
