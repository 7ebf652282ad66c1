#pragma once

#include <memory>

#include <QAbstractScrollArea>
#include <QPointer>

#include "objects/core/objectptr.h"

class HitPainter;
class HitWindow;
class QLabel;

/// The hits of one query under its caption. One of them may be the current one, which Return opens.
class HitList : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit HitList(QWidget* parent = nullptr);
    ~HitList() override;

    /// The first hit becomes the current one.
    void showQuery(const ObjectPtr& query);
    /// After `showQuery`, makes another hit the current one and the front of its title stand out.
    void showMatch(int index, int matchLength);
    /// No hits and no caption, but a note in their place.
    void showNote(const QString& note);
    /// Follows the options' font size.
    void reformat();

    const ObjectPtr& query() const { return query_; }
    bool isAlphabetical() const;
    QString caption() const;
    /// How many whole lines there is room for; at least two.
    int visibleLines() const;
    /// A line is counted from 0 at the top. The empty handle where there is no hit.
    ObjectPtr hitAt(int line) const;
    ObjectPtr currentHit() const { return hitAt(current_); }
    /// The lines in view, counted as `hitAt` counts them.
    int lineCount() const;
    /// May be out of view, above or below.
    int currentLine() const { return current_; }
    QRect lineRect(int line) const;

    /// The widget that passes its keys for the list on, and keeps the focus. May be null.
    void setKeySource(QWidget* source) { keySource_ = source; }
    /// Whether the keys of the list reach it: it has the focus, or its key source has.
    bool keysHere() const;

    /// Public for the search line, which keeps the focus.
    void keyPressEvent(QKeyEvent* event) override;

signals:
    void activated(const ObjectPtr& hit, bool inNewTab);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    /// What an input method makes of the keys goes to the window, as the keys themselves do.
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    int lineAt(QPoint point) const;
    /// Where a menu asked for by a key opens, in the viewport.
    QPoint keyMenuPlace() const;
    void scrollBy(int lines);
    void moveCurrentBy(int lines);
    void followScrollBar(int action);
    void followHeight();
    void showWindow();
    void activate(int line, bool inNewTab);

    ObjectPtr query_;
    std::unique_ptr<HitWindow> window_;
    std::unique_ptr<HitPainter> painter_;
    QLabel* caption_;
    QString note_;
    /// These two lines move with the list, and so out of view.
    int current_ = 0;
    int matched_ = 0;
    int matchLength_ = 0;
    /// What is left of wheel movements too small for a line.
    int wheelAngle_ = 0;
    QPointer<QWidget> keySource_;
};
