#pragma once

#include <map>

#include <QAccessibleWidget>
#include <QPointer>

class HitList;

/// What a screen reader learns of a hit list: a list whose items are the lines in view, each named
/// by its title as drawn. The current line is the selected one, and the focused one while the keys
/// go to the list. Qt makes one only when an assistive technology asks.
class HitListAccessible : public QAccessibleWidget {
public:
    explicit HitListAccessible(HitList* list);
    ~HitListAccessible() override;

    /// Makes Qt ask us for the interface of every `HitList`. Before the first is made: Qt keeps
    /// the interface that it makes first. More calls do no harm.
    static void install();
    /// Tells the reader that the current line has moved to `line`. Nothing happens without one.
    static void announceCurrent(HitList& list, int line);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    HitList& list() const;

    /// By line. A line stays the same item while the hits scroll through it.
    mutable std::map<int, QAccessible::Id> lines_;
};

/// A line of the hit list.
class HitLineAccessible : public QAccessibleInterface {
public:
    HitLineAccessible(HitList* list, int line);

    int line() const { return line_; }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

private:
    QPointer<HitList> list_;
    int line_;
};
