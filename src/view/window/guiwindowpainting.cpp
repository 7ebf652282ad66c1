// How the window paints and prints, and in which colours.

#include "view/document/selectdocument.h"
#include "view/drawing/rgbconversion.h"
#include "view/drawing/translation.h"
#include "view/styles/styletable.h"
#include "view/window/activecanvas.h"
#include "view/window/extentcanvas.h"

namespace {

/// Slanted letters reach beyond their boxes.
constexpr int kGlyphOverhang = 4;

void drawRange(AtomBase& root, GUICanvas& canvas, const Viewport& viewport,
               const AtomRange& range) {
    GUIRect clip = viewport.visibleRect();
    ++clip.bottom;  // The client rectangle is one pixel short.
    // The walk covers the whole document, and `range` limits what is drawn.
    root.draw(canvas, viewport.origin(), clip, AtomPosition::STARTOFALL, AtomPosition::ENDOFALL,
              true, range);
}

}  // namespace

bool GUIWindow::paint(const GUIRect& rect) {
    // A call from within the drawing is turned away, as `painting_` is still set then.
    if (painting_ || !isLaidOut()) return false;
    painting_ = true;
    if (printCopy_) styleModified();
    // The clip is wanted in the document's coordinates: with the origin at -200, a strip from 0 to
    // 50 becomes 200 to 250.
    rootAtom()->draw(getCanvas(), viewport_.origin(), rect - viewport_.origin());
    painting_ = false;
    return true;
}

// Works in one of two ways. If the window system grants a paint state, the ranges are drawn at
// once. Otherwise they are drawn into an `ExtentCanvas`, which only measures, and the boxes are
// invalidated for a later paint.
void GUIWindow::updateRanges(std::span<const AtomRange> ranges) {
    if (!isLaidOut() || ranges.empty()) return;

    if (std::unique_ptr<GUIPaintState> state = beginPaint()) {
        if (printCopy_) styleModified();
        // The system's caret is taken off while the text beneath it is redrawn. `caret_` is not
        // told, so the same test brings it back after `endPaint`.
        if (caret_.isShown()) hideCaret();
        for (const AtomRange& range : ranges) {
            drawRange(*rootAtom(), getCanvas(), viewport_, range);
        }
        endPaint(std::move(state));
        if (caret_.isShown()) showCaret();
        return;
    }

    const ActiveCanvas canvas(*this);
    ExtentCanvas extents(*canvas);
    for (const AtomRange& range : ranges) {
        drawRange(*rootAtom(), extents, viewport_, range);
        const GUIRect box = extents.takeExtent();
        // A range that drew nothing within the visible part has no box.
        if (!box.isSet()) continue;
        // Only the sides are widened: a box from 100 to 140 is invalidated from 96 to 144.
        invalidateRect(
            {box.left - kGlyphOverhang, box.right + kGlyphOverhang, box.top, box.bottom});
    }
}

paging::PrintedPage GUIWindow::drawpage(AtomBase& atom, GUICanvas& canvas, GUIPoint origin,
                                        const GUIRect& band) {
    const GUIRect& border = viewport_.border();
    return paging::drawPage(atom, canvas, origin, band, border.top + border.bottom);
}

std::optional<int> GUIWindow::findoptimalpageHeight(AtomBase& atom, GUICanvas& canvas,
                                                    const GUIRect& rect) {
    const GUIRect& border = viewport_.border();
    // With the default margins of 15, a height of 800 leaves 770 for the atom.
    return paging::findBreak(atom, canvas, rect.height() - border.top - border.bottom);
}

void GUIWindow::setColor(const GUIColor& text, const GUIColor& background, bool use) {
    // Setting the same colours again does not fill the colour table anew. Without a document, new
    // values are just stored.
    if (text == textColor_ && background == backgroundColor_ && use == useColors_) return;
    textColor_ = text;
    backgroundColor_ = background;
    useColors_ = use;
    updateColors();
}

void GUIWindow::setColor(const RgbColor& text, const RgbColor& background) {
    setColor(toGUIColor(text), toGUIColor(background), true);
}

RgbColor GUIWindow::getBackgroundColor() const {
    // Answers the stored colour even while `useColors_` is off.
    return {backgroundColor_.red(), backgroundColor_.green(), backgroundColor_.blue()};
}

void GUIWindow::setSearchMarkerColor(const RgbColor& selected, const RgbColor& normal) {
    getCanvas().setSearchMarkerColor(selected, normal);
}

void GUIWindow::updateColors() {
    if (!document_) return;
    // The table is filled first and the window's own colours put over it; the other way round they
    // would be overwritten.
    initializeColors();
    assignColors();
}

void GUIWindow::initializeColors() {
    StyleTable::initCanvasColors(document_->canvasGenerator());
}

void GUIWindow::assignColors() {
    if (!useColors_ || !document_) return;
    const auto assign = [this](AtomDocument::Color which, const GUIColor& color) {
        document_->setColor(which, color.red(), color.green(), color.blue());
    };
    assign(AtomDocument::Color::Background, backgroundColor_);
    assign(AtomDocument::Color::Text, textColor_);
}
