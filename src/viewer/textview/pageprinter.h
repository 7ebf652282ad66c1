#pragma once

#include <QPainter>

#include "viewer/drawing/kvbcanvas.h"

class AtomBase;
class GUIWindow;
class QPrinter;

/// One print job: atoms of a window's document on pages with margins of an inch, a rule, a page
/// number and a footer. Text and pictures come out as large as on a screen of 96 dots per inch.
class PagePrinter {
public:
    PagePrinter(GUIWindow& window, QPrinter& printer, QString footer);

    /// Lays the atom out anew and takes its marks off, so give a copy. Null prints a blank page.
    /// False when the printer fails.
    bool print(AtomBase* atom);

private:
    /// What is taller than a page is cut in two, but a word never is: it goes, whole, on the page
    /// that has its baseline. A picture or table wider than a page is narrowed to fit.
    class PageCanvas final : public KVBCanvas {
    public:
        PageCanvas() : KVBCanvas(Medium::Paper) {}
        int bodyWidth = 0;
        int sliceHeight = 0;

        GUISize calcDisplaySize(GUISize size) override;
        bool drawPicture(GUIPoint point, GUISize size, const GUIImage& image,
                         const GUIStyle& style) override;

    private:
        void putText(QPainter& painter, QPoint point, const QString& text) override;
    };

    bool printPages(AtomBase& atom);
    void shrinkToFit(int neededWidth);
    GUIRect layOut(AtomBase& atom, int width);
    void drawBody(AtomBase& atom, const GUIRect& band, int height);
    void drawFoot(int pageNumber);

    GUIWindow& window_;
    QPrinter& printer_;
    QString footer_;
    QPainter painter_;
    PageCanvas canvas_;
    QRect body_;    ///< In the printer's pixels,
    QSizeF scale_;  ///< of which a pixel of the layout has so many.
};
