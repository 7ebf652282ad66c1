/*
 * Measures, draws and hit-tests one parsed tree on the canvas of its owner. The layout is put off
 * until the first call that measures or draws, and the width given then stays in force. Selection
 * and selection colour are laid over the whole tree, and the item remembers both so that a
 * repeated call changes nothing.
 */
#include "view/document/multidocumentitem.h"

#include "view/document/multiatomdocument.h"

namespace {

constexpr int kUnlimited = 0x0FFFFFFF;
constexpr AtomPosition kStart = AtomPosition::STARTOFALL;
constexpr AtomPosition kEnd = AtomPosition::ENDOFALL;

}  // namespace

void MultiDocumentItem::layOutOnce(int maxWidth) {
    // Later widths are ignored from here on.
    if (!needsLayout_) return;
    root_->formatChanged(AtomBase::ChangeType::Fonts);
    root_->getBreakPos(owner_.canvas(), {0, maxWidth != 0 ? maxWidth : kUnlimited, 0, kUnlimited});
    needsLayout_ = false;
}

GUIRect MultiDocumentItem::getDrawRect(int maxWidth) {
    layOutOnce(maxWidth);
    return root_->getDrawRectangle(owner_.canvas(), kStart, kEnd, true)
        .value_or(GUIRect{0, 0, 0, 0});
}

bool MultiDocumentItem::draw(GUIPoint point, const GUIRect& clip) {
    // No width limit applies if this is the first layout, so a text that should wrap has to be
    // measured with getDrawRect() before it is drawn.
    layOutOnce(0);
    root_->draw(owner_.canvas(), point, clip);
    return true;
}

// Does not lay out the tree, as getDrawRect() and draw() do.
std::optional<AtomPosition> MultiDocumentItem::getAtomPosition(GUICanvas& canvas, GUIPoint point,
                                                               bool strict) {
    return root_->hitAt(canvas, {point, AtomSelection::Character, strict});
}

std::optional<AtomPosition> MultiDocumentItem::getAtomPosition(GUIPoint point, bool strict) {
    return getAtomPosition(owner_.canvas(), point, strict);
}

AtomBase* MultiDocumentItem::getAtom(AtomPosition position) const {
    return AtomBase::findLeaveAtom(root_.get(), position);
}

void MultiDocumentItem::setSelected(bool selected) {
    // Keeps adding and removing the attribute in strict alternation.
    if (selected == selected_) return;
    selected_ = selected;
    if (selected) {
        root_->addAtomAttrs(SELECTED_OVERLAYATTRS, kStart, kEnd);
    } else {
        root_->removeAtomAttrs(SELECTED_OVERLAYATTRS, kStart, kEnd);
    }
}

void MultiDocumentItem::setSelectedColor(SelectedColor color) {
    if (color == selectedColor_) return;
    // The old style goes first, so that the two colours never lie on the text together. There is
    // nothing to remove or add for None or for a style the document lacks.
    if (const AtomStyle* style = styleOf(selectedColor_))
        root_->removeAtomStyle(style, kStart, kEnd);
    if (const AtomStyle* style = styleOf(color)) root_->addAtomStyle(style, kStart, kEnd);
    selectedColor_ = color;
}

const AtomStyle* MultiDocumentItem::styleOf(SelectedColor color) const {
    if (color == SelectedColor::None) return nullptr;
    return owner_.document().getStyle(color == SelectedColor::First ? "SelectedColor1"
                                                                    : "SelectedColor2");
}

// Each member of `tree` is moved from once, so handing the root to the base first leaves the
// references and anchors intact.
MultiAnchorDocumentItem::MultiAnchorDocumentItem(MultiAtomDocument& owner, AtomDocument::Tree tree)
    : MultiDocumentItem(owner, std::move(tree.root)),
      records_(std::move(tree.references)),
      anchors_(std::move(tree.anchors)) {}

std::vector<RString> MultiAnchorDocumentItem::allAnchorsOn(AtomPosition position) const {
    return anchors_.recordsIn(position, position);
}
