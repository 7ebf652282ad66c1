/*
 * Finds where a laid-out atom can be cut between lines and draws one page at a time. `drawPage`
 * turns the band into heights from the atom's top, lets `endOfPage` pick the cut through
 * `findBreak`, and returns the height at which the caller's next band has to start.
 */
#include "view/window/paging.h"

#include "layout/atoms/atombase.h"

namespace paging {
namespace {

/// A page that would hold no more than this is not worth a break.
constexpr int kMinPageHeight = 10;

int endOfPage(AtomBase& atom, GUICanvas& canvas, int start, int edge, int reserve) {
    // With start 0, edge 800 and reserve 50, breaks up to 750 are tried first, then up to 800. An
    // empty result compares below any number, so it fails the test as well.
    for (const int limit : {edge - reserve, edge}) {
        const std::optional<int> height = findBreak(atom, canvas, limit);
        if (height > start + kMinPageHeight) return *height;
    }
    return edge;
}

}  // namespace

std::optional<int> findBreak(AtomBase& atom, GUICanvas& canvas, int limit) {
    const std::optional<GUIRect> whole = atom.getDrawRectangle(canvas);
    if (!whole) return std::nullopt;

    std::optional<int> best;
    // Halving the offsets relies on line bottoms not moving up as offsets grow. An offset without
    // a box counts as fitting but sets no height.
    for (int low = atom.getStartOffset(), high = atom.getEndOffset(); low <= high;) {
        const int middle = low + (high - low) / 2;

        // The box of an empty range is that of its whole line, or of its table cell.
        const std::optional<GUIRect> line = atom.getRangeRectangle(canvas, {middle, middle}, false);
        if (line && line->bottom - whole->top > limit) {
            high = middle - 1;
            continue;
        }
        if (line) best = std::max(best.value_or(0), line->bottom - whole->top);
        low = middle + 1;
    }
    return best;
}

PrintedPage drawPage(AtomBase& atom, GUICanvas& canvas, GUIPoint origin, const GUIRect& band,
                     int reserve) {
    const std::optional<GUIRect> whole = atom.getDrawRectangle(canvas);
    if (!whole) return {0, true};
    const int start = band.top - whole->top;
    const int edge = band.bottom - whole->top;
    if (edge <= start || whole->height() <= start) return {start, true};

    const bool last = whole->height() <= edge;
    const int end = last ? whole->height() : endOfPage(atom, canvas, start, edge, reserve);
    atom.draw(canvas, origin, {band.left, band.right, band.top, whole->top + end});
    return {end, last};
}

}  // namespace paging
