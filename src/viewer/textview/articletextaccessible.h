#pragma once

#include <QAccessibleWidget>

class KVBWidget;

/// What a screen reader learns of the entry in a `KVBWidget`: its text as plain text, the way a
/// copy of the whole entry gives it, read-only. Qt makes one only when an assistive technology
/// asks, so that a reader without one pays nothing.
class ArticleTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ArticleTextAccessible(KVBWidget* widget);

    /// Makes Qt ask us for the interface of every `KVBWidget`. Before the first is made: Qt keeps
    /// the interface that it makes first. More calls do no harm.
    static void install();
    /// Tells the reader that the widget shows another entry. Nothing happens without one.
    static void announceNewDocument(KVBWidget& widget);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface. Offsets count the UTF-16 units of `text`.

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    int cursorPosition() const override;
    /// The reader may not move the caret or the selection.
    void setCursorPosition(int) override {}
    int selectionCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    /// Where a letter stands is for the layout to tell, which it cannot cheaply.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override;

private:
    KVBWidget& widget() const;
    /// The text of the entry now shown, made again only for a new one.
    const QString& plainText() const;
    /// The selection's offsets, as far as they map to the plain text; empty without one.
    std::pair<int, int> selectedRange() const;

    mutable QString text_;
    /// The widget's count of shown documents when `text_` was made; -1 before.
    mutable int madeFor_ = -1;
};
