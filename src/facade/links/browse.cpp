// The way of everything that the user opens to the article window.

#include "base/hooks/databasefactory.h"
#include "base/hooks/editionfeatures.h"
#include "base/hooks/messagefactory.h"
#include "base/log/logfile.h"
#include "base/util/latin1.h"
#include "bookdb/highleveldatabase.h"
#include "facade/busycursor.h"
#include "facade/databasesearchinterface.h"
#include "facade/localdatabasecallback.h"
#include "facade/objects/attributes.h"
#include "facade/objects/lookups.h"
#include "objects/anchors/anchor.h"
#include "objects/collections/querycollection.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "objects/stored/historycollection.h"
#include "protocol/localdatabaseprot.h"
#include "storage/hierarchy/hierarchy.h"

namespace {

/// Whether it lies in the preface and the like of its book.
bool isAddition(const ObjectPtr& object) {
    auto* anchor = object.as<Anchor>();
    // An anchor is followed for one step here, so that the book and position tested are those of
    // its target.
    const ObjectPtr entry = anchor ? anchor->target() : object;
    const int bookId = LocalDatabaseProt::getLexId(entry);
    if (bookId < 0) return false;

    const C_KelvoBaseHierarchy* contents = LocalDatabaseProt::LocalDB->hierarchy(bookId);
    const std::uint32_t limit = contents ? contents->additionLimit() : 0;
    // The limit itself still belongs to the addition: with a limit of 500, entry point 500 counts
    // and 501 does not. A limit of 0, also used when the book has no hierarchy, means that there
    // is no addition.
    return limit != 0 && LocalDatabaseProt::getEntryPoint(entry) <= limit;
}

void noteVisit(const ObjectPtr& object) {
    if (isMultimediaEdition()) return;
    if (HistoryCollection* history = theGlobalHistory()) history->add(object);
}

/// Tells the user if it is.
bool reportIfDeleted(const ObjectPtr& object) {
    if (!object->isDeletedObject()) return false;
    LogFile::log("I\tDELETED ANCHOR (%d) \"%s\"\n", objectIsAnchor(object) ? 1 : 2,
                 object->Title().c_str());
    messageFactory()->ErrorMsg(static_cast<int>(databaseFactory()->getIDS_ERR_DELETED_ANCHOR()));
    return true;
}

/// A note outlives the book it was made in, and leads to its entry again once the book is back.
void reportIfBookMissing(const ObjectPtr& anchor) {
    using enum CollectionType;
    if (!isAnyOf(LocalDatabaseProt::kelvoDocType(anchor), BOOKMARK | MARKER | REMARK)) return;
    const RString book = LocalDatabaseProt::getDBName(std::string_view(anchor->Src()));
    // A book that has an id is installed, so the target is missing for some other reason and this
    // message would mislead. An anchor that names no book is passed over as well.
    if (book.empty() || LocalDatabaseProt::getLexId(book) >= 0) return;
    LogFile::log("I\tBOOK NOT INSTALLED \"%s\"\n", book.c_str());
    messageFactory()->ErrorMsg(
        "Der Eintrag gehört zu einem Buch, das nicht installiert ist. Wenn Sie das Buch wieder "
        "installieren, führt die Notiz wieder zu ihrem Eintrag."_l1);
}

// Follows a chain of anchors to its end and shows what lies there. It answers false for a circle,
// a deleted object or an anchor without a target.
bool newReceiver(ObjectPtr object, std::string_view searchText,
                 const std::vector<int>& wordPositions) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();

    // The hit list's handle may be older than what the administrator erased since.
    readAgainIfChangedElsewhere(object);
    ObjectList followed;
    while (auto* anchor = object.as<Anchor>()) {
        // An anchor met for the second time means that the chain runs in a circle, and without
        // this test the loop would not end.
        if (followed.indexOf(anchor) >= 0 || reportIfDeleted(object)) return false;
        followed.addTail(anchor);
        // Kept because the next line overwrites the handle, while the message about a missing book
        // needs the anchor.
        const ObjectPtr note = object;
        object = anchor->target();
        if (!object) {
            reportIfBookMissing(note);
            return false;
        }

        // Tried at every step of the chain. Once the callback accepts a target as results, the way
        // ends here and no visit is noted.
        if (callback && callback->showResults(object)) {
            LogFile::log("I\told search \"%s\"\n", object->Title().c_str());
            return true;
        }
    }
    if (reportIfDeleted(object)) return false;

    // Annotations and the history belong to the entry, not to an alias of it.
    const ObjectPtr entry = LocalDatabaseProt::getRealObject(object);
    // The history gets the anchor that the user opened, the first of the chain, or the entry
    // itself when no anchor was followed.
    noteVisit(followed.empty() ? entry : followed[0]);
    return entry && callback &&
           callback->showResult(entry, followed[followed.count() - 1], searchText, wordPositions);
}

bool isLinkedSound(const ObjectPtr& object) {
    return objectIsGliederung(object) && object->SubType() == "LinkedSound";
}

}  // namespace

bool DatabaseSearchInterface::browse(const ObjectPtr& object, std::string_view searchText,
                                     const std::vector<int>& wordPositions) {
    if (!object) return false;
    const BusyCursor busy;
    // Set anew from the object as it was opened, before anything is shown, so that the flag of the
    // entry before does not linger.
    if (!isMultimediaEdition()) databaseFactory()->setShowingAddition(isAddition(object));

    // A linked sound is played and never reaches the article window, so it leaves no visit in the
    // history.
    if (isLinkedSound(object)) {
        if (LocalDatabaseCallback* callback = LocalDatabaseCallback::instance()) {
            callback->playLinkedFile(object->attribute(HgConst::rsHintEq));
        }
        return true;
    }
    if (objectDocType(object) == HgConst::rsCollection) return false;
    return newReceiver(object, searchText, wordPositions);
}

bool DatabaseSearchInterface::browse(const ObjectPtr& target, const ObjectPtr& source) {
    const auto* query = source.as<QueryCollection>();
    // The words of the query that the target came from go along as search text. Any other source,
    // or none, gives an empty text.
    const std::string searchText = query ? query->getQueryString() : RString();
    return browse(target, searchText, {});
}

bool DatabaseSearchInterface::showEntryWithEntryPoint(std::uint32_t entryPoint) {
    if (!isMultimediaEdition()) return false;
    const ObjectPtr entry = getObjFromID(entryPoint);
    browse(entry);
    // Tells whether the entry was found, not whether the window showed it.
    return !objectNull(entry);
}

bool DatabaseSearchInterface::showEntryWithSGMLId(std::string_view sgmlId, std::string_view book) {
    if (!isMultimediaEdition()) return false;
    browse(getObjFromSGMLId(sgmlId, book));
    // True says that the edition has this feature. Whether an entry was found is not reported.
    return true;
}

bool DatabaseSearchInterface::showEntryWithSGMLIdInDefaultBook(std::string_view sgmlId) {
    return showEntryWithSGMLId(sgmlId, DatabaseFactory::defaultDBName());
}
