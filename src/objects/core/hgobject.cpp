/*
 * Keeps an attribute record in memory beside values derived from it, and fetches it again from the
 * protocol once it is stale. `invalidate` merely notes a change; a refreshing getter such as
 * `Title` then goes through `updateIfInvalid`, `update`, `reloadRecord` and `fetchRecord` to
 * `updateAttributes`, which takes the record over. `valid_` tells whether a getter may skip that
 * path, `flags_` what the refresh has to do. Operations on data and structure fail in this base,
 * while lasting attribute changes and locks go to the protocol.
 */
#include "objects/core/hgobject.h"

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/messages/resstring.h"
#include "base/records/objconst.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "objects/access/dbadmininterface.h"
#include "objects/access/localprot.h"
#include "objects/access/objectserver.h"
#include "objects/core/objectcache.h"

namespace {

constexpr std::string_view kMessageTitlePrefix = "RC::";
constexpr std::size_t kMaxNormedTitle = 512;

RString normalizeTitle(std::string_view title) {
    // Cut twice: first to bound the work on a long title, then to bound the result, whose length
    // need not match the input's.
    return C_UCS_UTF::normWord(title.substr(0, kMaxNormedTitle), kNormIndexKey, kCharLatin1)
        .substr(0, kMaxNormedTitle);
}

}  // namespace

HGObject::HGObject(const Object& record, ProtPtr protocol)
    : protocol_(std::move(protocol)), accessTime_(std::time(nullptr)) {
    // Takes the record, since `flags_` starts as ALL_CHANGED. Overrides are not reached from here,
    // as the derived part of the object does not exist yet.
    HGObject::updateAttributes(record);
}

HGObject::~HGObject() = default;

void HGObject::setProtocol(ProtPtr protocol) {
    protocol_ = std::move(protocol);
}

bool HGObject::isHyperRoot() const {
    return id_.id() == 0;
}

RString HGObject::user() const {
    return "anonymous";
}

const BookObject* HGObject::getBookObject() const {
    DBAdminInterface* admin = DBAdminInterface::getDBAdmin();
    const RString name = LocalProt::databaseNameOf(idText_);
    if (!admin || LocalProt::isDefaultBookName(name)) return nullptr;

    const DBAdminInterface::BookObjects& books = admin->getBookObjects();
    const auto book = books.find(name);
    return book == books.end() ? nullptr : &book->second;
}

S_result* HGObject::getSearchResult() const {
    // Looked up on first demand and then kept, hence the mutable member. A lookup without a result
    // is not remembered, so the next call tries again. The caller gets a borrowed pointer; the
    // object keeps the hold.
    if (!hit_ && LocalProt::current()) hit_ = LocalProt::current()->hitOfId(idText_);
    return hit_.get();
}

bool HGObject::setSearchResult(HitPtr hit) {
    // A hit that `getSearchResult` has looked up counts too, so a caller with its own must set it
    // before the first such call.
    if (hit_) return false;
    hit_ = std::move(hit);
    return true;
}

bool HGObject::getEntryPoint(std::uint32_t& entryPoint) const {
    const S_result* hit = getSearchResult();
    if (hit) entryPoint = hit->entryPoint();
    return hit != nullptr;
}

RString HGObject::Title() {
    updateIfInvalid();
    RString title = attribute(rsTitleEq);
    // A bare "RC::" is returned as it stands. With "RC::1203" the rest, "1203", is read as the
    // number of the message that becomes the title.
    if (title.size() <= kMessageTitlePrefix.size() || !title.starts_with(kMessageTitlePrefix)) {
        return title;
    }
    const int messageId = leadingInt(title.substr(kMessageTitlePrefix.size()));
    return UtfUtils::ansi2utf(ResString(messageId).getString());
}

RString HGObject::Info() {
    updateIfInvalid();
    return record_;
}

RString HGObject::DestTitle() {
    updateIfInvalid();
    return attribute("DestTitle=");
}

RString HGObject::DestInfo() {
    updateIfInvalid();
    return attribute("DestInfo=");
}

RString HGObject::DestInfo2() {
    updateIfInvalid();
    return attribute("DestInfo2=");
}

RString HGObject::MimeType() {
    updateIfInvalid();
    return attribute("MimeType=");
}

RString HGObject::attribute(std::string_view key) const {
    return record_.field(key);
}

RString HGObject::Type() const {
    return attribute(rsTypeEq);
}

bool HGObject::isDeletedObject() const {
    return attribute("DeletedObject=") == "1";
}

void HGObject::setSubType(std::string_view subType) {
    subType_ = subType;
}

