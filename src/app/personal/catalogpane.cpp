/*
 * Gives the view menu a checkable command that shows or hides the catalogue tree, where the
 * edition supports one. The checked state drives it: a click, F9 and the restored state of the
 * last run all reach setShown() through `toggled`, which makes the tree if need be and stores the
 * choice.
 */
#include "app/personal/catalogpane.h"

#include <QAction>

#include "app/window/kelvowidget.h"
#include "app/window/mainmenus.h"
#include "app/window/windowsettings.h"
#include "base/hooks/databasefactory.h"
#include "config/settings/profile.h"
#include "personal/tree/qtcollectiontree.h"

namespace {

constexpr std::string_view kShownKey = "catalogPane";

}  // namespace

CatalogPane::CatalogPane(KelvoWidget& window) : window_(window) {
    if (!databaseFactory()->supportArchiveTree()) return;

    window.menus().addSeparator(MainMenus::kView);
    // The handler is empty on purpose: `toggled` also comes when setChecked() changes the state
    // from code, whereas a triggered handler would miss that.
    QAction* command = window.menus().add(
        MainMenus::kView, tr("Katalog&baum"), [] {}, Qt::Key_F9);
    command->setCheckable(true);
    connect(command, &QAction::toggled, this, &CatalogPane::setShown);
    // The tree is made once the rest of the window is on the screen.
    if (getProfileBool(kWindowSection, kShownKey, false)) {
        connect(&window, &KelvoWidget::firstScreenShown, command,
                [command] { command->setChecked(true); });
    }

    connect(&window, &KelvoWidget::collectionChanged, this,
            [](const ObjectPtr& object) { QtCollectionTree::updateAllTrees(object); });
}

void CatalogPane::setShown(bool shown) {
    // Tested at each toggle, so there is one tree at most; hiding keeps it for the next time.
    if (!tree_) createTree();
    tree_->setVisible(shown);
    // The keyboard goes to the tree only if the window is visible to receive it.
    if (shown && window_.isVisible()) tree_->setFocus();
    writeProfileBool(kWindowSection, kShownKey, shown);
}

void CatalogPane::createTree() {
    tree_ = new QtCollectionTree({});
    tree_->setAccessibleName(tr("Katalogbaum"));
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->enableDragDrop();
    tree_->enableBrowse();
    window_.addPane(tree_);
    connect(&window_, &KelvoWidget::settingsChanged, tree_, &QTreeView::doItemsLayout);
}
