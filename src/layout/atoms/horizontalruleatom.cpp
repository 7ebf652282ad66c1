/*
 * Stretches a one-position frame over the room left on the line and paints it. getBreakPos has to
 * run first: it works out the box from the bounds and the pen width, and draw merely shifts that
 * stored box to the origin and outlines it.
 */
#include "layout/atoms/horizontalruleatom.h"

#include <ostream>

#include "layout/atoms/extent.h"
#include "view/drawing/guicanvas.h"
#include "view/drawing/translation.h"

std::unique_ptr<AtomBase> HorizontalRuleAtom::copy(AtomPosition from, AtomPosition to) const {
    return overlaps(from, to) ? std::make_unique<HorizontalRuleAtom>(*this) : nullptr;
}

BreakResult HorizontalRuleAtom::getBreakPos(GUICanvas& canvas, const GUIRect& bounds,
                                            AtomPosition) {
    const int edges = 2 * canvas.getPenWidth(GUIStyle::lightLine());
    // Bounds wider than kMaxLineRoom give no usable line width, so the rule shrinks to its two
    // edges. Otherwise one pixel stays free: bounds 200 wide give 199.
    int width = widthOf(bounds) > kMaxLineRoom ? edges : saturated(widthOf(bounds) - 1);
    if (widthLimit_ != 0) width = std::min(width, widthLimit_);
    // Bounds of width 0 would give -1 without the lower limit.
    box_ = GUIRect{0, std::max(width, 0), 0, edges + 1};
    return {};
}

bool HorizontalRuleAtom::draw(GUICanvas& canvas, GUIPoint origin, const GUIRect&, AtomPosition,
                              AtomPosition, bool, const AtomRange&) {
    // Not laid out yet.
    if (!box_) return false;
    const GUIRect box = *box_ + origin;
    const GUIPoint topLeft{box.left, box.top};
    const GUIPoint topRight{box.right, box.top};
    const GUIPoint bottomLeft{box.left, box.bottom - 1};
    const GUIPoint bottomRight{box.right, box.bottom - 1};

    canvas.drawLine(topLeft, topRight, GUIStyle::darkLine());
    canvas.drawLine(bottomLeft, topLeft, GUIStyle::darkLine());
    canvas.drawLine(topRight, bottomRight, GUIStyle::lightLine());
    canvas.drawLine(bottomRight, bottomLeft, GUIStyle::lightLine());
    return true;
}

std::ostream& HorizontalRuleAtom::displayAtomTree(std::ostream& out, int indent) const {
    return displayPosition(out << std::string(indent, ' ') << "HorizontalRuleAtom ");
}
