#pragma once

#include <list>
#include <memory>
#include <string_view>

#include "base/records/object.h"

class BreakPosition;

/// The record (docs/formats/anchor-records.md) of a link, an annotation, an inline picture or the
/// background of an entry.
class ExternalReference {
public:
    enum class Origin {
        Outside,  ///< Given to the document.
        Markup,   ///< Made during a parse, and made again by the next one.
    };

    explicit ExternalReference(std::string_view record, Origin origin = Origin::Outside)
        : record_(record), origin_(origin) {}

    const Object& record() const { return record_; }
    Origin origin() const { return origin_; }

    /// Makes the position of the record's start or of its end, moved by `base`. True when this was
    /// the start of a range, whose end has to be asked for too. The position points to this record.
    bool createBreakPosition(std::unique_ptr<BreakPosition>& out, bool start, int base) const;

private:
    Object record_;
    Origin origin_;
};

/// The records of a document. Each keeps its address until it is removed, also when the list is
/// moved or spliced.
class ExternalReferenceList {
public:
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }
    int count() const { return static_cast<int>(records_.size()); }

    /// Replaces the records by those of `block`, in which an empty line ends each, and gives them a
    /// "Referrer=" line.
    void constructList(std::string_view block, std::string_view referrer);

    ExternalReference& add(ExternalReference reference);

    /// Moves all records of `other` to the end of this list.
    void splice(ExternalReferenceList& other) { records_.splice(records_.end(), other.records_); }

    /// The first record with exactly this text, or null.
    const ExternalReference* findReference(std::string_view text) const;

    /// Ignores a record that is not in the list.
    void remove(const ExternalReference* reference);
    void removeAllFrom(ExternalReference::Origin origin);
    void free() { records_.clear(); }

private:
    std::list<ExternalReference> records_;
};
