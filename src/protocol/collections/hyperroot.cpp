// The table of the special collections: their ids, names and records.

#include <algorithm>

#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "objects/collections/booktablecollection.h"
#include "objects/collections/desktopcollection.h"
#include "objects/stored/historycollection.h"
#include "objects/stored/searchrescollection.h"
#include "protocol/localdatabaseprot.h"
#include "protocol/records/recordtext.h"

namespace {

using enum CollectionType;

/// A child's id is this number less its type.
constexpr std::uint32_t kChildIdBase = 0xFFFFFFFE;
// With this the children's ids run from 0xFFFFEFFE for BOOKTABLE (4096) up to 0xFFFFFFFC for DESK
// (2). isHyperRootChild relies on it for its quick test.
constexpr auto kLargestChildType = static_cast<std::uint32_t>(CollectionType::BOOKTABLE);

// The title is held as a pointer to a member function, so that the message id is asked of the
// running edition when the children are set up.
struct ChildDefinition {
    CollectionType type;
    const char* name;
    unsigned (MessageIdHooks::*titleId)() const;
};

// The order counts: children are listed in it, and findOr falls back on its first or second entry.
// Names must be in upper case, because the lookup by name raises its argument first, and
// typeOfWord must be able to tell a new name from the others by its letters.
constexpr ChildDefinition kChildren[] = {
    {DESK, "DESK", &MessageIdHooks::getIDS_TREE_DESK},
    {BOOKTABLE, "BOOKTABLE", &MessageIdHooks::getIDS_TREE_BOOKTABLES},
    {BOOK, "BOOK", &MessageIdHooks::getIDS_TREE_BOOKS},
    {USERBOOK, "USERBOOK", &MessageIdHooks::getIDS_TREE_USERBOOKS},
    {LINK, "LINK", &MessageIdHooks::getIDS_TREE_LINKS},
    {BOOKMARK, "BOOKMARK", &MessageIdHooks::getIDS_TREE_BOOKMARKS},
    {CATCHWORD, "CATCHWORD", &MessageIdHooks::getIDS_TREE_CATCHWORDS},
    {REMARK, "REMARK", &MessageIdHooks::getIDS_TREE_REMARKS},
    {MARKER, "MARKER", &MessageIdHooks::getIDS_TREE_PENMARKINGS},
    {SEARCHRESULT, "SEARCHRESULT", &MessageIdHooks::getIDS_TREE_SEARCH_RESULTS},
    {HISTORY, "HISTORY", &MessageIdHooks::getIDS_TREE_HISTORY},
    {WASTEBASKET, "WASTEBASKET", &MessageIdHooks::getIDS_TREE_WASTE_BASKET},
};
// A type above the limit would get an id below the range tested in isHyperRootChild and would
// never be recognised, so the build stops here.
static_assert(std::ranges::all_of(kChildren, [](const ChildDefinition& child) {
    return static_cast<std::uint32_t>(child.type) <= kLargestChildType;
}));

/// Empty for a plain collection.
std::string_view classNameOf(CollectionType type) {
    switch (type) {
        case DESK: return DesktopCollection::rsDesktopCollection;
        case SEARCHRESULT: return SearchResCollection::rsSearchesCollection;
        case HISTORY: return HistoryCollection::rsHistoryCollection;
        case BOOKTABLE: return BookTableCollection::rsBookTableCollection;
        default: return {};
    }
}

// Looks at as few letters as tell the names apart. The fifth decides among the words with B: M in
// BOOKMARK, T in BOOKTABLE, nothing in BOOK. The second separates REMARK from ROOT. Lower case, an
// empty word or an unknown one gives BOOK.
CollectionType typeOfWord(std::string_view word) {
    // Reading past the end gives a null character, so short words such as "BOOK" can be asked for
    // their fifth letter.
    const auto letter = [&](std::size_t index) { return index < word.size() ? word[index] : '\0'; };
    switch (letter(0)) {
        case 'B': return letter(4) == 'M' ? BOOKMARK : letter(4) == 'T' ? BOOKTABLE : BOOK;
        case 'C': return CATCHWORD;
        case 'D': return DESK;
        case 'H': return HISTORY;
        case 'L': return LINK;
        case 'M': return MARKER;
        case 'R': return letter(1) == 'E' ? REMARK : ROOT;
        case 'S': return SEARCHRESULT;
        case 'U': return USERBOOK;
        case 'W': return WASTEBASKET;
        default: return BOOK;
    }
}

// A miss is not reported: the caller gets the fallback entry and must compare the field itself if
// it needs to know. The list must hold more entries than the fallback index. The reference points
// into the vector and is lost if that grows.
template <class Field, class Value>
const PredefinedCollection& findOr(const std::vector<PredefinedCollection>& children,
                                   Field PredefinedCollection::*field, const Value& value,
                                   std::size_t fallback = 0) {
    const auto found = std::find_if(children.begin(), children.end(),
                                    [&](const auto& child) { return child.*field == value; });
    return found != children.end() ? *found : children[fallback];
}

std::string inDefaultDatabase(std::string_view name) {
    return std::string(name) + " @ " + C_LexDescription::defaultDatabaseName();
}

// Holds the lines that the root and its children share; the callers append their own. The title is
// a message reference from langRes, not the text shown.
Object collectionRecord(std::uint32_t id, std::string_view title) {
    Object record;
    appendLine(record, "ObjectID=", objectIdIn(C_LexDescription::defaultDatabaseName(), id));
    appendLine(record, "Type=", "Document");
    appendLine(record, "DocumentType=", "collection");
    appendLine(record, "Title=", title);
    return record;
}

}  // namespace

