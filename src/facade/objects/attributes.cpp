/*
 * Answers questions about the object behind a handle, testing for a missing object so that callers
 * can chain the calls without checks of their own. The kind tests build on the string getters:
 * they compare a type, subtype, document type or link type with a constant. The functions for
 * lists read the search row that the handle carries and turn to the object only when that row has
 * no title. Some answers also depend on shared state, namely the local database, the current
 * LocalProt, the database factory and the identification server; the first two may be null and are
 * tested before use.
 */
#include "facade/objects/attributes.h"

#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "config/network/identificationserver.h"
#include "objects/anchors/kelvolink.h"
#include "objects/collections/collection.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr int kPcxDataType = 32;

/// Decimal in the links of a text, hexadecimal in annotations.
bool takePosition(std::string_view& text, int& position) {
    // The base is chosen anew for each number, from what follows the leading blanks, so "12 0x20"
    // is read with base 10 and then with base 16. The prefix counts in lower case only.
    const int base = ascii::trimmedLeft(text).starts_with("0x") ? 16 : 10;
    const std::optional<std::int32_t> number = takeInt(text, base);
    // A missing number leaves 0 in the position; only the return value tells it from a 0 that was
    // written there.
    position = number.value_or(0);
    return number.has_value();
}

}  // namespace

bool objectNull(const ObjectPtr& object) {
    return !object;
}

std::string objectTitle(const ObjectPtr& object) {
    return object ? object->Title() : RString();
}

std::string objectUTFTitle(const ObjectPtr& object) {
    return UtfUtils::normalizeUTFText(UtfUtils::removeTitleContext(objectTitle(object)),
                                      kPlainTitleFlags);
}

std::string objectIDString(const ObjectPtr& object) {
    return object ? object->IDString() : RString();
}

int objectID(const ObjectPtr& object) {
    return object ? static_cast<int>(object->ID().id()) : 0;
}

int objectGOID(const ObjectPtr& object) {
    const RString id = object ? object->GOID() : RString();
    // The empty id is caught before the conversion, so that -1 stays distinct from an id that
    // reads as 0.
    return id.empty() ? -1 : leadingInt(id);
}

std::string objectBookname(const ObjectPtr& object) {
    return object ? LocalDatabaseProt::getDBName(object) : RString();
}

bool hasListedTitle(const ObjectPtr& hit) {
    // Asks the handle for its row without testing the handle itself, because that test may build
    // the object.
    const S_result* row = hit.getSearchResult();
    return row && !row->title.empty();
}

bool isUnlisted(const ObjectPtr& hit) {
    // The order matters: the handle is tested, and its object perhaps built, only after the row
    // has turned out to have no title.
    return !hasListedTitle(hit) && !hit;
}

std::string listedTitle(const ObjectPtr& hit) {
    return hasListedTitle(hit) ? hit.getSearchResult()->title : objectTitle(hit);
}

std::string listedBookname(const ObjectPtr& hit) {
    const HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    if (!hasListedTitle(hit) || !database) return objectBookname(hit);
    // A titled row whose book is not found gives an empty name; it does not fall back on the
    // object, which would have to be built.
    const LexiconSingleFileDescription* book = database->findBook(hit.getSearchResult()->bookId());
    // As the entry's id gives it.
    return book ? ascii::uppered(ascii::trimmed(book->shortName)) : std::string();
}

std::uint32_t listedEntryPoint(const ObjectPtr& hit) {
    return hasListedTitle(hit) ? hit.getSearchResult()->entryPoint()
                               : LocalDatabaseProt::getEntryPoint(hit);
}

std::string objectType(const ObjectPtr& object) {
    return object ? object->Type() : RString();
}

std::string objectSubType(const ObjectPtr& object) {
    return object ? object->SubType() : RString();
}

std::string objectMimeType(const ObjectPtr& object) {
    return object ? object->MimeType() : RString();
}

std::string objectDestTitle(const ObjectPtr& object) {
    return object ? object->DestTitle() : RString();
}

