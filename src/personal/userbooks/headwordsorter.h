#pragma once

#include <string>
#include <vector>

#include "bookdb/userbook/userbooksorter.h"

class HighLevelDataBase;

/// Orders a user dictionary by the bytes of its headword keys, which it keeps in memory. An erased
/// entry keeps its position and is passed over.
class HeadwordSorter : public UserbookSorter {
public:
    HeadwordSorter(std::string bookName, int bookId, HighLevelDataBase& database)
        : bookName_(std::move(bookName)), bookId_(bookId), database_(database) {}

    /// A load that failed is not tried again.
    bool init() override;

    /// A key goes behind those that equal it, and replaces the one that the entry had.
    bool insert(std::string_view key, std::uint32_t entryPoint) override;

    /// An entry keeps the position that it has.
    bool update(std::string_view key, std::uint32_t entryPoint);

    /// Between the two, `insert` only appends.
    void startMultipleInsert() { sortImmediately_ = false; }
    void endMultipleInsert();

    ObjectPtr getPrev(const ObjectPtr& entry) override;
    ObjectPtr getNext(const ObjectPtr& entry) override;

    /// The nearest entry, looking forward first.
    ObjectPtr getObjectByIdx(int position) override;
    int getObjectsCnt() override;

    /// The last position for an entry without a key; 0 in an empty book.
    int getObjectIdx(const ObjectPtr& entry);
    bool isFirst(const ObjectPtr& entry);
    bool isLast(const ObjectPtr& entry);

    /// Drops the members that yield no object, and the entries without a key.
    bool sort(ObjectList& members) override;

private:
    struct Key {
        std::string text;
        std::uint32_t entryPoint;
    };

    /// -1 for an entry without a key.
    int positionOf(const ObjectPtr& entry);
    ObjectPtr firstEntryFrom(int position, int step) const;

    std::string bookName_;
    int bookId_;
    HighLevelDataBase& database_;
    std::vector<Key> keys_;
    bool loaded_ = false;
    bool sortImmediately_ = true;
};
