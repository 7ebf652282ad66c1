/*
 * Stores a title and a text as an entry of a user dictionary, either as a new object or over the
 * one held in `entry_`. The constructor settles `entry_` and `userbook_` from the object it is
 * given, and a successful creation makes the new object `entry_`, so that a later replacement
 * works on it. After a change the entry or its book is invalidated first, and only then does the
 * derived class refresh its displays. Failures leave through `reportFailure`.
 */
#include "personal/editor/utfeditlogic.h"

#include "base/util/latin1.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/core/objectfactory.h"
#include "personal/annotations/anchorutils.h"
#include "personal/annotations/textalignment.h"
#include "personal/catalogs/cataloginfo.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/anchors/textposition.h"

namespace {

std::string recordOfNewEntry(std::string_view title, const ObjectPtr& book) {
    std::string record = "Type=Document\nDocumentType=text\n";
    addAttributeLine(record, "Title", title);
    return record + "KELVOType=" + std::string(book->KELVOType()) +
           "\nTimeCreated=" + UtfEditLogic::getDateAndTime() + "\nMimeType=text/utf\n";
}

std::string withoutTrailingBlanks(std::string_view text) {
    return LocalDatabaseProt::trimLine(text, false, true);
}

/// Bookmarks, markers and remarks count their places in bytes of the entry's text: after a change
/// each is moved so that it stays on the words it was set on.
void moveAnnotations(const ObjectPtr& entry, std::string_view before, std::string_view after) {
    // When only the title was changed, both texts are equal, and neither the alignment nor the
    // search for anchors is needed.
    if (before == after) return;
    const TextAlignment change(before, after);
    const ObjectList anchors = AnchorUtils::getArticleAnchors(
        entry, CollectionType::BOOKMARK | CollectionType::MARKER | CollectionType::REMARK);
    for (int index = 0; index < anchors.count(); ++index) {
        const TextPosition place(anchors[index]);
        // A position of this type is not tied to a stretch of the text, so there is nothing to
        // move.
        if (place.getPositionType() == TextPosition::TP::All) continue;
        // With three bytes inserted at the front, a marker on bytes 10 to 14 comes to lie on 13 to
        // 17.
        const auto [start, end] = change.moved(place.selStart(), place.selEnd());
        const TextPosition moved(start, end, -1);
        // Compared in the form in which the position is stored, so annotations ahead of the change
        // are not written again.
        if (moved.anchorPosition() != place.anchorPosition())
            AnchorUtils::modifyAnchorAttribute(anchors[index], "Position", moved.anchorPosition());
    }
    entry->invalidate(HGObject::ANCHORS_CHANGED);
}

}  // namespace

UtfEditLogic::UtfEditLogic(const ObjectPtr& object) {
    // An entry gives its first parent as the dictionary, a collection is the dictionary itself. If
    // neither yields a handle, the fallback below looks for the first user dictionary.
    if (objectIsUserEntry(object)) {
        if (!object->isCollection()) entry_ = object;
        userbook_ = entry_ ? entry_->getFirstParent() : object;
    }
    if (!userbook_) getFirstUserBook(userbook_);
}

bool UtfEditLogic::getFirstUserBook(ObjectPtr& book) {
    book = catalogFirstUserBookCollection();
    return static_cast<bool>(book);
}

bool UtfEditLogic::canEdit(const ObjectPtr& object) {
    return objectType(object) == "Document" && objectDocType(object) == "text" &&
           objectIsUserEntry(object);
}

bool UtfEditLogic::createUserBookEntry(TextRef title, TextRef text, const ObjectPtr& book) {
    if (title.isNull() || text.isNull() || !catalogIsUserBook(book) || !catalogAllowNew(book))
        return reportFailure();

    const ObjectPtr entry =
        makeObject(recordOfNewEntry(title, book), LocalDatabaseProt::GetProtocol());
    if (!entry || !entry->insert(book, {}, text)) return reportFailure();

    // Set only after the insertion, so a failed attempt leaves `userbookEntry()` as it was.
    entry_ = entry;
    book->invalidate(UpdateAction::MEMBERS_CHANGED);
    updateDisplayedUserBooks();
    return true;
}

bool UtfEditLogic::replaceUserBookEntry(TextRef title, TextRef text) {
    if (!catalogModifyable(entry_)) return reportFailure();

    const std::string newTitle = withoutTrailingBlanks(title);
    // Blanks at the end do not count: "Haus " and "Haus" are the same title, and the attribute is
    // then not written at all.
    const bool titleStored = newTitle == withoutTrailingBlanks(entry_->Title()) ||
                             entry_->modifyAttribute("Title", "Title=" + newTitle, true);
    // This must be a copy, taken before `putData` replaces the text, since the annotations are
    // moved by comparing old and new.
    const std::string before = entry_->getDataBuffer();
    if (!titleStored || !entry_->putData(text)) return reportFailure();

    entry_->invalidate(UpdateAction::ALL_CHANGED);
    entry_->update();
    // The new text is read back from the entry instead of taken from the argument, because the
    // positions count in the text as the entry holds it.
    moveAnnotations(entry_, before, std::string(entry_->getDataBuffer()));
    updateDisplayedUserBooks();
    return true;
}

std::string UtfEditLogic::getDateAndTime() {
    return AnchorUtils::anchorTime({});
}

// Returns false in every case, so that callers can report and leave in one statement.
bool UtfEditLogic::reportFailure() {
    // The reason is that of the entry's dictionary; without one there is none to give.
    const std::string reason =
        catalogIsUserBook(userbook_) ? catalogFullReason(userbook_) : std::string();
    errorMessage("Das Objekt konnte nicht in die Datenbank eingefügt werden."_l1 +
                 (reason.empty() ? "" : "\n\n" + reason));
    return false;
}
