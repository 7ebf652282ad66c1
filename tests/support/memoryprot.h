/*
 * Plays a local database for the engine out of one map from ids to records, data and lists of ids.
 * A test fills the map, sets switches for failures, and afterwards reads counters of what the
 * engine asked for. The engine finds the protocol through the list that MemoryDatabase enters it
 * in, opens a descriptor on an object, reads, writes or lists through that, and closes it. Lookups
 * go through lowered ids, so the case in which an id is written makes no difference to them.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "config/options/optionssearch.h"
#include "objects/access/localprot.h"
#include "objects/collections/querycollection.h"
#include "objects/core/objectfactory.h"

// All in the header, so that only the tests which use it have to link the engine.

namespace support {

/// A query that never runs.
class MemoryQuery : public QueryCollection {
public:
    MemoryQuery(const Object& record, std::string_view text, COptionsSearch options)
        : QueryCollection(record), text_(text), options_(std::move(options)) {}

    RString getQueryString() const override { return text_; }
    const COptionsSearch& searchOptions() const override { return options_; }

private:
    RString text_;
    COptionsSearch options_;
};

/// A local database in memory, with one book. Get one from `MemoryDatabase`.
class MemoryProt : public LocalProt {
public:
    static constexpr int kBookId = 40;

    /// What is stored under one id. The lists hold ids.
    struct Stored {
        std::string record;
        std::string data;
        std::vector<std::string> children;
        std::vector<std::string> anchors;
        // Nothing in this class fills this list, not even addAnchor; a test that needs sources for
        // a destination sets it through at().
        std::vector<std::string> referrers;
        int theme = kNoTheme;
    };

    // These are the ids that idOf answers, so the special collections exist from the start,
    // without members.
    MemoryProt() : LocalProt("hglocal://memory") {
        add("history",
            "Type=Document\nDocumentType=collection\n"
            "CollectionType=HistoryCollection\nKELVOType=HISTORY\n");
        add("searches",
            "Type=Document\nDocumentType=collection\n"
            "CollectionType=SearchResCollection\nKELVOType=SEARCHRESULT\n");
        add("0xffffeffe@P",
            "Type=Document\nDocumentType=collection\n"
            "CollectionType=BookTableCollection\nKELVOType=BOOKTABLE\n");
    }

    // ---- Filling it

    /// The id of an entry of the book, as records write it.
    static std::string idOfEntry(std::uint32_t entryPoint) {
        return upperHexId(entryPoint) + "@BOOK";
    }

    /// Stores a record, given without its "ObjectID=" line.
    Stored& add(const std::string& id, const std::string& lines) {
        Stored& stored = at(id);
        // Adding an id again replaces its record alone: data, lists and theme stay as they were.
        stored.record = "ObjectID=" + id + "\n" + lines;
        return stored;
    }

    /// These answer the id.
    std::string addEntry(std::uint32_t entryPoint, const std::string& title,
                         const std::string& text = {}) {
        const std::string id = idOfEntry(entryPoint);
        add(id, "Type=Document\nDocumentType=text\nMimeType=text/utf\nTitle=" + title + "\n").data =
            text;
        return id;
    }

    std::string addCollection(std::uint32_t number, std::vector<std::string> children = {}) {
        // Entries and collections share one range of ids, so addCollection(5) after addEntry(5,
        // ...) changes the record of the same object.
        const std::string id = idOfEntry(number);
        add(id, "Type=Document\nDocumentType=collection\n").children = std::move(children);
        return id;
    }

    /// An anchor of a document, with further lines such as "TAnchor=Src\nPosition=3 9\n".
    std::string addAnchor(const std::string& document, const std::string& lines) {
        const std::string id = newId();
        add(id, "Type=Anchor\nSrc=" + document + "\n" + lines);
        // The document's list is what open hands out for DESTINATIONS_FOR_SOURCE; the Src line in
        // the record does not put the anchor there. A document not yet stored comes into being
        // here with an empty record.
        at(document).anchors.push_back(id);
        return id;
    }

    ObjectPtr makeQuery(std::string_view text, const COptionsSearch& options = {}) {
        // The query is not stored in the map, so getObjectInfo answers its id with an empty record
        // and open returns null for it. The test keeps it alive through the returned handle.
        const Object record = "ObjectID=" + upperHexId(++lastNumber_) + "@.QUERY\nType=Document\n" +
                              "DocumentType=collection\nCollectionType=QueryObject\n" +
                              "KELVOType=SEARCHRESULT\nTitle=" + std::string(text) + "?\n";
        ObjectPtr query = new MemoryQuery(record, text, options);
        query->setProtocol(this);
        return query;
    }

    // Builds the same triple of type, book and entry point as hitOfId. recordOfHit later finds the
    // record by the entry point, so store the entry under idOfEntry first if its record matters.
    static ObjectPtr handleOfHit(std::uint32_t entryPoint) {
        return ObjectPtr(HitPtr::make({kTextType, kBookId, entryPoint}));
    }

    // Creates an empty object for an unknown id, after which open succeeds on it; find is the
    // lookup that leaves the map alone. The reference stays valid while other objects are added,
    // since std::map does not move its elements, but not after its own id is removed.
    Stored& at(std::string_view id) { return objects_[ascii::lowered(id)]; }
    void forget(std::string_view id) { objects_.erase(ascii::lowered(id)); }

    // ---- How it behaves

    /// Bytes that `putData` still accepts.
    std::size_t room = std::string::npos;
    bool refusesInsertion = false;
    bool failsOnClose = false;
    bool failsToRead = false;
    /// What `getDataSize` answers in place of the truth.
    std::optional<long> statedDataSize;
    bool bookActive = false;
    std::vector<BookTableSummary> tables;

    // ---- What it has seen

    int recordsFetched = 0;
    int hitsLookedUp = 0;
    int childrenCounted = 0;
    int announcements = 0;
    // Back at 0 when each descriptor that open returned has been given to close; one that is
    // merely destroyed stays counted.
    int openDescriptors = 0;
    std::map<OpenMode, int> opened;
    std::vector<std::string> indexedTexts;

    // ---- The protocol

    RString getObjectInfo(std::string_view id) override {
        // Counted before the lookup, so requests for unknown ids count too.
        ++recordsFetched;
        const Stored* stored = find(id);
        return stored ? stored->record : "";
    }

    // A null object or an unknown id gives null and changes no counter, so opened and
    // openDescriptors hold successes only.
    std::unique_ptr<BaseFD> open(const ObjectPtr& object, OpenMode mode,
                                 std::string_view) override {
        Stored* stored = object ? find(object->IDString()) : nullptr;
        if (!stored) return nullptr;
        ++opened[mode];
        ++openDescriptors;

        auto descriptor = std::make_unique<Descriptor>();
        descriptor->openMode = mode;
        descriptor->object = object;
        // A copy of the list, so members added or unlinked while the descriptor is open do not
        // disturb getList.
        descriptor->ids = listed(*stored, object->IDString(), mode);
        descriptor->count = static_cast<int>(descriptor->ids.size());
        // Writing replaces the old data: it is emptied once here, and putData then appends piece
        // by piece.
        if (mode == OpenMode::WRITE_DATA) stored->data.clear();
        return descriptor;
    }

    bool close(std::unique_ptr<BaseFD> descriptor) override {
        // The descriptor is gone and counted as closed even when failsOnClose makes the answer
        // false.
        if (descriptor) --openDescriptors;
        return !failsOnClose;
    }

    // Continues where the last call stopped, a negative offset counting as 0. With 10 bytes of
    // data and a buffer of 4, the calls return 4, 4, 2 and then 0, which marks the end.
    long getData(BaseFD& descriptor, std::span<char> buffer) override {
        if (failsToRead) return -1;
        const int offset = std::max(descriptor.readOffset, 0);
        const auto size = dataOf(descriptor.object).copy(buffer.data(), buffer.size(), offset);
        descriptor.readOffset = offset + static_cast<int>(size);
        return static_cast<long>(size);
    }

    // Takes a piece whole or not at all. With room at 10, a piece of 6 leaves 4; a following piece
    // of 5 returns -1 and room stays 4. The room is shared by all objects, and emptying data on
    // open does not give it back.
    long putData(BaseFD& descriptor, std::string_view data) override {
        if (data.size() > room) return -1;
        room -= data.size();
        dataOf(descriptor.object) += data;
        return static_cast<long>(data.size());
    }

    // Hands out at most maximum members from the current position on; a negative maximum never
    // reaches 0 and so takes all that are left. Of 5 ids, calls with 2 add 2, 2, 1 and then none,
    // still returning true. The descriptor must come from open, because of the cast.
    bool getList(BaseFD& descriptor, long maximum, ObjectList& list) override {
        const auto& ids = static_cast<Descriptor&>(descriptor).ids;
        for (; maximum != 0 && descriptor.position < descriptor.count; --maximum) {
            list.addTail(makeObjectById(ids[descriptor.position++], this));
        }
        return true;
    }

    bool insert(const ObjectPtr& object, const ObjectPtr& parent) override {
        if (refusesInsertion || !parent) return false;
        const std::string id = newId();
        // The object takes over the stored record, and with it the new ObjectID line, so that the
        // caller's handle can be used for the later calls that go by IDString().
        object->updateAttributes(add(id, object->origObject()).record);
        Stored& holder = at(parent->IDString());
        (object->kind() == ObjectKind::Anchor ? holder.anchors : holder.children).push_back(id);
        return true;
    }

    bool erase(const ObjectPtr& object) override { return objects_.erase(object->IDString()); }

    bool copyTo(const ObjectPtr& object, const ObjectPtr& to) override {
        at(to->IDString()).children.push_back(object->IDString());
        return true;
    }

    // Removes each occurrence of the object, so one that copyTo has listed twice disappears
    // completely. False means that it was not a member. The lists keep ids as they were written,
    // hence the comparison without case.
    bool unlinkFrom(const ObjectPtr& object, const ObjectPtr& parent) override {
        return std::erase_if(at(parent->IDString()).children, [&](const std::string& id) {
            return ascii::equalsIgnoringCase(id, object->IDString());
        });
    }

    bool moveTo(const ObjectPtr& object, const ObjectPtr& from, const ObjectPtr& to) override {
        // An object that is not a member of from is not added to the target either.
        return unlinkFrom(object, from) && copyTo(object, to);
    }

    Object recordOfHit(HitPtr& hit) override {
        ++hitsLookedUp;
        const Stored* stored = find(idOfEntry(hit->entryPoint()));
        return stored ? stored->record : "";
    }

    HitPtr hitOfId(std::string_view id) override {
        if (databaseNameOf(id) != "BOOK") return nullptr;
        return HitPtr::make({kTextType, kBookId, ObjectID(id)});
    }

    RString idOf(SpecialCollection collection) override {
        if (collection == SpecialCollection::BookTables) return "0xffffeffe@P";
        return collection == SpecialCollection::History ? "history" : "searches";
    }

    long getDataSize(const ObjectPtr& object) override {
        return statedDataSize.value_or(std::ssize(dataOf(object)));
    }

    bool indexFulltext(BaseFD&, const ObjectPtr&, std::string_view text) override {
        indexedTexts.emplace_back(text);
        return true;
    }

    int getChildCnt(const ObjectPtr& object) override {
        ++childrenCounted;
        return static_cast<int>(at(object->IDString()).children.size());
    }

    // Goes through getChildCnt, so this question raises childrenCounted as well.
    bool hasChildren(const ObjectPtr& object) override { return getChildCnt(object) > 0; }
    ObjectPtr getNext(const ObjectPtr& object, const ObjectList*) override { return object; }
    ObjectPtr getPrev(const ObjectPtr& object, const ObjectList*) override { return object; }

    RString copyrightOf(std::string_view bookName) override {
        return "(c) " + std::string(bookName);
    }

    bool anyBookActive() override { return bookActive; }
    std::vector<BookTableSummary> bookTables() override { return tables; }

    std::optional<BookTableSummary> bookTable(int id) override {
        for (const BookTableSummary& table : tables) {
            if (table.id == id) return table;
        }
        return {};
    }

    /// Objects that were inserted count as a user book's, which is sorted by title.
    void sortUserBookMembers(ObjectList& members) override {
        // The first member decides for the whole list.
        if (databaseNameOf(members[0]->IDString()) == "P") members.sort();
    }

    int firstThemeOf(std::string_view id) override {
        const Stored* stored = find(id);
        // An unknown id and an object without a theme give the same answer.
        return stored ? stored->theme : kNoTheme;
    }

    ObjectPtr restoreQuery(std::string_view text, const COptionsSearch& options) override {
        // Each call makes a new object with a new id, even for the same text.
        return makeQuery(text, options);
    }

    void announceChangedMembers(const ObjectPtr&) override { ++announcements; }

private:
    static constexpr int kTextType = 16;

    struct Descriptor : BaseFD {
        const S_result* searchHit() const override { return object.getSearchResult(); }
        std::vector<std::string> ids;
    };

    std::string newId() { return upperHexId(++lastNumber_) + "@P"; }
    std::string& dataOf(const ObjectPtr& object) { return at(object->IDString()).data; }

    Stored* find(std::string_view id) {
        const auto found = objects_.find(ascii::lowered(id));
        return found == objects_.end() ? nullptr : &found->second;
    }

    std::vector<std::string> listed(const Stored& stored, std::string_view id, OpenMode mode) {
        switch (mode) {
            case OpenMode::CHILDREN: return stored.children;
            case OpenMode::PARENTS: return parentsOf(id);
            case OpenMode::DESTINATIONS_FOR_SOURCE: return stored.anchors;
            case OpenMode::SOURCES_FOR_DESTINATION: return stored.referrers;
            // Modes that read or write data have no list, so their descriptors count 0 members.
            default: return {};
        }
    }

    std::vector<std::string> parentsOf(std::string_view id) {
        std::vector<std::string> parents;
        for (const auto& [parent, stored] : objects_) {
            for (const std::string& child : stored.children) {
                // A parent that lists the child twice appears twice. The parents come in the order
                // of the map, with their ids lowered.
                if (ascii::equalsIgnoringCase(child, id)) parents.push_back(parent);
            }
        }
        return parents;
    }

    std::map<std::string, Stored> objects_;
    // Shared by newId and makeQuery, so no number is given out twice; the first is 1.
    std::uint32_t lastNumber_ = 0;
};

/// While it lives, a `MemoryProt` is the open local protocol. Let it outlive the test's handles.
class MemoryDatabase {
public:
    MemoryDatabase() { HGObject::conOrProtList().push_back(protocol_); }
    MemoryDatabase(const MemoryDatabase&) = delete;
    MemoryDatabase& operator=(const MemoryDatabase&) = delete;
    // The body runs before the members are destroyed, so protocol_ still holds the protocol while
    // the object model is released.
    ~MemoryDatabase() { releaseObjectModel(); }

    // The cast holds because protocol_ is made as a MemoryProt and handed out only as const.
    MemoryProt* operator->() const { return static_cast<MemoryProt*>(protocol_.get()); }
    const ProtPtr& protocol() const { return protocol_; }

private:
    ProtPtr protocol_ = new MemoryProt;
};

}  // namespace support
