/*
 * Answers what an object of the personal area is, finds catalogues, tells what the user may do
 * with them, and changes them. Most of it rests on catalogType, since a special catalogue, its
 * subcatalogues and their entries share one kind, and on object ids, which tell the same object
 * behind different handles. The permission functions and the changes are separate: a caller asks
 * first and then acts. After a successful change to their members, the catalogues concerned are
 * invalidated so that they list them anew.
 */
#include "personal/catalogs/cataloginfo.h"

#include <deque>
#include <set>

#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "config/network/identificationserver.h"
#include "facade/databasesearchinterface.h"
#include "facade/objects/attributes.h"
#include "facade/query/queryobject.h"
#include "objects/anchors/anchor.h"
#include "objects/core/hgconst.h"
#include "objects/core/objectfactory.h"
#include "protocol/localdatabaseprot.h"
#include "viewer/util/plainbooktext.h"

namespace {

using namespace CatalogKind;

struct BuiltInTitle {
    std::string_view kind;
    const char* title;
};

// The titles are Latin-1 and are converted on lookup. A kind without an entry, such as DESK, gets
// an empty title.
constexpr BuiltInTitle kBuiltInTitles[] = {
    {kRoot, "Archiv"},
    {kBookTable, "Büchertische"_l1},
    {kBook, "Bücher"_l1},
    {kUserBook, "Benutzerwörterbücher"_l1},
    {kLink, "Verknüpfungen"_l1},
    {kBookmark, "Lesezeichen"},
    {kCatchword, "Schlagwörter"_l1},
    {kRemark, "Anmerkungen"},
    {kMarker, "Leuchtstifte"},
    {kSearchResult, "Suchergebnisse"},
    {kHistory, "Bisher"},
};

std::string builtInTitle(std::string_view kind) {
    for (const BuiltInTitle& builtIn : kBuiltInTitles) {
        if (builtIn.kind == kind) return UtfUtils::ansi2utf(builtIn.title);
    }
    return {};
}

// An empty title gives an empty line, without the attribute's prefix.
std::string titleLine(std::string_view title) {
    return title.empty() ? std::string() : std::string(HgConst::rsTitleEq).append(title);
}

/// The protocol, provided that the user may write at all and the object is still there.
LocalDatabaseProt* protocolToChange(const ObjectPtr& object) {
    if (!object || object->isDeletedObject() || !identifyServer.isNotNetAdminOrIdentified())
        return nullptr;
    return LocalDatabaseProt::GetProtocol();
}

}  // namespace

std::string catalogType(const ObjectPtr& object) {
    if (!object) return {};
    // The hyper root is tested first, so its own KELVOType is not consulted.
    if (object->isHyperRoot()) return std::string(kRoot);
    return object->KELVOType();
}

bool catalogIsCollection(const ObjectPtr& object) {
    return object && object->isCollection();
}

bool catalogHasChildren(const ObjectPtr& object) {
    return object && object->hasChildren();
}

bool catalogIsArchive(const ObjectPtr& object) {
    return object && object->isHyperRoot();
}

bool catalogIsQuery(const ObjectPtr& object) {
    return object.as<QueryObject>() != nullptr;
}

bool catalogIsUserBook(const ObjectPtr& object) {
    // The search starts behind the first character, as the book's name follows an '@' in the id.
    // It finds "nuserbk1" as well as "userbk1".
    return objectIDString(object).find("userbk", 1) != std::string::npos;
}

bool isSameObject(const ObjectPtr& left, const ObjectPtr& right) {
    if (!left || !right) return false;
    const RString& id = left->IDString();
    // Two empty ids prove nothing, so objects without an id are the same only if the handles are
    // equal.
    return left == right || (!id.empty() && id == right->IDString());
}

std::string catalogBookName(const ObjectPtr& object) {
    const std::string id = objectIDString(object);
    const std::size_t at = id.find('@');
    // An id such as "7@userbk1" gives "userbk1"; one without '@' gives an empty name.
    return at == id.npos ? std::string() : id.substr(at + 1);
}

std::string catalogTitleUTF(const ObjectPtr& object) {
    if (!object) return {};
    std::string title = object->Title();
    // The built-in title stands in only where the object has none and belongs to a default book.
    // Elsewhere an empty title is returned as it is.
    if (!title.empty() || !LocalProt::isDefaultBookName(ascii::uppered(catalogBookName(object))))
        return title;
    return builtInTitle(catalogType(object));
}

