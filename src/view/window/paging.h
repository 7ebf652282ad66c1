#pragma once

#include <optional>

#include "base/geometry/geometry.h"

class AtomBase;
class GUICanvas;

/// Cuts a laid-out atom into pages. Heights are counted from the atom's top.
namespace paging {

struct PrintedPage {
    int height;  ///< How far the document has been printed; the next page starts there.
    bool last;
};

/// The greatest height at which a line or a table row ends and which is at most `limit`. Empty when
/// not even the first one fits.
std::optional<int> findBreak(AtomBase& atom, GUICanvas& canvas, int limit);

/// Draws what fits into `band`, a page's body in the atom's coordinates, and leaves `reserve`
/// pixels of it free if it can. Every page but the last gets further: what is taller than a page is
/// cut at the band's edge and drawn on both sides of it, so the device has to clip to the page's
/// body.
PrintedPage drawPage(AtomBase& atom, GUICanvas& canvas, GUIPoint origin, const GUIRect& band,
                     int reserve);

}  // namespace paging
