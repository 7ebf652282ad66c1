// What a list container answers once it has its lines.

#include "layout/atoms/extent.h"
#include "layout/lines/listcontaineratom.h"
#include "markup/style/styletree.h"
#include "view/drawing/translation.h"

namespace {

/// In extracted text, one blank stands for so many pixels of alignment.
constexpr int kPixelsPerBlank = 9;

}  // namespace

std::size_t ListContainerAtom::firstLineFrom(AtomPosition from) const {
    return from <= getStartOffset() ? 0 : lines_.findLine(from);
}

/// The number of lines that start before `to`.
std::size_t ListContainerAtom::linesBefore(AtomPosition to) const {
    // Looking up the place before `to` leaves out a line that begins exactly there. With lines
    // starting at 0, 10 and 20, a `to` of 10 finds the line of 9, index 0, and gives 1.
    return to >= getEndOffset() ? lines_.size() : lines_.findLine(to.offset() - 1) + 1;
}

// An empty container has a known extent of zero. One with children but no lines is not laid out
// yet and has no answer.
std::optional<GUIRect> ListContainerAtom::rectangleWithoutLines() const {
    return children().empty() ? std::optional(kZeroRect) : std::nullopt;
}

std::optional<GUIRect> ListContainerAtom::getDrawRectangle(GUICanvas& canvas, AtomPosition from,
                                                           AtomPosition to, bool) {
    // Layout may have stopped partway, so there is no box until it has reached the end of the
    // wanted range. `to` is capped at the container's end, as layout gets no further than that.
    if (lines_.empty() || createLastFormatedPos() < std::min(to, createAtomEnd())) {
        return rectangleWithoutLines();
    }
    const bool whole = from <= getStartOffset() && to >= getEndOffset();
    // Only the box of the whole is kept, and it holds for just as long as the lines do.
    if (whole && drawRect_) return drawRect_;

    const std::size_t first = firstLineFrom(from);
    GUIRect box = lines_[first].rect();
    for (std::size_t index = first + 1, end = linesBefore(to); index < end; ++index) {
        const AlignedAtomLine& line = lines_[index];
        box.left = std::min(box.left, line.rect().left);
        box.right = std::max(box.right, line.rect().right);
        // A line's rectangle counts from its own y, the box from that of the first line. With the
        // first line at 40 and this one at 70 with a bottom of 12, the box ends at 42.
        box.bottom = line.y() - lines_[first].y() + line.rect().bottom;
    }
    box = box - GUIPoint{getSpace(Margin::Left, canvas), 0};
    if (whole) drawRect_ = box;
    return box;
}

std::optional<GUIRect> ListContainerAtom::getRangeRectangle(GUICanvas& canvas,
                                                            const AtomRange& range, bool caret,
                                                            AtomPosition from, AtomPosition to,
                                                            bool hyphen) {
    if (lines_.empty()) return rectangleWithoutLines();

    // The result counts from the line that holds `from`, which need not be the container's first.
    const GUIPoint origin{getSpace(Margin::Left, canvas), lines_[firstLineFrom(from)].y()};
    const auto toOwn = [&](const GUIRect& box, const AlignedAtomLine& line) {
        return box + GUIPoint{0, line.y()} - origin;
    };
    const auto boxOn = [&](const AlignedAtomLine& line) {
        const auto box = line.getRangeRectangle(canvas, range, caret, from, to, hyphen);
        return box ? toOwn(*box, line) : box;
    };

    // The end comes first because a caret needs nothing else.
    const AlignedAtomLine& endLine = lines_[lines_.findLine(range.end)];
    const std::optional<GUIRect> endBox = boxOn(endLine);
    if (!endBox || caret) return endBox;

    const AlignedAtomLine& startLine = lines_[lines_.findLine(range.start)];
    if (&startLine == &endLine) {
        // A range within one line takes the box of the whole line. A page keeps the narrower
        // answer, since its line holds an entire paragraph or table.
        return getAtomType() == kPageAtom ? endBox : toOwn(endLine.rect(), endLine);
    }
    const std::optional<GUIRect> startBox = boxOn(startLine);
    return startBox ? endBox->getUnion(*startBox) : startBox;
}

