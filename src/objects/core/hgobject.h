#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

#include "base/records/object.h"
#include "objects/access/openmode.h"
#include "objects/access/protptr.h"
#include "objects/core/objectlist.h"
#include "objects/core/resource.h"
#include "objects/core/updateaction.h"

class BookObject;
class ObjectReceiver;
class ObjPtrUStringTree;

/// The class of an object, as far as other layers tell classes apart. A text document is *not* of
/// kind `Document`; ask `ObjectPtr::as<Document>()` for the whole family.
enum class ObjectKind {
    Plain = 0,
    Anchor = 1,
    User = 2,
    Group = 3,
    Document = 4,
    Collection = 5,
    TextDocument = 7,
    ImageDocument = 8,
    SoundDocument = 9,
    MovieDocument = 10,
    WMFDocument = 11,
    GenericDocument = 12,
    VentoraTextDocument = 14,
};

inline constexpr std::string_view rsDestEq = "Dest=";
inline constexpr std::string_view rsGDestEq = "GDest=";
inline constexpr std::string_view rsSrcEq = "Src=";
inline constexpr std::string_view rsGSrcEq = "GSrc=";
inline constexpr std::string_view rsLinkTypeEq = "LinkType=";
inline constexpr std::string_view rsStateEq = "State=";
inline constexpr std::string_view rsFragmentEq = "Fragment=";

/// Base of everything that is shown, stored or linked: an attribute record, bound to the protocol
/// that it came from. Objects are made by `makeObject` and must be held by an `ObjectPtr` before
/// they are used, since they pass handles to themselves around.
///
/// Whoever changes something calls `invalidate`; the object fetches what is stale when next asked.
/// Without a protocol every operation that needs one fails.
class HGObject : public Resource {
public:
    using UpdateAction = ::UpdateAction;
    using enum ::UpdateAction;
    using Receivers = std::vector<std::unique_ptr<ObjectReceiver>>;

    explicit HGObject(const Object& record, ProtPtr protocol = {});
    ~HGObject() override;

    // Identity

    ObjectKind kind() const { return kind_; }
    const ProtPtr& protocol() const { return protocol_; }
    void setProtocol(ProtPtr protocol);

    /// The number in the id; for an entry, its entry point.
    ObjectID ID() const { return id_; }

    /// The whole id in lower case, under which the object is cached.
    const RString& IDString() const { return idText_; }

    virtual bool isHyperRoot() const;
    virtual bool isCollection() const { return false; }
    virtual bool readOnly() const { return false; }
    virtual bool active() const { return false; }
    virtual RString user() const;

    /// The installed book that the object belongs to; null for the user's own database.
    virtual const BookObject* getBookObject() const;

    /// The hit under which the object was last reached, else one looked up by its id, else null.
    S_result* getSearchResult() const;

    /// False, changing nothing, when the object has a hit already.
    bool setSearchResult(HitPtr hit);

    /// False, leaving the argument alone, when there is no hit.
    bool getEntryPoint(std::uint32_t& entryPoint) const;

    // Attributes that refresh an invalid object first

    /// "RC::" and a number stand for that message text.
    virtual RString Title();

    /// The whole record.
    virtual RString Info();
    virtual RString DestTitle();
    virtual RString DestInfo();
    virtual RString DestInfo2();
    virtual RString MimeType();

    // Attributes read from the record as it is

    const Object& origObject() const { return record_; }
    Object& origObject() { return record_; }

    /// The value behind a key such as "Layout="; empty when the record has no such line.
    RString attribute(std::string_view key) const;

    virtual RString Type() const;
    RString Src() const { return attribute(rsSrcEq); }
    RString LinkType() const { return attribute(rsLinkTypeEq); }
    RString Opens() const { return attribute("TimeOpen="); }
    RString Modified() const { return attribute("TimeModified="); }
    RString Created() const { return attribute("TimeCreated="); }
    RString Author() const { return attribute("Author="); }
    RString sgmlId() const { return attribute("SgmlId="); }
    RString KELVOType() const { return attribute("KELVOType="); }
    RString Layout() const { return attribute("Layout="); }
    RString Sequence() const { return attribute("Sequence="); }
    RString Serv() const { return attribute("Serv="); }
    RString Parent() const { return attribute("Parent="); }
    RString GOID() const { return attribute("GOid="); }
    RString Quelle() const { return attribute("Quelle="); }
    bool isDeletedObject() const;

    const RString& SubType() const { return subType_; }

    /// The record keeps its own "SubType=" line.
    void setSubType(std::string_view subType);

    /// The title's letters and digits in upper case, for sorting. Empty without a protocol.
    RString normedTitle() const;

