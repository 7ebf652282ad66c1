/*
 * Gives each label document a canvas of its own and lends it the drawer's painter between
 * activation and deactivation. Outside that span the canvas has none and can only measure.
 */
#include "viewer/drawing/kvblabeldrawer.h"

#include <QPainter>

#include "view/document/multiatomdocument.h"
#include "view/document/utfdocument.h"
#include "viewer/drawing/kvbcanvas.h"
#include "viewer/drawing/kvbstyle.h"
#include "viewer/util/qgeometry.h"

namespace {

class KVBCanvasMultiAtomDocument final : public MultiAtomDocument {
public:
    explicit KVBCanvasMultiAtomDocument(std::unique_ptr<AtomDocument> held)
        : MultiAtomDocument(std::move(held)) {
        // `held` has already been moved into the base, so the generator is reached through
        // `document()`.
        canvas_.setGenerator(&document().canvasGenerator());
        canvas_.setSuppressBackground(true);  // A label fills its own.
    }

    KVBCanvas& canvas() override { return canvas_; }

private:
    KVBCanvas canvas_;
};

KVBCanvas& canvasOf(MultiAtomDocument& document) {
    // The cast is unchecked and holds only for documents made by `allocateMultiAtomDocument`.
    return static_cast<KVBCanvasMultiAtomDocument&>(document).canvas();
}

}  // namespace

void KVBLabelDrawer::activatecanvas(MultiAtomDocument& document) {
    canvasOf(document).setPainter(painter_);
}

void KVBLabelDrawer::deactivatecanvas(MultiAtomDocument& document) {
    canvasOf(document).setPainter(nullptr);
}

void KVBLabelDrawer::fillRect(const GUIRect& rect, const GUIColor& color) {
    if (painter_) painter_->fillRect(toQRect(rect), toQColor(color));
}

std::unique_ptr<MultiAtomDocument> KVBLabelDrawer::allocateMultiAtomDocument(
    std::unique_ptr<UTFDocument> document) {
    return std::make_unique<KVBCanvasMultiAtomDocument>(std::move(document));
}

void KVBLabelDrawer::initCanvasColors(UTFDocument& document) {
    KVBStyle::initCanvasColors(document.canvasGenerator());
    // Comes after the palette, so that black is what remains for the text.
    document.setColor(AtomDocument::Color::Text, 0, 0, 0);
}

void KVBLabelDrawer::invalidateRect(const GUIRect& rect, bool) {
    // The guarded pointer turns null when the widget is destroyed, so a late call does nothing.
    if (parentWindow_) parentWindow_->update(toQRect(rect));
}
