#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/encoding/utfutils.h"
#include "objects/core/objectptr.h"

// Questions about the object behind a handle, which is built if need be. Without an object, and
// for one of the wrong kind, the answer is "", 0, false or the empty handle unless stated.

bool objectNull(const ObjectPtr& object);

// ---- Any object

std::string objectTitle(const ObjectPtr& object);
/// The headword without its context and its markup, still in the books' encoding.
std::string objectUTFTitle(const ObjectPtr& object);
/// How `objectUTFTitle` takes the markup off, as flags of `UtfUtils::normalizeUTFText`.
constexpr unsigned kPlainTitleFlags = kTextKeepNotation | kTextKeepPunctuation | kTextDropBars |
                                      kTextCyrillicToPlaceholder | kTextKeepDashes | kTextKeepMarks;
std::string objectIDString(const ObjectPtr& object);
/// The number in the id; for an entry, its entry point.
int objectID(const ObjectPtr& object);
/// -1 without one.
int objectGOID(const ObjectPtr& object);
/// The book's short name, in upper case.
std::string objectBookname(const ObjectPtr& object);

// ---- What a list draws of a hit. A headword row of a book brings its title along, and is built
// for neither of these; any other hit is.

bool hasListedTitle(const ObjectPtr& hit);
/// Whether there is nothing to draw: neither such a row nor an object.
bool isUnlisted(const ObjectPtr& hit);
std::string listedTitle(const ObjectPtr& hit);
std::string listedBookname(const ObjectPtr& hit);
/// The entry point of such a row, else `LocalDatabaseProt::getEntryPoint`.
std::uint32_t listedEntryPoint(const ObjectPtr& hit);

std::string objectType(const ObjectPtr& object);
std::string objectSubType(const ObjectPtr& object);
std::string objectMimeType(const ObjectPtr& object);
std::string objectDestTitle(const ObjectPtr& object);
std::string objectDestInfo(const ObjectPtr& object);
std::string objectDestInfo2(const ObjectPtr& object);
std::string objectSrc(const ObjectPtr& object);
std::string objectQuelle(const ObjectPtr& object);

/// The value of a line of the record. The name comes *without* its equals sign.
std::string objectUserField(const ObjectPtr& object, std::string_view name);
/// The default unless the value begins with a digit.
int objectUserNumericField(const ObjectPtr& object, std::string_view name, int defaultValue);

bool objectIsDeleted(const ObjectPtr& object);
bool objectIsCollection(const ObjectPtr& object);
/// Whether it is also of the class `Collection`, as a folder is.
bool objectIsMapCollection(const ObjectPtr& object);

/// The entry that an alias leads to; any other object itself.
ObjectPtr getRealObject(const ObjectPtr& object);

// ---- Documents

bool objectIsDocument(const ObjectPtr& object);
bool objectIsTextDocument(const ObjectPtr& object);
std::string objectDocType(const ObjectPtr& object);
std::string objectCopyright(const ObjectPtr& object);
/// In bytes; -1 when it cannot be told in advance.
int objectDataSize(const ObjectPtr& object);

int objectRemarksCount(const ObjectPtr& object);
int objectBookmarksCount(const ObjectPtr& object);
int objectWeblinksCount(const ObjectPtr& object);
ObjectPtr objectFirstRemark(const ObjectPtr& object);

/// Whether it belongs to a user book, or to one in a connected network folder.
bool objectIsUserEntry(const ObjectPtr& object);
bool objectIsNetUserEntry(const ObjectPtr& object);
/// Whether it is a text that the user of this station may change.
bool canEditUserEntry(const ObjectPtr& object);

// ---- Anchors

bool objectIsAnchor(const ObjectPtr& object);
bool objectIsRemark(const ObjectPtr& object);
std::string objectLinkType(const ObjectPtr& object);

/// True for every link in an entry's text, not only for the headings of its outline.
bool objectIsGliederung(const ObjectPtr& object);
int objectGliederungsLevel(const ObjectPtr& object);

/// The first object along a chain of anchors that is none. Empty when the chain breaks off, meets
/// a deleted anchor or runs in a circle.
ObjectPtr objectTarget(const ObjectPtr& object);

/// The range of text that an anchor covers. False unless it names both ends; a missing one is 0.
bool objectAnchorTextPosition(const ObjectPtr& object, int& from, int& to);

// ---- Kinds of media

bool objectIsCalendar(const ObjectPtr& object);
bool objectIsKuriosa(const ObjectPtr& object);
bool objectIsMap(const ObjectPtr& object);
bool objectIsStadtRundgang(const ObjectPtr& object);
bool objectIsAnima(const ObjectPtr& object);
bool objectIsMoreMedia(const ObjectPtr& object);
bool objectIsDPA(const ObjectPtr& object);
bool objectIsPCXGraphic(const ObjectPtr& object);
/// A reading, or a speech in an edition that prints those.
bool isAudioWithLargeText(const ObjectPtr& object);

// ---- SGML ids, and what the entry meta information says (metaattributes.cpp)

std::string objectSgmlId(const ObjectPtr& object);
std::string getSgmlId(const ObjectPtr& object);
bool getSgmlId(const ObjectPtr& object, std::string& id);

/// The digits at the end of the id.
std::string sgmlIdWithoutPrefix(std::string_view id);
std::string sgmlIdWithoutPrefix(const ObjectPtr& object);
int getNumericSgmlId(const ObjectPtr& object);

std::string getArticleType(const ObjectPtr& object);
std::string objectRating(const ObjectPtr& object);
int objectWeight(const ObjectPtr& object);
bool objectIsPerson(const ObjectPtr& object);
bool objectHasWeblink(const ObjectPtr& object);
bool objectHasMedia(const ObjectPtr& object);
bool objectIsPremiumArticle(const ObjectPtr& object);

/// The work that an entry was taken from. This is *not* a book id of the registry.
int objectBookID(const ObjectPtr& object);
/// The group of that work, from 0 to 5; 6 for none.
int objectBookGroup(const ObjectPtr& object);

bool isZQEntry(const ObjectPtr& object);
bool isWEXEntry(const ObjectPtr& object);
bool isVQEntry(const ObjectPtr& object);
