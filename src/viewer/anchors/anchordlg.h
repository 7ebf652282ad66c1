#pragma once

#include <string_view>

#include <QFrame>

#include "objects/core/objectptr.h"

class ObjectList;
class QtAnchorListView;

/// The popup of an article window that lists annotations, headings, or the anchors under the
/// mouse, and opens the one that is chosen.
class AnchorDlg : public QFrame {
    Q_OBJECT

public:
    explicit AnchorDlg(QWidget* parent);

    void clear();

    /// Each new row goes first. False for an empty list.
    bool add(const ObjectList& anchors);

    /// The user's annotations of an entry. False when it has none.
    bool addAnchors(const ObjectPtr& entry);

    /// The headings of an entry, in the order of its text.
    void addGliederung(std::string_view markup, const ObjectPtr& entry);

    /// Opens below the button or, without one, at the mouse; in either case within the screen.
    void popUp(const QWidget* button = nullptr);

    /// Closes the popup, and opens an annotation's dialog, goes to a heading or announces a link.
    void slotBrowseObject(const ObjectPtr& object);

signals:
    /// A link of the entry's markup was chosen. Only the window knows where it starts from.
    void linkChosen(const ObjectPtr& link);

private:
    QtAnchorListView* list_;
};
