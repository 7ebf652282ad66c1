/*
 * Shows objects as a flat list whose rows carry their handle under the delegate's role, and turns
 * clicks and Enter into `browseObject`. The painting is left to an `ObjectDelegate`. Nothing here
 * acts on the signal until `enableBrowse` connects it.
 */
#include "personal/tree/qtanchorlistview.h"

#include <QKeyEvent>

#include "config/options/kelvooptions.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/objectdelegate.h"

QtAnchorListView::QtAnchorListView(QWidget* parent) : QListWidget(parent) {
    new ObjectDelegate(*this, ObjectDelegate::Catalogs::Plain);
    setUniformItemSizes(true);

    // Both signals stay connected, and the option is read when one arrives, so a change of it
    // applies at once. A double click also sends `clicked`, which the comparison then ignores.
    const auto browseIf = [this](bool singleClick) {
        return [this, singleClick](const QModelIndex& index) {
            if (globalKelvoOptions()->windowsOptions.getSingleClickInterface() == singleClick)
                emit browseObject(objectAt(index.row()));
        };
    };
    connect(this, &QListWidget::clicked, this, browseIf(true));
    connect(this, &QListWidget::doubleClicked, this, browseIf(false));
}

void QtAnchorListView::add(const ObjectPtr& object) {
    if (!object) return;
    // The text is never painted; it serves type-ahead and screen readers.
    auto* row = new QListWidgetItem(catalogTitleShown(object));
    row->setData(ObjectDelegate::kObjectRole, QVariant::fromValue(object));
    insertItem(0, row);
}

bool QtAnchorListView::add(const ObjectList& objects) {
    for (const ObjectPtr& object : objects)
        add(object);
    return !objects.empty();
}

ObjectPtr QtAnchorListView::getCurrentObject() const {
    // Without a selection `value(0)` is an invalid index, which yields the empty handle.
    return ObjectDelegate::objectAt(selectedIndexes().value(0));
}

ObjectPtr QtAnchorListView::objectAt(int row) const {
    return ObjectDelegate::objectAt(model()->index(row, 0));
}

void QtAnchorListView::enableBrowse() {
    // Each call adds another connection, so a second one would show every object twice.
    connect(this, &QtAnchorListView::browseObject, this, &catalogBrowse);
}

void QtAnchorListView::keyPressEvent(QKeyEvent* event) {
    const ObjectPtr current = objectAt(currentRow());
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a row with an object ends here; other keys, and Enter without a current row, go to
    // the base class.
    if (!isEnter || !current) return QListWidget::keyPressEvent(event);
    emit browseObject(current);
}
