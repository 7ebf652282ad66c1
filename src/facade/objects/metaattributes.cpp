// The SGML id of an object, and what the entry meta information files under it.

#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "bookdb/meta/entrymetainfos.h"
#include "facade/objects/attributes.h"
#include "objects/core/hgobject.h"

namespace {

using Entry = EntryMetaInfos::Entry;

// These groups do not follow from the work's number: 4 and 5 go by the book's name, and 6 stands
// for no group.
constexpr int kWexGroup = 4;
constexpr int kVqGroup = 5;
constexpr int kNoGroup = 6;

/// By `objectBookID`.
constexpr int kGroupOfWork[] = {kNoGroup, 3, 3, 1, 2, 2, 3, 3, 0, 3, 3, 0, 0};

bool metaFlag(const ObjectPtr& object, bool (EntryMetaInfos::*ask)(const Entry&)) {
    EntryMetaInfos* meta = entryMetaInfos();
    // Without meta information or an object the answer is false, so a false flag does not prove
    // that the entry lacks the property.
    return meta && object && (meta->*ask)(object);
}

std::string metaText(const ObjectPtr& object,
                     bool (EntryMetaInfos::*ask)(const Entry&, std::string&)) {
    EntryMetaInfos* meta = entryMetaInfos();
    std::string value;
    // Whatever a failed query may have left in `value` is dropped in favour of an empty text.
    return meta && object && (meta->*ask)(object, value) ? value : "";
}

}  // namespace

std::string objectSgmlId(const ObjectPtr& object) {
    return object ? object->sgmlId() : RString();
}

std::string getSgmlId(const ObjectPtr& object) {
    return objectSgmlId(object);
}

bool getSgmlId(const ObjectPtr& object, std::string& id) {
    // A missing object leaves `id` untouched, while an object without an id empties it. Both
    // answer false.
    if (!object) return false;
    id = object->sgmlId();
    return !id.empty();
}

std::string sgmlIdWithoutPrefix(std::string_view id) {
    // Keeps the digits at the end: "ab2x017" gives "017". An id of digits only stays whole,
    // because `npos` + 1 wraps to 0, and one that ends in a letter gives an empty text.
    return std::string(id.substr(id.find_last_not_of("0123456789") + 1));
}

std::string sgmlIdWithoutPrefix(const ObjectPtr& object) {
    return sgmlIdWithoutPrefix(objectSgmlId(object));
}

int getNumericSgmlId(const ObjectPtr& object) {
    return leadingInt(sgmlIdWithoutPrefix(object));
}

std::string getArticleType(const ObjectPtr& object) {
    return metaText(object, &EntryMetaInfos::getArticleType);
}

std::string objectRating(const ObjectPtr& object) {
    return metaText(object, &EntryMetaInfos::getArticleWert);
}

int objectWeight(const ObjectPtr& object) {
    int weight = 0;
    // A missing weight and one that is not a number both count as 0.
    return stringToInt(metaText(object, &EntryMetaInfos::getArticleWeight), weight) ? weight : 0;
}

bool objectIsPerson(const ObjectPtr& object) {
    return metaFlag(object, &EntryMetaInfos::isPerson);
}

bool objectHasWeblink(const ObjectPtr& object) {
    return metaFlag(object, &EntryMetaInfos::hasWeblink);
}

bool objectHasMedia(const ObjectPtr& object) {
    return metaFlag(object, &EntryMetaInfos::hasMedia);
}

bool objectIsPremiumArticle(const ObjectPtr& object) {
    return objectQuelle(object) == "Premium";
}

int objectBookID(const ObjectPtr& object) {
    EntryMetaInfos* meta = entryMetaInfos();
    return meta && object ? meta->getBookId(object) : 0;
}

int objectBookGroup(const ObjectPtr& object) {
    const std::string book = objectBookname(object);
    // The names are compared exactly, in capitals, and take precedence over the work's number.
    if (book == "VQ") return kVqGroup;
    if (book == "WEX") return kWexGroup;

    const int work = objectBookID(object);
    // The table covers works 0 to 12: work 4 is in group 2, and 13 is in no group. Work 0, the
    // answer without meta information, is in no group either.
    return work >= 0 && work < std::ssize(kGroupOfWork) ? kGroupOfWork[work] : kNoGroup;
}

bool isZQEntry(const ObjectPtr& object) {
    // Goes by the book in the id string, in lower case and as a prefix, whereas `isVQEntry` goes
    // by the start of the SGML id. The two can differ for one object.
    return objectIDString(object).find("@vq") != std::string::npos;
}

bool isWEXEntry(const ObjectPtr& object) {
    return objectIDString(object).find("@wex") != std::string::npos;
}

bool isVQEntry(const ObjectPtr& object) {
    return ascii::startsWithIgnoringCase(objectSgmlId(object), "vq_kl");
}
