#pragma once

#include <memory>
#include <string_view>

#include <QTreeWidget>

#include "objects/core/objectptr.h"

class TreeNodeItem;

/// The personal area, or one branch of it, as a tree whose rows are filled when they are opened.
/// Its context menu deletes, edits and creates. Rows come and go with every refresh, so hold on to
/// objects instead.
class QtCollectionTree : public QTreeWidget {
    Q_OBJECT

public:
    /// The empty handle stands for the hyper root.
    explicit QtCollectionTree(const ObjectPtr& root, QWidget* parent = nullptr);
    ~QtCollectionTree() override;

    /// From now on `browseObject` has the main window show the object, a moment later.
    void enableBrowse();

    /// Lets the user move objects between this tree's catalogues.
    void enableDragDrop();

    /// Every tree reads the object's title and members again. The new rows are closed.
    static void updateAllTrees(const ObjectPtr& object);

    /// The same for all of one `CatalogKind`, in the trees that show the hyper root.
    static void updateAllTrees(std::string_view kind);

    void selectObject(const ObjectPtr& object);

    /// The selected object, and that or else its catalogue. Empty handles without a selection.
    ObjectPtr getCurrentTreeObject() const;
    ObjectPtr getCurrentTreeCatalog() const;
    ObjectPtr getRootObject() const;

    /// What a drag of the current row carries: a token that only this tree recognises. Null without
    /// a current row.
    std::unique_ptr<QMimeData> dragObject() const;

signals:
    /// On Enter, and on a click or a double click as the options have it. Never for a catalogue.
    void browseObject(const ObjectPtr& object);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // Drag and drop (treedragging.cpp)
    QStringList mimeTypes() const override;
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    TreeNodeItem* topRow() const;
    TreeNodeItem* selectedRow() const;
    TreeNodeItem* draggedRow(const QMimeData& data) const;
    /// The catalogue that a drop means; the empty handle if the dragged row may not go there.
    ObjectPtr dropTarget(const QDropEvent& event) const;
    void browse(const QTreeWidgetItem* row);

    ObjectPtr toBrowse_;
};
