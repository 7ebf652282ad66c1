#include "personal/editor/utfeditlogic.h"

#include "base/util/latin1.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/core/objectfactory.h"
#include "personal/annotations/anchorutils.h"
#include "personal/catalogs/cataloginfo.h"
#include "protocol/localdatabaseprot.h"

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

}  // namespace

UtfEditLogic::UtfEditLogic(const ObjectPtr& object) {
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

    entry_ = entry;
    book->invalidate(UpdateAction::MEMBERS_CHANGED);
    updateDisplayedUserBooks();
    return true;
}

bool UtfEditLogic::replaceUserBookEntry(TextRef title, TextRef text) {
    if (!catalogModifyable(entry_)) return reportFailure();

    const std::string newTitle = withoutTrailingBlanks(title);
    const bool titleStored = newTitle == withoutTrailingBlanks(entry_->Title()) ||
                             entry_->modifyAttribute("Title", "Title=" + newTitle, true);
    if (!titleStored || !entry_->putData(text)) return reportFailure();

    entry_->invalidate(UpdateAction::ALL_CHANGED);
    entry_->update();
    updateDisplayedUserBooks();
    return true;
}

std::string UtfEditLogic::getDateAndTime() {
    return AnchorUtils::anchorTime({});
}

bool UtfEditLogic::reportFailure() {
    // The reason is that of the entry's dictionary; without one there is none to give.
    const std::string reason =
        catalogIsUserBook(userbook_) ? catalogFullReason(userbook_) : std::string();
    errorMessage("Das Objekt konnte nicht in die Datenbank eingefügt werden."_l1 +
                 (reason.empty() ? "" : "\n\n" + reason));
    return false;
}
