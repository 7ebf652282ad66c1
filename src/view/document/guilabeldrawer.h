#pragma once

#include <memory>
#include <string_view>

#include "base/geometry/geometry.h"
#include "base/strings/rstring.h"
#include "view/drawing/guicolor.h"

class MultiAtomDocument;
class MultiDocumentItem;
class UTFDocument;

/// Draws a short text in the books' markup, such as a list row or a tooltip, into a rectangle.
/// Setters only record; the work is done when the label is next measured or drawn.
///
/// All labels share one document, which takes its servers from `ApplicationGlobals` and lives as
/// long as any label. Without those servers a label draws only its background and border.
class GUILabelDrawer {
public:
    GUILabelDrawer();
    GUILabelDrawer(const GUILabelDrawer&) = delete;
    GUILabelDrawer& operator=(const GUILabelDrawer&) = delete;
    virtual ~GUILabelDrawer();

    /// Makes all labels let go of the shared document, and of what they have measured with it. Has
    /// to be called before the global servers go, and after the draw styles have changed.
    static void releaseSharedDocument();

    void setUTFDisplayText(std::string_view markup);
    void setDisplayText(std::string_view latin1);
    void clearDisplayText() { setUTFDisplayText({}); }
    const RString& getUTFDisplayText() const { return text_; }

    /// The text is set in the named style, scaled so that a line is `size` pixels high.
    void setFontSize(int size, std::string_view styleName);

    /// The width at which lines break; 0 for none.
    void setMaxWidth(int width);

    void setRect(const GUIRect& rect);
    const GUIRect& getRect() const { return rect_; }

    /// Also moves the label to (0, 0).
    void setSize(GUISize size);
    GUISize getSize() const { return {rect_.width(), rect_.height()}; }

    void setBorder(const GUIColor& color, int width);
    void setTextColor(const GUIColor& color) { textColor_ = color; }
    void setBkColor(const GUIColor& color, bool transparent);

    /// Whether a text that does not fit is cut and ends in "...". It stays cut until it is rebuilt.
    void setAbbreviation(bool abbreviate) { abbreviation_ = abbreviate; }

    // These two count only with abbreviation.
    void setSingleLine(bool singleLine) { singleLine_ = singleLine; }
    void setSelected(bool selected) { selected_ = selected; }

    /// How many bytes at the front stand out, once the text is rebuilt.
    void setBrightUpToPos(int count) { brightUpCount_ = count; }

    /// Whether the last drawing had to cut the text.
    bool abbreviated() const { return abbreviated_; }

    /// Rebuilds the text if it, its font, its size or its border's width has been set.
    virtual void update();

    /// The box of the text and the border, around the text's own origin. An empty text becomes one
    /// blank. Unset without the shared document.
    GUIRect getNeededRect();
    void sizeToContent();

    /// Nothing is drawn when the label lies outside `clip`, which may be null. The forms with a
    /// point move the label there first.
    virtual void draw(const GUIRect* clip = nullptr);
    virtual void draw(int x, int y, const GUIRect* clip = nullptr);
    virtual void draw(GUIPoint point, const GUIRect* clip = nullptr);

    void invalidate(bool erase) { invalidateRect(rect_, erase); }

protected:
    /// All measuring and drawing of text happens between these two, which are never nested.
    virtual void activatecanvas(MultiAtomDocument& document) = 0;
    virtual void deactivatecanvas(MultiAtomDocument& document) = 0;

    /// Called while the canvas is not active.
    virtual void fillRect(const GUIRect& rect, const GUIColor& color) = 0;

    /// Gives the document a canvas. The result may outlive this label.
    virtual std::unique_ptr<MultiAtomDocument> allocateMultiAtomDocument(
        std::unique_ptr<UTFDocument> document) = 0;
    virtual void initCanvasColors(UTFDocument& document) = 0;

    /// By default `MultiAtomDocument::getOptimalScale`. Asked once for each height.
    virtual int getOptimalScale(MultiAtomDocument& document, int height, int styleNumber);

    /// Asks for that part of the label's window to be painted again.
    virtual void invalidateRect(const GUIRect& rect, bool erase) = 0;

private:
    struct Shared;
    class ActiveCanvas;

    bool createSharedDocument();
    int scaleForFontSize();
    std::unique_ptr<MultiDocumentItem> createItem(std::string_view text) const;
    void drawBox();
    void drawText();
    GUIRect measure(MultiDocumentItem& item) const;
    bool isTooWide(const GUIRect& box) const { return box.width() > rect_.width(); }
    bool isTooHigh(const GUIRect& box) const {
        return !singleLine_ && box.height() > rect_.height();
    }
    void abbreviate();

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<MultiDocumentItem> item_;  ///< Null for an empty text.
    bool needsUpdate_ = true;
    bool abbreviated_ = false;

    RString text_;
    RString styleName_;
    int fontSize_ = 12;
    int maxWidth_ = 0;
    int brightUpCount_ = 0;
    GUIRect rect_{0, 500, 0, 25};
    int borderWidth_ = 0;
    GUIColor borderColor_{0, 0, 0};
    GUIColor backgroundColor_{255, 255, 255};
    GUIColor textColor_{0, 0, 0};
    bool transparent_ = false;
    bool singleLine_ = false;
    bool abbreviation_ = false;
    bool selected_ = false;
};
