#pragma once

#include <QListWidget>

#include "objects/core/objectlist.h"

/// A list of objects, each with its icon and its formatted title: the annotations and headings of
/// an entry, or the user dictionaries. What it means to open one is up to its owner.
class QtAnchorListView : public QListWidget {
    Q_OBJECT

public:
    explicit QtAnchorListView(QWidget* parent = nullptr);

    /// A new row goes *in front of* the others. An object that cannot be built gets none.
    void add(const ObjectPtr& object);

    /// Each in turn, so the rows show them in reverse. False for an empty list.
    bool add(const ObjectList& objects);

    /// The object of the selected row, or the empty handle.
    ObjectPtr getCurrentObject() const;

    /// The empty handle when there is no such row.
    ObjectPtr objectAt(int row) const;

    /// From now on `browseObject` has the main window show the object.
    void enableBrowse();

signals:
    /// On Enter, and on a click or a double click as the options have it.
    void browseObject(const ObjectPtr& object);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