std::optional<AtomPosition> ListContainerAtom::hitAt(GUICanvas& canvas, const HitTest& hit,
                                                     AtomPosition from, AtomPosition to) {
    if (lines_.empty()) {
        return children().empty() ? AtomBase::hitAt(canvas, hit, from, to) : std::nullopt;
    }

    std::size_t index = firstLineFrom(from);
    const int y = lines_[index].y() + hit.point.y;
    // Takes the first line whose bottom is not above the point. With lines at 0 and 20 and bottoms
    // of 15, a y of 17 lies in the gap and goes to the lower line. A point below everything goes
    // to the last one.
    while (index + 1 < lines_.size() && lines_[index].y() + lines_[index].rect().bottom < y) {
        ++index;
    }

    const AlignedAtomLine& line = lines_[index];
    HitTest onLine = hit;
    onLine.point = {hit.point.x + getSpace(Margin::Left, canvas), y - line.y()};
    return line.hitAt(canvas, onLine, line.endPosition());
}

std::optional<AtomPosition> ListContainerAtom::createAtomPosition(AtomPosition position,
                                                                  const CaretMove& move) {
    if (children().empty()) return AtomBase::createAtomPosition(position, move);
    if (!move.isVertical() || move.unit == AtomSelection::Boundary) {
        return ContainerAtom::createAtomPosition(position, move);
    }
    if (lines_.empty() || !move.canvas || !move.caret.isSet()) return std::nullopt;

    if (move.distance > 0) {
        const GUIRect& caret = move.caret;
        // The target lies at least one pixel outside the caret. For a caret from 10 to 25 and a
        // distance of 5, that is 26 instead of 15 going down, and 9 instead of 20 going up.
        const int y = move.isForward() ? std::max(caret.top + move.distance, caret.bottom + 1)
                                       : std::min(caret.bottom - move.distance, caret.top - 1);
        if (auto found = hitAt(*move.canvas, {{caret.left, y}, move.unit})) return found;
    }
    return moveVertically(position, move);
}

/// Goes on from line to line for as long as the move's distance lasts, and uses it up.
std::size_t ListContainerAtom::skipLines(std::size_t index, CaretMove& move) const {
    while (move.distance > 0 && (move.isForward() ? index + 1 < lines_.size() : index > 0)) {
        const std::size_t next = move.isForward() ? index + 1 : index - 1;
        const int step = std::abs(lines_[next].y() - lines_[index].y());
        if (step > move.distance) break;
        move.distance -= step;
        index = next;
    }
    return index;
}

std::optional<AtomPosition> ListContainerAtom::moveVertically(AtomPosition position,
                                                              const CaretMove& move) {
    GUICanvas& canvas = *move.canvas;
    const bool down = move.isForward();
    const GUIRect caret = move.caret + GUIPoint{getSpace(Margin::Left, canvas), 0};
    CaretMove onLine = move;

    for (std::size_t index = skipLines(lines_.findLine(position), onLine);;) {
        onLine.caret = caret - GUIPoint{0, lines_[index].y()};
        // The line itself is tried first, with whatever distance is left, before the caret goes on
        // to a neighbour.
        if (auto found = lines_[index].createAtomPosition(position, onLine)) return found;

        // Without an answer, the caller learns that no line is left in this direction.
        if (down ? index + 1 == lines_.size() : index == 0) return std::nullopt;
        index = down ? index + 1 : index - 1;

        const AlignedAtomLine& line = lines_[index];
        // The caret keeps its x and enters by the nearer edge: the top going down, the bottom
        // going up.
        const GUIPoint entry{caret.left, down ? line.rect().top : line.rect().bottom};
        const auto found = line.hitAt(canvas, {entry, move.unit}, AtomPosition::ENDOFALL);
        // A hit on the old position would not move the caret, so it does not end the search.
        if (found && *found != position) return found;
        if (found && !down) {
            // The line above ends where the caret's line begins; its last place is one step back.
            const auto before = createAtomPosition(position, {.direction = Margin::Left});
            if (before && *before < position) return before;
        }
    }
}

