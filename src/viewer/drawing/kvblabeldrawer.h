#pragma once

#include <QPointer>
#include <QWidget>

#include "view/document/guilabeldrawer.h"

class QPainter;

/// A label that draws with a `QPainter`. It measures without one.
class KVBLabelDrawer : public GUILabelDrawer {
public:
    /// The painter for all drawing from now on, or null. It is not owned, so give another before
    /// drawing again once it has ended; measuring does not touch it. Its pen and font get changed.
    void startWithPainter(QPainter* painter) { painter_ = painter; }

    /// The widget that `invalidate` repaints; may be null.
    void setParentWindow(QWidget* window) { parentWindow_ = window; }

protected:
    void activatecanvas(MultiAtomDocument& document) override;
    void deactivatecanvas(MultiAtomDocument& document) override;
    void fillRect(const GUIRect& rect, const GUIColor& color) override;
    std::unique_ptr<MultiAtomDocument> allocateMultiAtomDocument(
        std::unique_ptr<UTFDocument> document) override;
    void initCanvasColors(UTFDocument& document) override;
    void invalidateRect(const GUIRect& rect, bool erase) override;

private:
    QPainter* painter_ = nullptr;
    QPointer<QWidget> parentWindow_;
};
