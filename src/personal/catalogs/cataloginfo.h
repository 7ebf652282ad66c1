#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"
#include "objects/core/objectlist.h"
#include "protocol/collections/collectiontype.h"

class QString;

// The catalogues of the personal area: folders of annotations and of user entries, below the
// special catalogues of the hyper root. Nothing here shows a message or refreshes a tree. A handle
// that yields no object gives false, "" or the empty handle.

/// The answers of `catalogType`. A catalogue and all that is in it are of one kind.
namespace CatalogKind {
inline constexpr std::string_view kRoot = "ROOT";
inline constexpr std::string_view kDesk = "DESK";
inline constexpr std::string_view kBook = "BOOK";
inline constexpr std::string_view kUserBook = "USERBOOK";
inline constexpr std::string_view kSearchResult = "SEARCHRESULT";
inline constexpr std::string_view kCatchword = "CATCHWORD";
inline constexpr std::string_view kBookmark = "BOOKMARK";
inline constexpr std::string_view kLink = "LINK";
inline constexpr std::string_view kMarker = "MARKER";
inline constexpr std::string_view kRemark = "REMARK";
inline constexpr std::string_view kHistory = "HISTORY";
inline constexpr std::string_view kBookTable = "BOOKTABLE";
}  // namespace CatalogKind

// ---- What an object is

std::string catalogType(const ObjectPtr& object);
bool catalogIsCollection(const ObjectPtr& object);
bool catalogHasChildren(const ObjectPtr& object);
bool catalogIsArchive(const ObjectPtr& object);
bool catalogIsQuery(const ObjectPtr& object);

/// Whether it is stored in a user dictionary, the user's own or one of the network.
bool catalogIsUserBook(const ObjectPtr& object);

/// Unlike `==`, goes by the id too, which outlasts every change of a stored object.
bool isSameObject(const ObjectPtr& left, const ObjectPtr& right);

/// The database in the object's id, in lower case.
std::string catalogBookName(const ObjectPtr& object);

/// The title to show, in the books' encoding or as plain Latin-1.
std::string catalogTitleUTF(const ObjectPtr& object);
std::string catalogTitleAnsi(const ObjectPtr& object);
/// The same as a widget shows it, without markup and with every character.
QString catalogTitleShown(const ObjectPtr& object);

/// A title as one line of a record. Titles are given in the books' encoding, with the markup's
/// characters escaped (as `UtfUtils::ansi2utf` escapes them).
std::string titleToStore(TextRef typed);

// ---- Finding catalogues

/// The hyper root.
ObjectPtr catalogArchive();

ObjectPtr specialCatalog(CollectionType type);
ObjectPtr catalogAllBookmarks();
ObjectPtr catalogAllMarkers();
ObjectPtr catalogAllRemarks();
ObjectPtr catalogAllUserBooks();
ObjectPtr catalogFirstUserBookCollection();

/// The special catalogue of the object's kind.
ObjectPtr catalogRoot(const ObjectPtr& object);

/// Of a query, its hits if it is among the search results.
ObjectList catalogChildren(const ObjectPtr& catalog);

/// Whether the collection is a direct parent of the object.
bool isObjInCollection(const ObjectPtr& object, const ObjectPtr& collection);

/// Whether the object is the collection or lies anywhere below it.
bool isPartOfCollection(const ObjectPtr& object, const ObjectPtr& collection);

// ---- What the user of this station may do. The changes below do not ask; their callers must.

bool catalogAllowNew(const ObjectPtr& catalog);
bool catalogModifyable(const ObjectPtr& object);
bool catalogAllowMove(const ObjectPtr& object);

/// Also demands that the target be another catalogue of the same kind, in the same user dictionary,
/// and not below the object.
bool catalogAllowMoveInto(const ObjectPtr& object, const ObjectPtr& target);

// ---- Changes. Titles are Latin-1.

/// The empty handle on failure, and for an empty title.
ObjectPtr catalogAdd(const ObjectPtr& parent, TextRef title);
bool renameCatalog(const ObjectPtr& object, TextRef title);

/// Moves a catalogue or anything in one. A catalogue cannot go below itself. Both catalogues list
/// their members afresh, also after a failure, which may leave the object in both.
bool moveCatalog(const ObjectPtr& object, const ObjectPtr& from, const ObjectPtr& to);

/// Erases a catalogue or anything in one, without looking at its members.
bool deleteCatalog(const ObjectPtr& object, const ObjectPtr& parent);

/// Has the main window show the object.
void catalogBrowse(const ObjectPtr& object);

/// For the message on a change that failed: that the key file of the database that takes the
/// catalogue's members is full, and what follows; empty while it has room. Latin-1.
std::string catalogFullReason(const ObjectPtr& catalog);