bool ListContainerAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip,
                             AtomPosition from, AtomPosition to, bool, const AtomRange& range) {
    if (children().empty()) return true;
    // Children without lines cannot be drawn before a layout; false reports that.
    if (lines_.empty()) return false;

    const int margin = getSpace(Margin::Left, canvas);
    const std::size_t first = firstLineFrom(from);
    // At least the line that holds `from` is drawn.
    const std::size_t end = std::max(linesBefore(to), first + 1);
    // A window draws each found word on its own, so the lines before the range are not walked.
    const std::size_t inRange = std::max(first, lines_.findLineForward(range.lower()));
    for (std::size_t index = inRange; index < end; ++index) {
        const AlignedAtomLine& line = lines_[index];
        const int y = line.y() - lines_[first].y();
        // Lines follow each other downwards and in text order. One above the clip or before the
        // range is passed over, while the first one below or behind ends the loop.
        if (y + line.rect().bottom <= clip.top || line.endPosition() < range.lower()) continue;
        if (y + line.rect().top >= clip.bottom || line.startPosition() > range.higher()) break;

        // The clip is handed on relative to the line: 100 to 200 becomes -20 to 80 for a line at
        // 120. The 64-bit difference keeps extreme clip bounds from overflowing.
        line.draw(canvas, {origin.x, origin.y + y}, margin, saturated(std::int64_t{clip.top} - y),
                  saturated(std::int64_t{clip.bottom} - y), range);
    }
    return true;
}

std::string ListContainerAtom::indentationOf(const AlignedAtomLine& line) const {
    if (!(getAtomType() & kParagraphBit) || line.isEmpty()) return {};

    const AlignedAtom& first = line.atoms().front();
    const StyleTree* style = first.atom->getActiveStyle(first.atom->getStartOffset());
    const StyleAttrs& attrs = (style ? style : styleTree())->attrs();
    // The style counts in hundredths of a blank, so 400 gives four. Negative margins become 0, as
    // the count must not be negative when the string is made.
    int count = std::max(attrs.left.value / 100, 0);
    if (attrs.alignment.horizontal == HAlignType::Right ||
        attrs.alignment.horizontal == HAlignType::Center) {
        // An aligned line has been shifted, and its offset shows by how much: 50 pixels add five
        // blanks.
        count += std::max(first.offset / kPixelsPerBlank, 0);
    }
    return std::string(count, ' ');
}

std::string ListContainerAtom::getTextData(AtomPosition from, AtomPosition to, bool hyphen) const {
    if (lines_.empty() || lines_.back().endPosition() < from) return {};

    std::string text;
    const std::size_t first = lines_.findLineForward(from);
    for (std::size_t index = first; index < lines_.size(); ++index) {
        const AlignedAtomLine& line = lines_[index];
        const bool isLast = line.endPosition() >= to;
        // Text that begins in the middle of a line gets no indentation for that line.
        if (index != first || line.startPosition() >= from) text += indentationOf(line);
        for (const AlignedAtom& placed : line.atoms()) {
            if (placed.atom->getEndOffset() < from || placed.atom->getStartOffset() > to) continue;
            // Hyphens are passed on only for lines that the text runs past, not for the one where
            // it ends.
            text += placed.atom->getTextData(from, to, hyphen && !isLast);
        }
        if (isLast) break;
        // The lines of a table item are joined without a break.
        if (getAtomType() != kTableItemAtom) text += '\n';
    }
    return text;
}