// Shared by the Latin-1 and the widget form, so that both treat punctuation alike.
constexpr unsigned kCatalogTitleFlags = kTextKeepPunctuation;

std::string catalogTitleAnsi(const ObjectPtr& object) {
    return UtfUtils::normalizeUTFText(catalogTitleUTF(object), kCatalogTitleFlags);
}

QString catalogTitleShown(const ObjectPtr& object) {
    return shownBookText(catalogTitleUTF(object), kCatalogTitleFlags);
}

std::string titleToStore(TextRef typed) {
    std::string title(typed.untilNul());
    // No byte of a two-byte character is a line end.
    for (char& c : title) {
        // Records hold one attribute per line, so a line break within a title would start another
        // attribute in the record that catalogAdd builds.
        if (c == '\n' || c == '\r') c = ' ';
    }
    return title;
}

ObjectPtr catalogArchive() {
    return makeObjectById("HYPERROOT");
}

ObjectPtr specialCatalog(CollectionType type) {
    const LocalDatabaseProt* protocol = LocalDatabaseProt::GetProtocol();
    return protocol ? makeObjectById(protocol->hyperRootChildName(type, true)) : ObjectPtr();
}

ObjectPtr catalogAllBookmarks() {
    return specialCatalog(CollectionType::BOOKMARK);
}

ObjectPtr catalogAllMarkers() {
    return specialCatalog(CollectionType::MARKER);
}

ObjectPtr catalogAllRemarks() {
    return specialCatalog(CollectionType::REMARK);
}

ObjectPtr catalogAllUserBooks() {
    return specialCatalog(CollectionType::USERBOOK);
}

ObjectPtr catalogFirstUserBookCollection() {
    return catalogChildren(catalogAllUserBooks())[0];
}

ObjectPtr catalogRoot(const ObjectPtr& object) {
    const std::string kind = catalogType(object);
    // For a bookmark this finds the child of the hyper root whose kind is BOOKMARK too.
    for (const ObjectPtr& special : catalogChildren(catalogArchive())) {
        if (catalogType(special) == kind) return special;
    }
    return {};
}

ObjectList catalogChildren(const ObjectPtr& catalog) {
    // Queries are handled before other objects: one of another kind than SEARCHRESULT gives an
    // empty list, and its myChildren is not asked.
    if (auto* query = catalog.as<QueryObject>()) {
        return catalogType(catalog) == kSearchResult ? query->queryResults() : ObjectList();
    }
    return catalog ? catalog->myChildren() : ObjectList();
}

bool isObjInCollection(const ObjectPtr& object, const ObjectPtr& collection) {
    return object && catalogIsCollection(collection) && object->myParents().find(collection);
}

// Walks upwards from the object, level by level, through all parents, because an object may have
// more than one. The object itself counts as a match.
bool isPartOfCollection(const ObjectPtr& object, const ObjectPtr& collection) {
    std::deque<ObjectPtr> waiting{object};
    std::set<std::string> visited;
    for (; !waiting.empty(); waiting.pop_front()) {
        // The reference stays valid while parents are appended, since push_back on a deque moves
        // no elements; the front is removed only after the loop body.
        const ObjectPtr& next = waiting.front();
        if (isSameObject(next, collection)) return true;
        // Each id is expanded once. This ends the walk even if parents form a circle, and saves
        // work where several paths meet.
        if (!next || !visited.insert(next->IDString()).second) continue;
        for (const ObjectPtr& parent : next->myParents())
            waiting.push_back(parent);
    }
    return false;
}

bool catalogAllowNew(const ObjectPtr& catalog) {
    const LocalDatabaseProt* protocol = protocolToChange(catalog);
    // A protocol is returned only for an existing object, so the handle needs no further test
    // here.
    return protocol && catalog->isCollection() &&
           protocol->isPossibleParentOrSiblingOfNewObject(catalog);
}

bool catalogModifyable(const ObjectPtr& object) {
    const LocalDatabaseProt* protocol = protocolToChange(object);
    return protocol && protocol->isModifyable(object);
}

bool catalogAllowMove(const ObjectPtr& object) {
    // Outside the network user books this says yes without asking whether the object can be
    // modified; catalogAllowMoveInto tests that separately.
    if (!LocalDatabaseProt::isNetUserBook(LocalDatabaseProt::getLexId(object))) return true;
    return identifyServer.isNetworkAdmin() && identifyServer.isIdentified();
}