std::string objectDestInfo(const ObjectPtr& object) {
    return object ? object->DestInfo() : RString();
}

std::string objectDestInfo2(const ObjectPtr& object) {
    return object ? object->DestInfo2() : RString();
}

std::string objectSrc(const ObjectPtr& object) {
    return object ? object->Src() : RString();
}

std::string objectQuelle(const ObjectPtr& object) {
    return object ? object->Quelle() : RString();
}

std::string objectUserField(const ObjectPtr& object, std::string_view name) {
    // The equals sign is added here, so "Name" looks up "Name=". An empty name is refused, as it
    // would leave a bare "=" to look for.
    return object && !name.empty() ? object->attribute(std::string(name) + '=') : RString();
}

int objectUserNumericField(const ObjectPtr& object, std::string_view name, int defaultValue) {
    const std::string value = objectUserField(object, name);
    // Only the first character decides: "12 km" gives 12 and "0" gives 0, while "-5", " 5" and a
    // missing field give the default.
    return !value.empty() && ascii::isDigit(value.front()) ? leadingInt(value) : defaultValue;
}

bool objectIsDeleted(const ObjectPtr& object) {
    return object && object->isDeletedObject();
}

bool objectIsCollection(const ObjectPtr& object) {
    return object && object->isCollection();
}

bool objectIsMapCollection(const ObjectPtr& object) {
    // The flag alone is not enough, since isCollection may hold for objects of another class; the
    // cast settles it.
    return objectIsCollection(object) && object.as<Collection>();
}

ObjectPtr getRealObject(const ObjectPtr& object) {
    return object ? LocalDatabaseProt::getRealObject(object) : ObjectPtr();
}

bool objectIsDocument(const ObjectPtr& object) {
    return objectType(object) == HgConst::rsDocument;
}

bool objectIsTextDocument(const ObjectPtr& object) {
    return objectDocType(object) == HgConst::rsText;
}

std::string objectDocType(const ObjectPtr& object) {
    const auto* document = object.as<Document>();
    return document ? document->DocType() : RString();
}

std::string objectCopyright(const ObjectPtr& object) {
    const auto* document = object.as<Document>();
    return document ? document->getCopyright() : RString();
}

int objectDataSize(const ObjectPtr& object) {
    LocalProt* local = LocalProt::current();
    // Without a current LocalProt the size is 0, not the -1 that stands for an unknown size.
    return object && local ? static_cast<int>(local->getDataSize(object)) : 0;
}

int objectRemarksCount(const ObjectPtr& object) {
    return LocalDatabaseProt::getAnchorCnt(object, CollectionType::REMARK);
}

int objectBookmarksCount(const ObjectPtr& object) {
    return LocalDatabaseProt::getAnchorCnt(object, CollectionType::BOOKMARK);
}

int objectWeblinksCount(const ObjectPtr& object) {
    return LocalDatabaseProt::getAnchorCnt(object, CollectionType::LINK);
}

ObjectPtr objectFirstRemark(const ObjectPtr& object) {
    return LocalDatabaseProt::getNewAnchorList(object, CollectionType::REMARK)[0];
}

bool objectIsUserEntry(const ObjectPtr& object) {
    return bookid::isUserBook(LocalDatabaseProt::getLexId(object));
}

bool objectIsNetUserEntry(const ObjectPtr& object) {
    const HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    // The book id counts only while the network folder is connected; the same entry is no network
    // entry once the connection is gone.
    return database && database->networkFolderConnected() &&
           bookid::isNetworkUserBook(LocalDatabaseProt::getLexId(object));
}

bool canEditUserEntry(const ObjectPtr& object) {
    // Every condition must hold. User entries include those of a connected network folder, so the
    // last test takes these out again.
    return identifyServer.isNotNetAdminOrIdentified() && objectIsTextDocument(object) &&
           objectIsUserEntry(object) && !objectIsNetUserEntry(object);
}

bool objectIsAnchor(const ObjectPtr& object) {
    return objectType(object) == HgConst::rsAnchor;
}

