/*
 * Keeps one handle each for the history, the saved searches and the root of the folders, and makes
 * the object behind it when it is first asked for. The accessors share one struct and return
 * references into it, so a handle held by reference turns empty on release and is filled again by
 * the next call. The accessors that return a plain pointer cast the same handle and own nothing.
 */
#include "objects/stored/globalcollections.h"

#include "objects/access/localprot.h"
#include "objects/core/objectfactory.h"
#include "objects/stored/allmapcollections.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"

namespace {

struct GlobalCollections {
    ObjectPtr history;
    ObjectPtr searches;
    ObjectPtr folders;
};

/// Never destroyed: at exit the database behind these objects may be gone already.
GlobalCollections& globals() {
    static auto* const collections = new GlobalCollections;
    return *collections;
}

// Without an open database the handle stays empty and the next call tries again, so a call that
// comes too early is not remembered.
const ObjectPtr& lookUpOnce(ObjectPtr& handle, SpecialCollection collection) {
    LocalProt* local = LocalProt::current();
    if (!handle && local) handle = makeObjectById(local->idOf(collection));
    return handle;
}

Object folderRootRecord() {
    return "\nType=Document\nDocumentType=collection\nCollectionType=" +
           std::string(AllMapCollections::rsAllMapCollections) +
           "\nTitle=Alle Mappen\nKELVOType=AlleMappen\n";
}

}  // namespace

const ObjectPtr& theGlobalHistoryPtr() {
    return lookUpOnce(globals().history, SpecialCollection::History);
}

HistoryCollection* theGlobalHistory() {
    return theGlobalHistoryPtr().as<HistoryCollection>();
}

const ObjectPtr& theGlobalSearchResultPtr() {
    return lookUpOnce(globals().searches, SpecialCollection::SearchResults);
}

SearchResCollection* theGlobalSearchResult() {
    return theGlobalSearchResultPtr().as<SearchResCollection>();
}

const ObjectPtr& theGlobalAllMapsPtr() {
    ObjectPtr& root = globals().folders;
    if (!root) root = makeObject(folderRootRecord(), LocalProt::current());
    return root;
}

AllMapCollections* theGlobalAllMaps() {
    return theGlobalAllMapsPtr().as<AllMapCollections>();
}

void releaseGlobalCollections() {
    globals() = {};
}
