/*
 * Shows rows in a popup and acts on the one that is chosen. The adding methods fill the list,
 * `popUp` places and opens it, and a choice comes back through the list's `browseObject` signal to
 * `slotBrowseObject`, which sorts it by kind.
 */
#include "viewer/anchors/anchordlg.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "objects/anchors/kelvolink.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectlist.h"
#include "personal/annotations/anchorutils.h"
#include "personal/tree/qtanchorlistview.h"
#include "protocol/collections/collectiontype.h"
#include "viewer/anchors/openannotation.h"
#include "viewer/anchors/textposition.h"

namespace {

constexpr QSize kInitialSize{363, 300};

constexpr CollectionType kAnnotations = CollectionType::CATCHWORD | CollectionType::BOOKMARK |
                                        CollectionType::LINK | CollectionType::MARKER |
                                        CollectionType::REMARK;

}  // namespace

AnchorDlg::AnchorDlg(QWidget* parent) : QFrame(parent, Qt::Popup), list_(new QtAnchorListView) {
    setObjectName("AnchorDlg");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // This makes the popup the parent of the list, which was created without one and is now
    // deleted with it.
    layout->addWidget(list_);
    // Lets the `setFocus` in `popUp` reach the list.
    setFocusProxy(list_);
    connect(list_, &QtAnchorListView::browseObject, this, &AnchorDlg::slotBrowseObject);
    resize(kInitialSize.expandedTo(minimumSizeHint()));
}

void AnchorDlg::clear() {
    list_->clear();
}

bool AnchorDlg::add(const ObjectList& anchors) {
    return list_->add(anchors);
}

bool AnchorDlg::addAnchors(const ObjectPtr& entry) {
    return add(AnchorUtils::getArticleAnchors(entry, kAnnotations));
}

void AnchorDlg::addGliederung(std::string_view markup, const ObjectPtr& entry) {
    ObjectList headings = AnchorUtils::getGliederung(markup, entry);
    // Each added row goes to the front, so A, B, C has to be added as C, B, A to read in order.
    std::reverse(headings.begin(), headings.end());
    add(headings);
}

void AnchorDlg::popUp(const QWidget* button) {
    QPoint corner = button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos();
    corner.ry() += 1;
    if (const QScreen* screen = QGuiApplication::screenAt(corner)) {
        const QRect area = screen->availableGeometry();
        // `right()` is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a popup
        // 363 wide starts at 1557 at the latest. The left edge is applied last, so it stays
        // visible when the popup is too wide.
        corner.setX(std::max(area.left(), std::min(corner.x(), area.right() + 1 - width())));
        corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() + 1 - height())));
    }
    move(corner);
    show();
    setFocus();
}

void AnchorDlg::slotBrowseObject(const ObjectPtr& object) {
    const ObjectPtr chosen = object;  // its row may go while it is being opened
    // An open popup holds mouse and keyboard input, so it goes before a dialog opens.
    hide();

    if (hasAnnotationDialog(chosen)) {
        const ObjectPtr article = AnchorUtils::anchorSource(chosen);
        // Without its article, an annotation opens nothing.
        if (article) runAnnotationDialog(parentWidget(), article, TextPosition(), chosen);
    } else if (objectSubType(chosen) == HgConst::rsArrangement) {
        DatabaseSearchInterface::browse(chosen);
    } else if (chosen.as<KelvoLink>()) {
        emit linkChosen(chosen);
    }
}
