/*
 * Shows catalogues as a tree that reads the members of a row when it is opened. Each tree enters
 * itself in one common list, through which the static updates reach all that exist. Clicks and
 * Enter go through `browse`, which emits `browseObject` for anything but a catalogue, while the
 * context menu hands its object and catalogue on to the tree commands. Rows can be replaced by an
 * update, so handles are copied before anything that may cause one.
 */
#include "personal/tree/qtcollectiontree.h"

#include <vector>

#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "config/options/kelvooptions.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/editobjectdlg.h"
#include "personal/tree/objectdelegate.h"
#include "personal/tree/treecommands.h"
#include "personal/tree/treenodeitem.h"

namespace {

constexpr int kBrowseDelayMs = 200;

// Created at the first call, so it does not depend on the order in which static objects are set
// up. The pointers do not own the trees.
std::vector<QtCollectionTree*>& activeTrees() {
    static std::vector<QtCollectionTree*> trees;
    return trees;
}

bool opensOnSingleClick() {
    return globalKelvoOptions()->windowsOptions.getSingleClickInterface();
}

}  // namespace

QtCollectionTree::QtCollectionTree(const ObjectPtr& root, QWidget* parent) : QTreeWidget(parent) {
    new ObjectDelegate(*this, ObjectDelegate::Catalogs::Marked);
    setHeaderHidden(true);
    setUniformRowHeights(true);

    connect(this, &QTreeWidget::itemExpanded, this,
            [](QTreeWidgetItem* row) { static_cast<TreeNodeItem*>(row)->fill(); });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](const QTreeWidgetItem* row) {
        if (!opensOnSingleClick()) browse(row);
    });

    addTopLevelItem(new TreeNodeItem(root ? root : catalogArchive()));
    topRow()->fill();
    topRow()->setExpanded(true);
    // Only now, with its top row in place: the updates call `topRow()->update` on every tree
    // listed, without a test.
    activeTrees().push_back(this);
}

QtCollectionTree::~QtCollectionTree() {
    // A tree left in the list would be a dangling pointer at the next update.
    std::erase(activeTrees(), this);
}

void QtCollectionTree::enableBrowse() {
    // Later, since showing an entry changes the history, and so may replace the row under the
    // mouse.
    auto* delay = new QTimer(this);
    delay->setSingleShot(true);
    // The exchange empties `toBrowse_`, so the tree does not hold on to the object once it is
    // shown.
    connect(delay, &QTimer::timeout, this, [this] { catalogBrowse(std::exchange(toBrowse_, {})); });
    connect(this, &QtCollectionTree::browseObject, this, [this, delay](const ObjectPtr& object) {
        toBrowse_ = object;
        // Starting a running timer begins the delay again. If B is chosen 150 ms after A, only B
        // is shown, 350 ms after the first choice.
        delay->start(kBrowseDelayMs);
    });
}

void QtCollectionTree::updateAllTrees(const ObjectPtr& object) {
    // The caller's handle may be that of a row.
    const ObjectPtr changed = object;
    // No tree may be created or destroyed while this runs, since both change the vector being
    // walked.
    for (QtCollectionTree* tree : activeTrees())
        tree->topRow()->update(changed);
}

void QtCollectionTree::updateAllTrees(std::string_view kind) {
    for (QtCollectionTree* tree : activeTrees())
        tree->topRow()->update(kind);
}

void QtCollectionTree::selectObject(const ObjectPtr& object) {
    TreeNodeItem* row = object ? topRow()->findObject(object) : nullptr;
    // An object without a row leaves the selection as it is.
    if (!row) return;
    // Opens all rows above, as the row would stay out of sight in a closed branch.
    for (QTreeWidgetItem* above = row->parent(); above; above = above->parent())
        above->setExpanded(true);
    setCurrentItem(row);
}

ObjectPtr QtCollectionTree::getCurrentTreeObject() const {
    const TreeNodeItem* row = selectedRow();
    return row ? row->getObject() : ObjectPtr();
}

ObjectPtr QtCollectionTree::getCurrentTreeCatalog() const {
    const TreeNodeItem* row = selectedRow();
    if (!row) return {};
    return catalogIsCollection(row->getObject()) ? row->getObject() : row->getCatalog();
}

ObjectPtr QtCollectionTree::getRootObject() const {
    return topRow()->getObject();
}

TreeNodeItem* QtCollectionTree::topRow() const {
    return static_cast<TreeNodeItem*>(topLevelItem(0));
}

TreeNodeItem* QtCollectionTree::selectedRow() const {
    // Null without a selection, and the cast keeps it null; the callers test for that.
    return static_cast<TreeNodeItem*>(selectedItems().value(0));
}

void QtCollectionTree::browse(const QTreeWidgetItem* row) {
    if (!row) return;
    // A copy, because a receiver of the signal may have the row deleted while the object is still
    // in use.
    const ObjectPtr object = static_cast<const TreeNodeItem*>(row)->getObject();
    if (!catalogIsCollection(object)) emit browseObject(object);
}

void QtCollectionTree::mousePressEvent(QMouseEvent* event) {
    // First the base class, so that the row is already selected when the signal goes out. A press
    // beside the rows gives null, which `browse` ignores.
    QTreeWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && opensOnSingleClick()) browse(itemAt(event->pos()));
}

void QtCollectionTree::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) browse(currentItem());
    QTreeWidget::keyPressEvent(event);
}

void QtCollectionTree::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened by the keyboard belongs to the current row and appears at its lower left
    // corner, wherever the mouse may be.
    const bool byMouse = event->reason() == QContextMenuEvent::Mouse;
    const auto* row = static_cast<TreeNodeItem*>(byMouse ? itemAt(event->pos()) : currentItem());
    if (!row) return;
    const QPoint place =
        byMouse ? event->globalPos() : viewport()->mapToGlobal(visualItemRect(row).bottomLeft());
    // Both are fetched before the menu opens. It runs an event loop of its own, in which an update
    // may delete the row, so `row` must not be used after `exec`.
    const ObjectPtr object = row->getObject();
    const ObjectPtr catalog = row->getCatalog();

    QMenu menu(this);
    QAction* remove = menu.addAction(tr("Löschen"));
    QAction* rename = menu.addAction(tr("Umbenennen..."));
    QAction* create = menu.addAction(tr("Neuer Katalog..."));
    // A disabled action cannot be chosen, so these lines are where the menu applies the user's
    // rights.
    remove->setEnabled(catalogModifyable(object));
    rename->setEnabled(catalogModifyable(object));
    create->setEnabled(catalogAllowNew(object));

    // Null if the menu is closed without a choice, which matches none of the actions below.
    const QAction* chosen = menu.exec(place);
    if (chosen == remove) askAndDeleteObject(object, catalog, this);
    if (chosen == rename) editObject(object, catalog, this);
    if (chosen == create) NewCatalogDlg(this, object).exec();
}