    // Refreshing

    virtual bool valid() const { return valid_; }

    /// Notes what has changed. The action replaces any earlier one.
    virtual void invalidate(UpdateAction action);

    /// Fetches what the last action named. The object stays invalid if its record is gone.
    virtual void update();

    /// Makes the object valid and takes the record over, provided that the attributes are stale:
    /// in a new object, or after `invalidate(ATTRIBUTES_CHANGED)`. Overrides call their base.
    virtual void updateAttributes(const Object& record);

    /// When the object was made, or last found in the cache.
    std::time_t accessTime() const { return accessTime_; }
    void touch();

    // Data

    virtual RString getDataBuffer();
    virtual RString getDataBufferWithoutLastParagraph();

    /// True when all the data was stored.
    virtual bool putData(std::string_view data);
    virtual bool putDataFromFile(std::string_view path);

    // Relations. The lists are the caller's own.

    /// The neighbours in the book. The list is handed on to the protocol.
    virtual ObjectPtr getPrev(const ObjectList* list = nullptr);
    virtual ObjectPtr getNext(const ObjectList* list = nullptr);

    virtual ObjectList myParents();
    virtual ObjectPtr getFirstParent();
    virtual ObjectList myChildren();
    virtual int getChildCnt() { return 0; }
    virtual bool hasChildren() { return false; }

    /// The objects that link to this one.
    virtual ObjectList references();

    /// All that the object's protocol lists in this mode. A collection keeps the hits behind the
    /// list as its found list.
    static ObjectList retrieveFromNativeProtocol(const ObjectPtr& object, OpenMode mode,
                                                 std::string_view query = {});

    /// The same, gathered from every open protocol.
    static ObjectList retrieveFromMultipleProtocols(const ObjectPtr& object, OpenMode mode,
                                                    std::string_view query = {});

    // Changes. They answer true on success; the caller invalidates the other objects concerned.

    /// Stores a new object under a parent. A document's data is the content of the file if one is
    /// named, else `data`; other objects have none.
    virtual bool insert(const ObjectPtr& parent, std::string_view fileName = {},
                        std::string_view data = {});
    virtual bool erase();
    virtual bool moveTo(const ObjectPtr& from, const ObjectPtr& to);
    virtual bool copyTo(const ObjectPtr& to);
    virtual bool unlinkFrom(const ObjectPtr& parent);

    /// `line` is the whole new line, "Name=value". Without `persist` it is merely appended to the
    /// record in memory, where an earlier line of that name still wins.
    virtual bool modifyAttribute(std::string_view name, std::string_view line, bool persist);

    /// Asks the protocol to replace the stored record. An empty one succeeds and does nothing.
    virtual bool changeObject(std::string_view record);
    virtual bool lock();
    virtual bool unlock();

    // Receivers of the object's data

    void addReceiver(std::unique_ptr<ObjectReceiver> receiver);

    /// Destroys one of this object's receivers.
    virtual void removeReceiver(ObjectReceiver* receiver);
    virtual const Receivers& getReceivers() const { return receivers_; }

    // Shared by all objects

    static ObjPtrUStringTree& cachedObjects();

    /// The open protocols, oldest first.
    static std::vector<ProtPtr>& conOrProtList();

    /// While true, an object leaves the cache with its last outside handle.
    static inline bool enablePreEmptyCachedObjects_ = true;

protected:
    void setKind(ObjectKind kind) { kind_ = kind; }
    void setValid(bool valid) { valid_ = valid; }
    void updateIfInvalid();

    /// Whether the last action holds one of these bits.
    bool flagged(UpdateAction bits) const { return hasAnyOf(flags_, bits); }
    bool attributesStale() const { return flagged(ALL_CHANGED | ATTRIBUTES_CHANGED); }

    /// The current record, empty if there is none. Asks the protocol, which the object must have.
    virtual Object fetchRecord();

    /// Passes `fetchRecord` to `updateAttributes`. False, and invalid, when there is no record.
    bool reloadRecord();

    /// The refresh of documents and collections: a gone object stays invalid, one with a protocol
    /// becomes valid and reloads stale attributes. True when all that succeeded.
    bool refreshRecord();

private:
    friend class ObjectPtr;  // replaces the hit

    ProtPtr protocol_;
    ObjectKind kind_ = ObjectKind::Plain;
    bool valid_ = true;
    UpdateAction flags_ = ALL_CHANGED;
    std::time_t accessTime_;
    Object record_;
    ObjectID id_;
    RString idText_;
    RString subType_;
    RString normedTitle_;
    mutable HitPtr hit_;
    Receivers receivers_;
};