bool objectIsRemark(const ObjectPtr& object) {
    // Needs no anchor test of its own, because objectLinkType is empty for everything but anchors.
    // Case is ignored here, unlike in objectIsGliederung.
    return ascii::equalsIgnoringCase(objectLinkType(object), "REMARK");
}

std::string objectLinkType(const ObjectPtr& object) {
    // The type test guards the call: LinkType is asked only of an object whose type says that it
    // is an anchor.
    return objectIsAnchor(object) ? object->LinkType() : RString();
}

bool objectIsGliederung(const ObjectPtr& object) {
    return objectLinkType(object) == KelvoLink::rsKelvoLink;
}

int objectGliederungsLevel(const ObjectPtr& object) {
    const auto* link = object.as<KelvoLink>();
    if (!link) return 0;
    const std::string_view title = link->rawAnchorTitle();
    const std::size_t mark = title.find('G');
    // Reads the number after the first G, or from the start when there is no G: "G2" and "xG2"
    // give 2, and so does a plain "2".
    return leadingInt(mark == title.npos ? title : title.substr(mark + 1));
}

ObjectPtr objectTarget(const ObjectPtr& object) {
    ObjectPtr current = object;
    ObjectList passed;
    // Follows the chain until something is no anchor. The list holds the anchors already visited,
    // so for A to B to A the second visit to A finds it there and ends the walk, which would
    // otherwise never stop.
    while (auto* anchor = current.as<Anchor>()) {
        if (anchor->isDeletedObject() || passed.indexOf(anchor) >= 0) return {};
        passed.addTail(anchor);
        current = anchor->target();
    }
    // This is the object given, if it was no anchor, or else the end of the chain; it is empty
    // when the last anchor has no target.
    return current;
}

bool objectAnchorTextPosition(const ObjectPtr& object, int& from, int& to) {
    // Both ends are set before the first return, so callers never read an unset value, whatever
    // the result.
    from = to = 0;
    const auto* anchor = object.as<Anchor>();
    if (!anchor) return false;

    const RString position = anchor->Position();
    // The view points into the string above, which has to outlive both calls below.
    std::string_view numbers = position;
    // Each call takes its number off the front of the view, so the order fixes which end is which.
    // "12 0x20" gives 12 and 32; "12" alone gives 12 and 0 and returns false.
    return takePosition(numbers, from) && takePosition(numbers, to);
}

bool objectIsCalendar(const ObjectPtr& object) {
    return objectSubType(object) == HgConst::rsCalendar;
}

bool objectIsKuriosa(const ObjectPtr& object) {
    return objectSubType(object) == HgConst::rsKuriosa;
}

bool objectIsMap(const ObjectPtr& object) {
    return objectSubType(object) == HgConst::rsMap;
}

bool objectIsStadtRundgang(const ObjectPtr& object) {
    return objectSubType(object) == HgConst::rsStadtrundgaenge;
}

bool objectIsAnima(const ObjectPtr& object) {
    return objectSubType(object) == HgConst::rsAnima;
}

bool objectIsMoreMedia(const ObjectPtr& object) {
    // Unlike the kinds above, this one and the next also require an anchor; a document with the
    // same subtype does not count.
    return objectIsAnchor(object) && objectSubType(object) == HgConst::rsMoreMedia;
}

bool objectIsDPA(const ObjectPtr& object) {
    return objectIsAnchor(object) && objectSubType(object) == HgConst::rsDPA;
}

bool objectIsPCXGraphic(const ObjectPtr& object) {
    // The data type comes from the search row, so an object that was reached without a search is
    // not recognised.
    const S_result* hit = object ? object.getSearchResult() : nullptr;
    return hit && hit->dataType() == kPcxDataType;
}

bool isAudioWithLargeText(const ObjectPtr& object) {
    // The category is looked at only for sounds, because the meaning of this field depends on the
    // subtype.
    if (objectSubType(object) != HgConst::rsSound) return false;
    const std::string category = objectDestInfo2(object);
    return category == HgConst::rsLesung ||
           (category == HgConst::rsRede && databaseFactory()->redeIsLongText());
}
