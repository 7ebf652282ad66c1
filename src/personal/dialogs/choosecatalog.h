#pragma once

#include <QDialog>

#include "objects/core/objectptr.h"

class QPushButton;
class QtCollectionTree;

/// Lets the user pick, and on the way create, a catalogue that may take new objects.
class ChooseCatalog : public QDialog {
    Q_OBJECT

public:
    ChooseCatalog(const ObjectPtr& root, const ObjectPtr& current, QWidget* parent = nullptr);

    /// Runs the dialog. The empty handle when it is cancelled.
    static ObjectPtr ask(const ObjectPtr& root, const ObjectPtr& current, QWidget* parent);

    const ObjectPtr& getSelectedCatalog() const { return selected_; }

private:
    void setCatalog(const ObjectPtr& catalog);

    ObjectPtr selected_;
    QtCollectionTree* tree_;
    QPushButton* buttonCreate_ = nullptr;
    QPushButton* buttonOk_ = nullptr;
};
