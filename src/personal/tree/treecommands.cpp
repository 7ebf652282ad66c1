/*
 * Carries out what the user asks of an object in the tree: deleting, moving and editing. Deleting
 * and moving ask first, then change the data, and finally announce the touched catalogues through
 * `PersonalChanges`. Editing only picks the dialogue that suits the kind of object. Messages and
 * dialogues get the given parent, and the catalogue is passed along with the object because it is
 * named in the questions and needed for the change.
 */
#include "personal/tree/treecommands.h"

#include "facade/objects/attributes.h"
#include "objects/core/hgobject.h"
#include "personal/annotations/anchorutils.h"
#include "personal/annotations/personalchanges.h"
#include "personal/catalogs/cataloginfo.h"
#include "personal/dialogs/bookmarksdlg.h"
#include "personal/dialogs/editobjectdlg.h"
#include "personal/dialogs/markersdlg.h"
#include "personal/dialogs/remarksdlg.h"
#include "personal/editor/utfedit.h"
#include "personal/tree/qtcollectiontree.h"
#include "viewer/util/qtext.h"
#include "viewer/widgets/modalbox.h"

namespace {

QString titleOf(const ObjectPtr& object) {
    return catalogTitleShown(object);
}

bool confirm(const QString& caption, const QString& question, QWidget* parent) {
    return ModalBox(QMessageBox::Question, caption, question, parent).ask();
}

void editUserEntry(const ObjectPtr& entry, QWidget* parent) {
    UtfEdit editor(parent, entry);
    // Shows the entry the editor ends up with, which it is asked for instead of reusing the
    // argument.
    if (editor.exec() == QDialog::Accepted) catalogBrowse(editor.userbookEntry());
}

void editRemark(const ObjectPtr& remark, QWidget* parent) {
    RemarksDlg dialog(AnchorUtils::anchorSource(remark), {}, remark, parent);
    // The dialogue can also be accepted with the remark deleted, and then there is nothing left to
    // show.
    if (dialog.exec() == QDialog::Accepted && !objectIsDeleted(dialog.getRemarkObj()))
        catalogBrowse(dialog.getRemarkObj());
}

}  // namespace

void askAndDeleteObject(const ObjectPtr& object, const ObjectPtr& catalog, QWidget* parent) {
    // Only what has no children gets past this point. For anything else the user gets a message
    // and no question.
    if (!catalogChildren(object).empty()) {
        return ModalBox(QMessageBox::Information, QtCollectionTree::tr("Löschen"),
                        QtCollectionTree::tr("Nur leere Kataloge können gelöscht werden."), parent)
            .tell();
    }
    const QString question =
        QtCollectionTree::tr("Wollen sie das Objekt\n\"%1\"\naus\n\"%2\"\nwirklich löschen?")
            .arg(titleOf(object), titleOf(catalog));
    // Without a catalogue there is nothing to delete the object from; it is tested first, so that
    // no question appears in that case.
    if (!catalog || !confirm(QtCollectionTree::tr("Löschen bestätigen"), question, parent)) return;

    // An entry takes its annotations along.
    const bool isEntry = objectIsTextDocument(object);
    // The catalogues of the annotations must be collected before the deletion, as they are found
    // through annotations that go with the entry.
    ObjectList emptied;
    for (const ObjectPtr& annotation : AnchorUtils::getArticleAnchors(object))
        emptied.addTail(AnchorUtils::catalogOfAnchor(annotation));

    // The entry that the change concerns: the object itself, or for an annotation the one it is
    // set in. This too is looked up while the object still exists.
    const ObjectPtr article = isEntry ? object : AnchorUtils::anchorSource(object);
    // A failure ends here with a message, and no change is announced. The reason is that of the
    // catalogue and is added after an empty line if there is one.
    if (!deleteCatalog(object, catalog)) {
        const std::string reason = catalogFullReason(catalog);
        const QString text =
            QtCollectionTree::tr("Das Objekt\n\"%1\"\nkonnte nicht gelöscht werden.")
                .arg(titleOf(object)) +
            (reason.empty() ? QString() : "\n\n" + fromLatin1(reason));
        return ModalBox(QMessageBox::Warning, QtCollectionTree::tr("Löschen"), text, parent).tell();
    }
    PersonalChanges::deleted(catalog, article);
    for (const ObjectPtr& other : emptied) {
        // The member list is marked as changed before the announcement, so that those who react to
        // it do not work with the old one.
        other->invalidate(HGObject::MEMBERS_CHANGED);
        PersonalChanges::deleted(other);
    }
}

void askAndMoveObject(const ObjectPtr& object, const ObjectPtr& catalog, const ObjectPtr& target,
                      QWidget* parent) {
    const QString question = QObject::tr("Wollen Sie wirklich '%1' nach '%2' verschieben?")
                                 .arg(titleOf(object), titleOf(target));
    if (!confirm(QObject::tr("Mausoperation bestätigen"), question, parent)) return;
    // The object leaves one catalogue and joins the other, which is why both are announced
    // afterwards.
    moveCatalog(object, catalog, target);
    // Also after a failure, which may have filed the object under the target.
    PersonalChanges::stored({catalog, target});
}

void editObject(const ObjectPtr& object, const ObjectPtr& catalog, QWidget* parent) {
    const std::string kind = catalogType(object);
    // Markers and bookmarks are edited together with their entry. If it cannot be found, no
    // dialogue opens for them.
    const ObjectPtr article = AnchorUtils::anchorSource(object);
    // Tested before the kinds, so a catalogue is renamed whatever its kind is and never reaches
    // the editors for single objects.
    if (catalogIsCollection(object)) {
        RenameCatalogDlg(parent, catalog, object).exec();
    } else if (kind == CatalogKind::kUserBook) {
        editUserEntry(object, parent);
    } else if (kind == CatalogKind::kRemark) {
        // This needs no test of `article`, since `editRemark` looks up the source of the remark
        // itself.
        editRemark(object, parent);
    } else if (kind == CatalogKind::kMarker && article) {
        MarkersDlg(article, {}, object, parent).exec();
    } else if (kind == CatalogKind::kBookmark && article) {
        BookmarksDlg(article, {}, object, parent).exec();
    }
}
