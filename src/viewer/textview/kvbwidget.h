#pragma once

#include <QWidget>

#include "base/strings/textref.h"
#include "view/window/guiwindow.h"
#include "viewer/drawing/kvbcanvas.h"
#include "viewer/textview/blinkingcaret.h"
#include "viewer/textview/externalscrollbar.h"

class QPrinter;

/// The widget in which an entry is read. `GUIWindow` does the work; this gives it a canvas, a
/// caret, the owner's scroll bars, and the mouse and the keyboard. Links show as the marker options
/// say.
class KVBWidget : public QWidget, public GUIWindow {
    Q_OBJECT

public:
    // Further steps for `scroll`: a notch of the wheel.
    static constexpr Direction DirWheelUp{9};
    static constexpr Direction DirWheelDown{10};

    /// `notify` may be null.
    explicit KVBWidget(GUIWindowNotify* notify, QWidget* parent = nullptr);

    /// The bars stay the caller's, and may be null. They hold the scroll position.
    void addVerticalScrollBar(QScrollBar* bar);
    void addHorizontalScrollBar(QScrollBar* bar);

    /// Moves the bars, if there are both.
    void scroll(Direction direction);

    /// Follows the current fonts, styles and marker options.
    void reformat() override;

    /// Also tells a screen reader, if there is one, that the text is another.
    void setDocument(std::unique_ptr<SelectDocument> document, bool relayout = true) override;
    /// How many times a document, or none, has been set: a new count means a new text.
    int shownDocuments() const { return shownDocuments_; }

    /// Prints the document, or its selection if that is the printer's range, with page numbers and
    /// a Latin-1 footer. False without a document, and when the printer or its file fails.
    virtual bool printDocument(QPrinter* printer, TextRef footer = {});

    /// Public for an owner that has the focus itself. An event that is sent here instead would come
    /// back to the owner whenever the key means nothing to us.
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    /// The caret's box, as far as it is in view, so that the menu key opens the menu there.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    /// Also frames the link that Return would follow, while the text has the focus.
    void updateCaret() override;

    // GUIWindowSystem

    GUIRect getClientRect() override { return {0, width() - 1, 0, height() - 1}; }
    bool isValidWindow() override { return true; }

    KVBCanvas& getCanvas() override { return canvas_; }
    void activateCanvas() override {}
    void deactivateCanvas() override {}

    void invalidate() override { update(); }
    void invalidateRect(const GUIRect& rect) override;
    void updateWindow() override;
    void scrollWindow(int dx, int dy) override { QWidget::scroll(dx, dy); }

    void createSolidCaret(int width, int height) override { blinker_.setSize(width, height); }
    void destroyCaret() override {}
    void setCaretPos(int x, int y) override { blinker_.moveTo({x, y}); }
    void showCaret() override { blinker_.setShown(true); }
    void hideCaret() override { blinker_.setShown(false); }

    // Qt holds the mouse by itself for as long as a button is down.
    void setCapture() override {}
    void releaseCapture() override {}

    using QWidget::setFocus;
    void setFocus() override { setFocus(Qt::OtherFocusReason); }
    bool hasFocus() override { return QWidget::hasFocus(); }
    void setCurrentCursor(int kind) override;
    GUIPoint mousePosToContextMenuPos(int x, int y) override { return {x, y}; }

    bool hasVertScrollbar() override { return false; }
    bool hasHorzScrollbar() override { return false; }
    int getVertScrollbarWidth() override { return vertical_.thickness(); }
    int getHorzScrollbarHeight() override { return horizontal_.thickness(); }
    void enableVertScrollbar(bool on) override { vertical_.setEnabled(on); }
    void enableHorzScrollbar(bool on) override { horizontal_.setEnabled(on); }
    void showVertScrollbar(bool on) override { vertical_.setVisible(on); }
    void showHorzScrollbar(bool on) override { horizontal_.setVisible(on); }
    void setVertScrollbarPos(int value, bool) override { vertical_.setValue(value); }
    void setHorzScrollbarPos(int value, bool) override { horizontal_.setValue(value); }
    void setVertScrollbarRange(int min, int max, bool redraw) override;
    void setHorzScrollbarRange(int min, int max, bool redraw) override;
    void setVertScrollbarPageHeight(int page) override { vertical_.setPageStep(page); }
    void setHorzScrollbarPageWidth(int page) override { horizontal_.setPageStep(page); }
    bool setVertScrollbarInfo(int min, int max, int page, bool redraw) override;
    bool setHorzScrollbarInfo(int min, int max, int page, bool redraw) override;
    ScrollRange getVertScrollRange() const override { return vertical_.range(); }
    ScrollRange getHorzScrollRange() const override { return horizontal_.range(); }

signals:
    /// The user has made or changed a selection that is not empty: at the end of a drag, with a
    /// double click, or when a key that changed it comes up. Not while the mouse still moves.
    void selectionMadeByUser();

public slots:
    void slotVerticalScroll(int value) { scrollVertical(DirPosition, value); }
    void slotHorizontalScroll(int value) { scrollHorizontal(DirPosition, value); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent*) override { setCaretEnabled(true); }
    void focusOutEvent(QFocusEvent*) override { setCaretEnabled(false); }
    /// What an input method makes of the keys goes to the window, as the keys that mean nothing
    /// here do.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void applyLinkOptions();
    void frameLinks(std::vector<QRect> frames);
    void reportUserSelection();
    void connectBar(ExternalScrollBar& place, QScrollBar* bar, void (KVBWidget::*slot)(int));

    KVBCanvas canvas_;
    BlinkingCaret blinker_{*this};
    ExternalScrollBar vertical_;
    ExternalScrollBar horizontal_;
    /// What the wheel turned that has not yet moved the page by a whole scroll-bar unit, in
    /// hundred-and-twentieths of a unit.
    int wheelTravel_ = 0;
    /// The left button went down here, and has not yet come up. A double click is no press.
    bool pressed_ = false;
    /// A key has changed the selection since the last key came up. A held key repeats, and the
    /// selection of a long entry is offered once when it is let go, not for every repeat.
    bool keySelected_ = false;
    int shownDocuments_ = 0;
    /// Around the links at the caret, as they were last drawn.
    std::vector<QRect> linkFrames_;
};
