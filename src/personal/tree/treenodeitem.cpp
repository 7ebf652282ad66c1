/*
 * Builds the rows of the catalogue tree on demand. A new row shows at most an indicator, and fill
 * makes its child rows from the members of its object. A change enters through update, which
 * passes down to the rows concerned and has them refill, deleting their child rows and making new
 * ones. findObject fills rows on its way down, so a search also creates rows. Pointers to rows
 * below a refilled one are therefore invalid afterwards, while object handles stay usable.
 */
#include "personal/tree/treenodeitem.h"

#include "base/hooks/databasefactory.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/tree/objectdelegate.h"

namespace {

// Counts up from 1 for the whole process, so that a serial, unlike an address, does not come back
// after its row has been deleted.
std::uint64_t nextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

TreeNodeItem::TreeNodeItem(ObjectPtr object) : object_(std::move(object)), serial_(nextSerial()) {
    // Shows that the row can be opened without making child rows yet. fill changes the policy, so
    // that a row whose members are all unsupported loses the indicator.
    if (catalogHasChildren(object_)) setChildIndicatorPolicy(ShowIndicator);
}

// Kinds not named here are shown in every edition; an empty handle is not shown.
bool TreeNodeItem::supportItem(const ObjectPtr& object) {
    if (!object) return false;
    DatabaseFactory& edition = *databaseFactory();
    const std::string kind = catalogType(object);
    if (kind == CatalogKind::kBookTable) return edition.supportBooktables();
    if (kind == CatalogKind::kDesk) return edition.supportDesk();
    if (kind == CatalogKind::kCatchword) return edition.supportUserCatchwords();
    if (kind == CatalogKind::kLink) return edition.supportUserLinks();
    return true;
}

ObjectPtr TreeNodeItem::getCatalog() const {
    return parent() ? static_cast<TreeNodeItem*>(parent())->object_ : ObjectPtr();
}

void TreeNodeItem::fill() {
    // A damaged database may have a catalogue inside itself.
    const auto* above = static_cast<TreeNodeItem*>(parent());
    // If A holds B and B holds A again, the second row of A gets no child rows. Without this,
    // findObject, which fills as it descends, might never come to an end.
    if (childCount() > 0 || (above && above->isAtOrBelow(object_))) return;

    // The newest of the user's own come first; a book keeps the order of its contents.
    const bool inBook = above && catalogType(object_) == CatalogKind::kBook &&
                        catalogType(above->object_) == CatalogKind::kBook;
    // Prepending turns the members a, b, c into the rows c, b, a. The order is kept only if both
    // this row and its parent are of the book kind, so the rows directly below the topmost book
    // row are reversed too.
    QList<QTreeWidgetItem*> rows;
    for (const ObjectPtr& member : catalogChildren(object_)) {
        if (!supportItem(member)) continue;
        if (inBook) {
            rows.append(new TreeNodeItem(member));
        } else {
            rows.prepend(new TreeNodeItem(member));
        }
    }
    addChildren(rows);
    setChildIndicatorPolicy(DontShowIndicatorWhenChildless);
}

void TreeNodeItem::refill() {
    QTreeWidget& tree = *treeWidget();
    // The current row is about to be deleted if it lies below this one. Moving to this row first
    // keeps Qt from picking some other row during the removal.
    if (isAbove(tree.currentItem())) tree.setCurrentItem(this);
    qDeleteAll(takeChildren());
    fill();
    // The object's own title or icon may have changed as well, so this row is painted again.
    emitDataChanged();
}

void TreeNodeItem::update(const ObjectPtr& object) {
    // The search ends at a match, since the rows below have just been replaced. The new ones are
    // unfilled, so deeper levels are built again only when needed.
    if (isSameObject(object_, object)) return refill();
    for (int index = 0; index < childCount(); ++index)
        childRow(index).update(object);
}

// Works only on the archive row and looks no deeper than its direct children. The root kind
// refills all of them.
void TreeNodeItem::update(std::string_view kind) {
    if (!catalogIsArchive(object_)) return;
    for (int index = 0; index < childCount(); ++index) {
        TreeNodeItem& special = childRow(index);
        if (kind == CatalogKind::kRoot || kind == catalogType(special.object_)) special.refill();
    }
}

TreeNodeItem* TreeNodeItem::findObject(const ObjectPtr& object) {
    if (isSameObject(object_, object)) return this;
    // A branch holds one kind only, which spares reading whole books.
    if (!catalogIsArchive(object_) && catalogType(object_) != catalogType(object)) return nullptr;

    fill();
    for (int index = 0; index < childCount(); ++index) {
        if (TreeNodeItem* found = childRow(index).findObject(object)) return found;
    }
    return nullptr;
}

QVariant TreeNodeItem::data(int column, int role) const {
    if (role == ObjectDelegate::kObjectRole) return QVariant::fromValue(object_);
    // Never painted; it serves type-ahead and screen readers.
    if (role == Qt::DisplayRole) return catalogTitleShown(object_);
    return QTreeWidgetItem::data(column, role);
}

bool TreeNodeItem::isAtOrBelow(const ObjectPtr& object) const {
    for (const QTreeWidgetItem* row = this; row; row = row->parent()) {
        if (isSameObject(static_cast<const TreeNodeItem*>(row)->object_, object)) return true;
    }
    return false;
}

// Climbs from the given row until its parent is this one. A null row and this row itself both give
// false.
bool TreeNodeItem::isAbove(const QTreeWidgetItem* row) const {
    while (row && row->parent() != this)
        row = row->parent();
    return row != nullptr;
}
