#pragma once

#include <QObject>

class KelvoWidget;
class QtCollectionTree;

/// The command that shows and hides the catalogue tree in the main window. The tree is made when it
/// is first wanted, and the next run shows it again if it was left open.
class CatalogPane : public QObject {
    Q_OBJECT

public:
    explicit CatalogPane(KelvoWidget& window);

private:
    void setShown(bool shown);
    void createTree();

    KelvoWidget& window_;
    QtCollectionTree* tree_ = nullptr;
};
