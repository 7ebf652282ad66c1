// How a word is measured, hit and drawn.

#include "layout/atoms/extent.h"
#include "layout/atoms/wordatom.h"
#include "markup/style/styletree.h"

namespace {

// The left edge of the row stays put, so its right edge is a running sum of widths: boxes 30 and
// 12 wide take it from 0 to 42.
void appendBox(GUIRect& row, const GUIRect& box) {
    row.right += box.width();
    row.top = std::min(row.top, box.top);
    row.bottom = std::max(row.bottom, box.bottom);
}

}  // namespace

// A range that reaches an end of the word takes in all characters on that side: there can be more
// of them than the markup has bytes.
template <typename Visit>
void WordAtom::forEachPiece(AtomPosition from, AtomPosition to, Visit visit) const {
    const auto all = runs();
    if (all.empty()) return;

    const bool fromStart = from <= getStartOffset();
    const bool toEnd = to >= getEndOffset();
    const std::size_t first = fromStart ? 0 : glyphs_.findGlyph(from);
    // The lower limit `first` keeps the loop at one piece or more, even when `to` lies in front of
    // `from`. The subtraction cannot wrap, since a word without runs has returned above.
    const std::size_t last = toEnd ? all.size() - 1 : std::max(glyphs_.findGlyph(to), first);
    for (std::size_t index = first; index <= last; ++index) {
        const TextGlyphInfo& run = all[index];
        const bool isFirst = index == first;
        const bool isLast = index == last;
        // Indices count from the start of the run, and `to` is exclusive. With runs of 3 and 4
        // characters, a range from index 1 of the first to index 2 of the second gives the pieces
        // 1 to 3 and 0 to 2.
        visit(Piece{run, isFirst && !fromStart ? run.indexOf(from) : 0,
                    isLast && !toEnd ? run.indexOf(to) : run.length, isFirst, isLast});
    }
}

GUIRect WordAtom::getGlyphRectangle(GUICanvas& canvas, AtomPosition from, AtomPosition to,
                                    bool hyphen) {
    GUIRect box = kZeroRect;
    forEachPiece(from, to, [&](const Piece& piece) {
        appendBox(box, piece.run.glyph->getRectangle(canvas, piece.from, piece.to,
                                                     hyphen && piece.isLast));
    });
    return box;
}

GUIRect WordAtom::getGlyphDrawRectangle(GUICanvas& canvas, AtomPosition from, AtomPosition to,
                                        bool hyphen) {
    GUIRect box = kZeroRect;
    forEachPiece(from, to, [&](const Piece& piece) {
        TextGUIGlyph& glyph = *piece.run.glyph;
        // A run keeps its full box while letters follow it in a later piece. In a word of 8
        // characters with 2 trailing blanks, a first run that ends at 5 is measured in full, but
        // one that ends at 6 gets its draw rectangle.
        const bool textFollows =
            !piece.isLast && piece.run.textIndex + piece.run.length < length_ - trailingBlanks_;
        appendBox(box, textFollows ? glyph.getRectangle(canvas, piece.from, piece.to, false)
                                   : glyph.getDrawRectangle(canvas, piece.from, piece.to,
                                                            hyphen && piece.isLast));
    });
    return box;
}

BreakResult WordAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds, AtomPosition from) {
    // The measure leaves out the trailing blanks, so a word whose letters fit is not too wide
    // because of the blank behind them.
    const Fit fit =
        fitOf(getGlyphDrawRectangle(canvas, from, AtomPosition::ENDOFALL, false), bounds);
    if (fit == Fit::TooWide) return {fit, translateStringPos(length_ - trailingBlanks_)};
    if (fit == Fit::TooHigh) return {fit, getEndOffset()};
    return {};
}

void WordAtom::formatChanged(ChangeType change) {
    if (change == ChangeType::Width) return;
    for (const TextGlyphInfo& run : runs()) {
        run.glyph->clearWidth();
    }
}

int WordAtom::getSpace(Margin margin, GUICanvas& canvas, AtomPosition from, AtomPosition to) {
    if (margin != Margin::Right || trailingBlanks_ == 0) return 0;
    // The width of a single blank comes straight from the last run's style, without a walk over
    // the pieces.
    if (trailingBlanks_ == 1 && from <= getStartOffset() && to >= getEndOffset()) {
        return runs().back().glyph->styleTree()->getSpaceRect(canvas).width();
    }

    int width = 0;
    forEachPiece(from, to, [&](const Piece& piece) {
        // Relative to the run, this can lie outside it. With 8 characters and 2 blanks, a run
        // starting at 7 gets -1, and `piece.from` wins; a run from 0 to 5 gets 6, behind its end,
        // and the sum relies on such a range having no width.
        const int firstBlank = length_ - trailingBlanks_ - piece.run.textIndex;
        const int start = std::max(piece.from, firstBlank);
        width += piece.run.glyph->getSpaceRectangle(canvas, start, piece.to).width();
    });
    return width;
}

