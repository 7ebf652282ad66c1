/*
 * Shows a tree of catalogues and keeps the latest choice in selected_. Selections in the tree pass
 * through setCatalog, which also enables or disables both buttons; "Erstellen" uses selected_ as
 * the parent of the new catalogue, and ask returns it after OK.
 */
#include "personal/dialogs/choosecatalog.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/help/helpengine.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/dialogparts.h"
#include "personal/dialogs/editobjectdlg.h"
#include "personal/tree/qtcollectiontree.h"

ChooseCatalog::ChooseCatalog(const ObjectPtr& root, const ObjectPtr& current, QWidget* parent)
    : QDialog(parent), tree_(new QtCollectionTree(root)) {
    setWindowTitle(tr("Katalog auswählen"));
    auto* label = new QLabel(tr("&Katalog:"));
    label->setBuddy(tree_);

    auto* buttons = new QVBoxLayout;
    // The lambda reads selected_ at the click, so the new catalogue goes below whatever is chosen
    // by then.
    buttonCreate_ =
        addButton(*buttons, tr("&Erstellen"), [this] { NewCatalogDlg(this, selected_).exec(); });
    buttons->addStretch();
    buttonOk_ = addButton(*buttons, tr("OK"), [this] { accept(); });
    addCloseAndHelp(*buttons, *this, tr("Abbrechen"), HelpEngine::kSelectCatalog);

    auto* grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0);
    grid->addWidget(tree_, 1, 0);
    grid->addLayout(buttons, 1, 1);
    buttonOk_->setDefault(true);
    resize(minimumSizeHint().expandedTo({596, 464}));

    // Sets selected_ and the buttons directly, without relying on the tree to find and report the
    // object.
    setCatalog(current);
    tree_->selectObject(current);
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        // When the tree names no current catalogue, the last choice and its button states stay.
        if (const ObjectPtr catalog = tree_->getCurrentTreeCatalog()) setCatalog(catalog);
    });
}

ObjectPtr ChooseCatalog::ask(const ObjectPtr& root, const ObjectPtr& current, QWidget* parent) {
    ChooseCatalog dialog(root, current, parent);
    // Returns a handle by value, since selected_ goes away with the local dialog.
    return dialog.exec() == Accepted ? dialog.getSelectedCatalog() : ObjectPtr();
}

void ChooseCatalog::setCatalog(const ObjectPtr& catalog) {
    selected_ = catalog;
    // This rules out the hyper root and the catalogue of all user dictionaries, too.
    const bool takesObjects = catalogAllowNew(selected_);
    buttonCreate_->setEnabled(takesObjects);
    buttonOk_->setEnabled(takesObjects);
}