// Only appends, so a second call on the same object would enter every child twice. It must run
// before any lookup, since findOr needs a filled list.
void LocalDatabaseProt::initHyperRootChildren() {
    DatabaseFactory& edition = *databaseFactory();
    for (const ChildDefinition& child : kChildren) {
        // Without a desk the list starts with BOOKTABLE and BOOK, which shifts what the fallbacks
        // in findOr lead to.
        if (child.type == DESK && !edition.supportDesk()) continue;
        hyperRootChildren_.push_back({child.type, langRes((edition.*child.titleId)()), child.name,
                                      kChildIdBase - static_cast<std::uint32_t>(child.type)});
    }
}

RString LocalDatabaseProt::langRes(unsigned messageId) {
    return "RC::" + std::to_string(messageId);
}

bool LocalDatabaseProt::isHyperRoot(const ObjectPtr& object) {
    return object && isHyperRoot(object->ID().id());
}

bool LocalDatabaseProt::isHyperRoot(std::string_view id) {
    // Only these two spellings count, in either case. A shorter zero such as "0x0", or an id with
    // a database name behind it, is not recognised.
    return ascii::equalsIgnoringCase(id, "0x00000000") ||
           ascii::equalsIgnoringCase(id, "hyperroot");
}

bool LocalDatabaseProt::isHyperRootChild(std::uint32_t id) const {
    // Every child's id lies just below the base, while nearly every id asked about is an entry's.
    if (id < kChildIdBase - kLargestChildType) return false;
    // An unknown id makes hyperRootChild return the first child, so the comparison is what
    // decides. 0xFFFFFFFF, for example, passes the range test but equals no child's id.
    return hyperRootChild(id).id == id;
}

bool LocalDatabaseProt::isHyperRootChild(std::string_view name) const {
    // The same holds for names: "book" finds BOOK and matches, while an unknown word gets the
    // first child, whose name differs.
    return ascii::equalsIgnoringCase(hyperRootChild(name).name, name);
}

bool LocalDatabaseProt::isSpecialCollection(const ObjectPtr& object) const {
    return object && isHyperRootChild(object->ID().id());
}

const PredefinedCollection& LocalDatabaseProt::hyperRootChild(CollectionType type) const {
    return findOr(hyperRootChildren_, &PredefinedCollection::type, type);
}

const PredefinedCollection& LocalDatabaseProt::hyperRootChild(std::uint32_t id) const {
    return findOr(hyperRootChildren_, &PredefinedCollection::id, id);
}

const PredefinedCollection& LocalDatabaseProt::hyperRootChild(std::string_view name) const {
    return findOr(hyperRootChildren_, &PredefinedCollection::name, ascii::uppered(name));
}

RString LocalDatabaseProt::hyperRootChildName(CollectionType type, bool withDatabaseName) const {
    // A type without an entry falls back on the second child, not the first. Asked for DESK in an
    // edition without a desk, this gives BOOK.
    const std::string& name = findOr(hyperRootChildren_, &PredefinedCollection::type, type, 1).name;
    // There is no blank after the @ here, unlike in inDefaultDatabase, so the two forms are not
    // equal as strings.
    return withDatabaseName ? name + " @" + C_LexDescription::defaultDatabaseName() : name;
}

RString LocalDatabaseProt::idOf(SpecialCollection collection) {
    switch (collection) {
        case SpecialCollection::SearchResults: return hyperRootChildName(SEARCHRESULT, true);
        case SpecialCollection::History: return hyperRootChildName(HISTORY, true);
        case SpecialCollection::BookTables: return hyperRootChildName(BOOKTABLE, true);
    }
    return {};
}

CollectionType LocalDatabaseProt::kelvoDocType(const ObjectPtr& object) {
    // Only a null object gives NONE; an object with an unknown or empty type word counts as BOOK.
    return object ? typeOfWord(object->KELVOType()) : NONE;
}

Object LocalDatabaseProt::makeHyperRoot() {
    Object record = collectionRecord(0, langRes(databaseFactory()->getIDS_TREE_ROOT()));
    appendLine(record, "KELVOType=", "ROOT");
    appendLine(record, "Name=", inDefaultDatabase("hyperroot"));

    // Set only while empty, so the first record built decides: the root sets the path to the book
    // collection, a child sets it to the root.
    if (homePath.empty()) homePath = inDefaultDatabase(hyperRootChild(BOOK).name);
    return record;
}

Object LocalDatabaseProt::makeHyperRootChild(const PredefinedCollection& child) {
    Object record = collectionRecord(child.id, child.title);
    appendLine(record, "Name=", inDefaultDatabase(child.name));
    appendLine(record, "Subdocs=", std::to_string(database_->loadedCount() - 1));
    // The sequence is the type's bit value, not its place in the table: BOOKTABLE is second there
    // but has 4096, behind BOOK with 4.
    appendLine(record, "Sequence=", std::to_string(static_cast<int>(child.type)));
    // Plain collections get no such line at all, rather than one with an empty value.
    if (const std::string_view className = classNameOf(child.type); !className.empty()) {
        appendLine(record, "CollectionType=", className);
    }
    appendLine(record, "KELVOType=", child.name);

    if (homePath.empty()) homePath = objectIdIn(C_LexDescription::defaultDatabaseName(), 0);
    return record;
}