bool catalogAllowMoveInto(const ObjectPtr& object, const ObjectPtr& target) {
    if (!catalogModifyable(object) || !catalogAllowMove(object) || !catalogIsCollection(target))
        return false;

    const std::string kind = catalogType(object);
    // A target that already is a direct parent is refused, as there would be nothing to move.
    if (kind != catalogType(target) || isObjInCollection(object, target)) return false;
    // Every user dictionary has the same kind, so the dictionaries themselves must be compared
    // too: an entry cannot go from userbk1 to userbk2.
    if (kind == kUserBook &&
        LocalDatabaseProt::getLexId(object) != LocalDatabaseProt::getLexId(target))
        return false;
    // The arguments are swapped on purpose: the question is whether the target is the object or
    // lies below it, which would close a circle.
    return !isPartOfCollection(target, object);
}

ObjectPtr catalogAdd(const ObjectPtr& parent, TextRef title) {
    if (!parent || title.empty()) return {};
    // The new catalogue takes over its parent's kind. Below a bookmark catalogue, the title
    // "Reise" gives the lines "Title=Reise" and "KELVOType=BOOKMARK".
    const Object record =
        RString("\nType=Document\nDocumentType=collection\nTitle=" + titleToStore(title) +
                "\nKELVOType=" + catalogType(parent) + "\n");
    ObjectPtr catalog = makeObject(record, parent->protocol());
    if (!catalog || !catalog->insert(parent)) return {};
    parent->invalidate(HGObject::MEMBERS_CHANGED);
    return catalog;
}

bool renameCatalog(const ObjectPtr& object, TextRef title) {
    if (!object) return false;
    const std::string line = titleLine(titleToStore(title));
    // An unchanged title counts as success and writes nothing.
    return line == titleLine(object->Title()) ||
           object->modifyAttribute(HgConst::rsTitle, line, true);
}

bool moveCatalog(const ObjectPtr& object, const ObjectPtr& from, const ObjectPtr& to) {
    if (!object || !from || !to) return false;
    // Source and target being the same is a success without any change.
    if (isSameObject(from, to)) return true;
    // Only a collection can have the target below it, so the walk through the parents is spared
    // for entries.
    if (object->isCollection() && isPartOfCollection(to, object)) return false;
    const bool moved = object->moveTo(from, to);
    // Done whatever moveTo returned, because a failed move may have changed one of the two lists.
    from->invalidate(HGObject::MEMBERS_CHANGED);
    to->invalidate(HGObject::MEMBERS_CHANGED);
    return moved;
}

bool deleteCatalog(const ObjectPtr& object, const ObjectPtr& parent) {
    if (!object || !parent) return false;
    // The object an anchor refers to must be fetched before the erasing, while its Src can still
    // be read.
    const ObjectPtr annotated = object.as<Anchor>() ? makeObjectById(object->Src()) : ObjectPtr();
    if (!object->erase()) return false;
    parent->invalidate(HGObject::MEMBERS_CHANGED);
    // The annotated object keeps its own list of anchors, which is out of date now, apart from the
    // parent's list of members.
    if (annotated) annotated->invalidate(HGObject::ANCHORS_CHANGED);
    return true;
}

void catalogBrowse(const ObjectPtr& object) {
    if (!object) return;
    const auto* query = object.as<QueryObject>();
    // A query is passed on with its search text, other objects with an empty one.
    DatabaseSearchInterface::browse(object, query ? query->getQueryString() : RString());
}

// The text depends on where the catalogue is stored, since a user dictionary has a key file apart
// from that of the personal data.
std::string catalogFullReason(const ObjectPtr& catalog) {
    if (!LocalDatabaseProt::isKeyIndexFull(catalog)) return {};
    // The key file only grows, and erasing an object may write a key of its own.
    return catalogIsUserBook(catalog)
               ? "Die Schlüsseldatei dieses Benutzerwörterbuchs hat ihre maximale Größe erreicht. "
                 "Neue Einträge und neue Wörter in Titeln können nicht mehr gespeichert werden, "
                 "und "
                 "oft lässt sich auch nichts mehr löschen; Löschen schafft keinen Platz. Alle "
                 "gespeicherten Einträge bleiben erhalten."_l1
               : "Die Schlüsseldatei Ihrer persönlichen Daten hat ihre maximale Größe erreicht. "
                 "Neue Notizen und neue Wörter in Titeln können nicht mehr gespeichert werden, und "
                 "oft lässt sich auch nichts mehr löschen; Löschen schafft keinen Platz. Alle "
                 "gespeicherten Notizen bleiben erhalten."_l1;
}
