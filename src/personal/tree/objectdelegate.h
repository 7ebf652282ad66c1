#pragma once

#include <QAbstractItemDelegate>

#include "objects/core/objectptr.h"
#include "viewer/drawing/kvblabeldrawer.h"

class QAbstractItemView;

/// Paints the rows of a view of objects: the icon, and the title as it is now, in the books' fonts.
/// A heading of an outline is indented by its level.
class ObjectDelegate : public QAbstractItemDelegate {
public:
    /// The role under which a row has its `ObjectPtr`.
    static constexpr int kObjectRole = Qt::UserRole;

    enum class Catalogs { Plain, Marked };

    /// Becomes the view's delegate and its child.
    ObjectDelegate(QAbstractItemView& view, Catalogs catalogs);

    static ObjectPtr objectAt(const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void prepareLabel(std::string_view title) const;
    void drawIcon(QPainter& painter, QPoint corner, const ObjectPtr& object) const;

    mutable KVBLabelDrawer label_;
    QImage catalogMark_;
};
