#pragma once

#include <cstdint>
#include <string_view>

#include <QTreeWidgetItem>

#include "objects/core/objectptr.h"

/// A row of the catalogue tree. Its child rows show the object's members, the last one first.
class TreeNodeItem : public QTreeWidgetItem {
public:
    explicit TreeNodeItem(ObjectPtr object);

    /// Whether this edition shows objects of its kind.
    static bool supportItem(const ObjectPtr& object);

    const ObjectPtr& getObject() const { return object_; }

    /// The object of the parent row; the empty handle for the top row.
    ObjectPtr getCatalog() const;

    /// No other row of any tree has had it.
    std::uint64_t serial() const { return serial_; }

    /// Makes the child rows, unless there are some.
    void fill();

    /// At or below this row, replace the child rows of the object or of the special catalogue.
    void update(const ObjectPtr& object);
    void update(std::string_view kind);

    /// Fills the rows that it looks into. Null when the object is not at or below this row.
    TreeNodeItem* findObject(const ObjectPtr& object);

    QVariant data(int column, int role) const override;

private:
    TreeNodeItem& childRow(int index) const { return static_cast<TreeNodeItem&>(*child(index)); }
    bool isAtOrBelow(const ObjectPtr& object) const;
    bool isAbove(const QTreeWidgetItem* row) const;
    void refill();

    ObjectPtr object_;
    std::uint64_t serial_;
};