std::optional<GUIRect> WordAtom::getDrawRectangle(GUICanvas& canvas, AtomPosition from,
                                                  AtomPosition to, bool hyphen) {
    return getGlyphDrawRectangle(canvas, from, to, hyphen && needHyphen(to));
}

std::optional<GUIRect> WordAtom::getRangeRectangle(GUICanvas& canvas, const AtomRange& range,
                                                   bool caret, AtomPosition from, AtomPosition to,
                                                   bool hyphen) {
    if (caret) {
        // The caret is one pixel wide and stands at the right edge of the text between `from` and
        // the range's end.
        const GUIRect box = getGlyphRectangle(canvas, from, range.end, false);
        return GUIRect{box.right, box.right + 1, box.top, box.bottom};
    }

    GUIRect box = kZeroRect;
    // A range that ends at or before `from` leaves the box at zero.
    if (const AtomPosition end = std::min(to, range.higher()); end > from) {
        box = getGlyphRectangle(canvas, from, end, hyphen && range.higher() <= to);
    }
    if (range.lower() > from)
        box.left = getGlyphRectangle(canvas, from, range.lower(), false).right;
    return box;
}

std::optional<AtomPosition> WordAtom::hitAt(GUICanvas& canvas, const HitTest& hit,
                                            AtomPosition from, AtomPosition to) {
    if (hit.mustBeInside && !getGlyphRectangle(canvas, from, to, false).isInside(hit.point)) {
        return std::nullopt;
    }
    if (hit.unit == AtomSelection::Character) {
        // The search runs to the word's end, so a hit behind the shown part is pulled back to
        // `to`.
        return std::min(characterAt(canvas, hit.point, from), to);
    }
    // The dereference relies on `getDrawRectangle` giving a value in every case. For a box from 0
    // to 40, x = 19 picks the word's start and x = 20 its end.
    const GUIRect box = *getDrawRectangle(canvas, from, to, true);
    return hit.point.x < (box.left + box.right) / 2 ? getStartOffset() : getEndOffset();
}

AtomPosition WordAtom::characterAt(GUICanvas& canvas, GUIPoint point, AtomPosition from) {
    std::optional<int> textIndex;
    forEachPiece(from, AtomPosition::ENDOFALL, [&](const Piece& piece) {
        // The walk cannot be stopped early, so the pieces behind the first match are skipped here.
        if (textIndex) return;

        // A glyph of one character would not own up to a point on its left edge.
        const int index =
            point.x <= 0 ? piece.from : piece.run.glyph->pointToIndex(point, canvas, piece.from);
        if (index != TextGUIGlyph::kNoIndex) textIndex = piece.run.textIndex + index;
    });
    if (textIndex) return translateStringPos(*textIndex);
    // Behind the letters, not at the word's end: the last word of a paragraph ends behind the
    // break, where a caret stands at the start of the next line.
    return runs().empty() ? getEndOffset() : AtomPosition(runs().back().end());
}

bool WordAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect& clip, AtomPosition from,
                    AtomPosition to, bool hyphen, const AtomRange&) {
    GUIPoint pen = origin;
    forEachPiece(from, to, [&](const Piece& piece) {
        TextGUIGlyph& glyph = *piece.run.glyph;
        const bool withHyphen = piece.isLast && hyphen && needHyphen(to);
        const GUIRect box = glyph.getRectangle(canvas, piece.from, piece.to, withHyphen);

        // The outer runs fill the rest of the word's slot, so that backgrounds have no gaps.
        const GUIRect area{piece.isFirst ? std::min(clip.left, box.left) : box.left,
                           piece.isLast ? origin.x + clip.right - pen.x : box.right, clip.top,
                           clip.bottom};
        // `clip` is relative to `origin`, but the area is relative to the pen. With the origin at
        // 100, the pen at 130 and `clip.right` at 80, the last run's area ends at 50, which is 180
        // on the canvas. The first run needs no such shift, because its pen is still at the
        // origin.
        glyph.draw(canvas, pen, area, piece.from, piece.to, withHyphen);
        pen.x += box.width();
    });
    return !runs().empty();
}
