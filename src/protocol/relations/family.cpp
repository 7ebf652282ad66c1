// Parents and children, from a book's table of contents and from relation keys.

#include "bookdb/highleveldatabase.h"
#include "objects/core/hgobject.h"
#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/userdata/objectkeys.h"
#include "search/results/resultlist.h"

bool LocalDatabaseProt::getParents(const ObjectPtr& object, LDBListFD& list) {
    if (isHyperRoot(object)) return true;
    // A special collection has a single parent, entry 0 of book 0, so neither a table of contents
    // nor relation keys are read.
    if (isSpecialCollection(object)) {
        auto root = std::make_shared<C_result_list>();
        root->insert(S_result(kTextData, 0, 0), 1.0f);
        list.setResults(std::move(root));
        return true;
    }

    const HitPtr hit = object ? GetResultID(object->IDString()) : nullptr;
    if (!hit) return false;
    std::unique_ptr<C_result_list> chapter;
    database_->getParents(hit.get(), chapter);
    list.setResults(std::move(chapter));

    // This has to follow setResults: the search adds to the results already in the list, which
    // setResults would otherwise replace with the chapter alone.
    SearchRelationship(object, objectkeys::kParents, list);
    // An object with no parent in either source gets the children of the hyper root instead.
    return list.count > 0 || getHyperRootChildren(list);
}

bool LocalDatabaseProt::getChildren(const ObjectPtr& object, LDBListFD& list) {
    if (isHyperRoot(object)) return getHyperRootChildren(list);
    if (isSpecialCollection(object)) {
        return getChildrenOfHyperRootChild(object, hyperRootChild(object->ID().id()), list);
    }
    if (kelvoDocType(object) == BOOKTABLE) {
        return getChildrenOfHyperRootChild(object, hyperRootChild(BOOKTABLE), list);
    }

    const HitPtr hit = object ? GetResultID(object->IDString()) : nullptr;
    if (!hit) return false;
    // A book with a table of contents answers from that alone; the stored child keys count only
    // for one without.
    if (!database_->hierarchy(hit->bookId()))
        return SearchRelationship(object, objectkeys::kChildren, list);

    std::unique_ptr<C_result_list> children;
    database_->getChildren(hit.get(), children);
    list.setResults(std::move(children));
    return true;
}

int LocalDatabaseProt::getChildCnt(const ObjectPtr& object) {
    LDBListFD children;
    getChildren(object, children);
    // The whole list of children is read to count it. A failed read is not told apart from an
    // empty one, and a negative count becomes 0.
    return std::max(children.count, 0);
}

bool LocalDatabaseProt::hasChildren(const ObjectPtr& object) {
    // No chapter of a book is empty, so it is not read just to find that out.
    if (kelvoDocType(object) == BOOK && !isSpecialCollection(object)) return true;
    return getChildCnt(object) > 0;
}

bool LocalDatabaseProt::isValidParent(const ObjectPtr& parent, const ObjectPtr& child) {
    // A null on either side passes, as do two objects of the same type, so a caller that needs
    // both must check them first, as fileUnder does.
    if (!parent || !child || parent->KELVOType() == child->KELVOType()) return true;
    return isAnyOf(kelvoDocType(parent), HISTORY | BOOKTABLE | DESK);
}
