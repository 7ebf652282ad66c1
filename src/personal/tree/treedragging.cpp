// Moving objects within the catalogue tree by drag and drop.

#include <QCoreApplication>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/qtcollectiontree.h"
#include "personal/tree/treecommands.h"
#include "personal/tree/treenodeitem.h"
#include "viewer/icons/catalogicons.h"

namespace {

// The drag carries only the token from tokenOf under this type, not the object itself.
constexpr char kRowMimeType[] = "text/kelvotree";
constexpr int kOpenUnderDragMs = 750;

// A process id and a row serial, as in "4711:12" for row 12 of process 4711. With the process id
// in it, a row of another running instance does not match a row here that happens to have the same
// serial.
QByteArray tokenOf(const TreeNodeItem& row) {
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(qulonglong{row.serial()});
}

}  // namespace

void QtCollectionTree::enableDragDrop() {
    setDragDropMode(DragDrop);
    setDragDropOverwriteMode(true);  // Onto rows, never between them.
    setAutoExpandDelay(kOpenUnderDragMs);
}

QStringList QtCollectionTree::mimeTypes() const {
    return {kRowMimeType};
}

std::unique_ptr<QMimeData> QtCollectionTree::dragObject() const {
    const auto* row = static_cast<TreeNodeItem*>(currentItem());
    if (!row) return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(kRowMimeType, tokenOf(*row));
    return data;
}

// Not Qt's, which would remove the row itself once it has been dropped.
void QtCollectionTree::startDrag(Qt::DropActions) {
    // The drag takes over the data and is itself disposed of by Qt after exec. The result of exec
    // is not used: dropEvent arranges the move, and the trees are refreshed from there.
    std::unique_ptr<QMimeData> data = dragObject();
    if (!data) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data.release());
    drag->setPixmap(catalogCreateIcon(getCurrentTreeObject(), Qt::transparent));
    drag->exec(Qt::MoveAction);
}

// Searches by token instead of carrying a row pointer, since a refill may delete the row while it
// is being dragged. Data without this type gives an empty token, which matches no row because
// every token has its colon.
TreeNodeItem* QtCollectionTree::draggedRow(const QMimeData& data) const {
    const QByteArray token = data.data(kRowMimeType);
    for (QTreeWidgetItemIterator next(topRow()); *next; ++next) {
        auto* row = static_cast<TreeNodeItem*>(*next);
        if (tokenOf(*row) == token) return row;
    }
    return nullptr;
}

// A row that is not a collection stands for the catalogue around it, so dropping onto an entry
// moves the object beside that entry. The empty handle means that nothing may be dropped here.
ObjectPtr QtCollectionTree::dropTarget(const QDropEvent& event) const {
    const TreeNodeItem* source = draggedRow(*event.mimeData());
    const auto* row = static_cast<TreeNodeItem*>(itemAt(event.position().toPoint()));
    if (!source || !row) return {};

    ObjectPtr target = catalogIsCollection(row->getObject()) ? row->getObject() : row->getCatalog();
    return catalogAllowMoveInto(source->getObject(), target) ? target : ObjectPtr();
}

// Accepted whatever the row, because Qt sends move events only after an accepted enter. The
// decision for each row falls in dragMoveEvent.
void QtCollectionTree::dragEnterEvent(QDragEnterEvent* event) {
    QTreeWidget::dragEnterEvent(event);
    event->accept();
}

void QtCollectionTree::dragMoveEvent(QDragMoveEvent* event) {
    const bool allowed = static_cast<bool>(dropTarget(*event));
    setDropIndicatorShown(allowed);
    QTreeWidget::dragMoveEvent(event);
    // Set after the call of the base class, which scrolls and opens rows but also decides on
    // acceptance by its own rules.
    event->setAccepted(allowed);
}

// The base class is not called, as it would put the data into the model itself. So its tidying is
// done here: scrolling ends, the dragging state is left and the drop indicator is painted over.
void QtCollectionTree::dropEvent(QDropEvent* event) {
    stopAutoScroll();
    setState(NoState);
    viewport()->update();

    const ObjectPtr target = dropTarget(*event);
    event->setAccepted(static_cast<bool>(target));
    if (!target) return;

    // The question has to wait until the drag has let go of the mouse.
    const TreeNodeItem& source = *draggedRow(*event->mimeData());
    // The handles are copied, as the rows may be gone when the timer fires. With the tree as
    // context, the call is dropped if the tree is destroyed first.
    QTimer::singleShot(0, this,
                       [this, object = source.getObject(), from = source.getCatalog(), target] {
                           askAndMoveObject(object, from, target, this);
                       });
}