RString HGObject::normedTitle() const {
    return protocol_ ? normedTitle_ : RString();
}

void HGObject::invalidate(UpdateAction action) {
    valid_ = false;
    flags_ = action;
}

void HGObject::update() {
    // Other actions need no fetch: the object becomes valid at once, or stays invalid if
    // OBJECT_GONE is set.
    if (!attributesStale()) {
        valid_ = !flagged(OBJECT_GONE);
    } else if (protocol_ && reloadRecord()) {
        // Cleared after the reload and not before, because `updateAttributes` ignores the record
        // unless `flags_` still calls the attributes stale. After a failed reload the flags stand,
        // so the next getter tries again.
        flags_ = NOTHING_CHANGED;
    }
}

void HGObject::updateAttributes(const Object& record) {
    valid_ = true;
    if (!attributesStale()) return;

    record_ = record;
    record_.ID(id_);
    if (std::string idText = ascii::lowered(attribute(rsObjectIDEq)); idText != idText_) {
        // Storing an object gives it a new id, and it must not go on answering for the old one.
        if (holderCount() > 1) cachedObjects().evict(*this);
        // Replaced after the eviction, so that `evict` still sees the id under which the object
        // was cached.
        idText_ = std::move(idText);
    }
    // Overwrites what `setSubType` stored: such a value lasts until the next record is taken over.
    subType_ = attribute("SubType=");
    normedTitle_ = normalizeTitle(attribute(rsTitleEq));
}

void HGObject::touch() {
    accessTime_ = std::time(nullptr);
}

void HGObject::updateIfInvalid() {
    if (!valid_) update();
}

Object HGObject::fetchRecord() {
    return protocol_->getObjectInfo(idText_);
}

bool HGObject::reloadRecord() {
    // Valid from here on: while it puts the record together, the protocol may use this object.
    valid_ = true;
    const Object record = fetchRecord();
    if (record.empty()) {
        valid_ = false;
        return false;
    }
    updateAttributes(record);
    return true;
}

bool HGObject::refreshRecord() {
    if (flagged(OBJECT_GONE)) {
        valid_ = false;
        return false;
    }
    if (!protocol_) return false;
    valid_ = true;
    return !attributesStale() || reloadRecord();
}

RString HGObject::getDataBuffer() {
    return {};
}

RString HGObject::getDataBufferWithoutLastParagraph() {
    return {};
}

bool HGObject::putData(std::string_view) {
    return false;
}

bool HGObject::putDataFromFile(std::string_view) {
    return false;
}

bool HGObject::insert(const ObjectPtr&, std::string_view, std::string_view) {
    return false;
}

bool HGObject::erase() {
    return false;
}

bool HGObject::moveTo(const ObjectPtr&, const ObjectPtr&) {
    return false;
}

bool HGObject::copyTo(const ObjectPtr&) {
    return false;
}

bool HGObject::unlinkFrom(const ObjectPtr&) {
    return false;
}

bool HGObject::modifyAttribute(std::string_view name, std::string_view line, bool persist) {
    if (persist) return protocol_ && protocol_->modifyObjAttribute(this, name, line);

    // Keeps one attribute to a line: "Title=A" and "Layout=x" become "Title=A\nLayout=x\n".
    // `subType_` and `normedTitle_` are not worked out again.
    if (!record_.empty() && record_.back() != '\n') record_ += '\n';
    record_.append(line);
    if (!record_.ends_with('\n')) record_ += '\n';
    return true;
}

bool HGObject::changeObject(std::string_view record) {
    return record.empty() || (protocol_ && protocol_->changeObject(this, record));
}

bool HGObject::lock() {
    return protocol_ && protocol_->lock(this);
}

bool HGObject::unlock() {
    return protocol_ && protocol_->unlock(this);
}

void HGObject::addReceiver(std::unique_ptr<ObjectReceiver> receiver) {
    receivers_.push_back(std::move(receiver));
}

void HGObject::removeReceiver(ObjectReceiver* receiver) {
    // A pointer that is not in the list changes nothing. Erasing invalidates iterators, so a loop
    // over `getReceivers` must not go on after this call.
    std::erase_if(receivers_, [receiver](const auto& own) { return own.get() == receiver; });
}

// Neither of these is ever destroyed, so that handles may be released at any time during exit.

ObjPtrUStringTree& HGObject::cachedObjects() {
    static auto* const cache = new ObjPtrUStringTree;
    return *cache;
}

std::vector<ProtPtr>& HGObject::conOrProtList() {
    static auto* const protocols = new std::vector<ProtPtr>;
    return *protocols;
}
