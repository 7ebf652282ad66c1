#pragma once

#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "layout/anchors/externalreference.h"
#include "layout/atoms/atomposition.h"

class AnchorTypeMap;

/// An anchor record bound to the stretch of an entry that it covers.
class AtomAnchor {
public:
    /// The record must outlive the anchor.
    AtomAnchor(const AtomRange& range, const ExternalReference& reference, int type)
        : range_(range), reference_(&reference), type_(type) {}

    /// The anchor over the record's "Position=", or over the whole entry without such a line. Empty
    /// when the line does not hold two positions. The map may be null.
    static std::optional<AtomAnchor> convertFromRef(const ExternalReference& reference,
                                                    const AnchorTypeMap* typeMap);
    static const ExternalReference& convertToRef(const AtomAnchor& anchor) {
        return anchor.reference();
    }

    const AtomRange& range() const { return range_; }
    void setEndPos(AtomPosition end) { range_.end = end; }
    const ExternalReference& reference() const { return *reference_; }
    const Object& record() const { return reference_->record(); }

    /// See `anchortype`.
    int type() const { return type_; }

    /// By the lower position, then by the higher.
    bool operator<(const AtomAnchor& other) const;

private:
    AtomRange range_;
    const ExternalReference* reference_;
    int type_;
};

/// The anchors of an entry, always in ascending order; of equal ones the latest comes first. An
/// anchor keeps its address until it is removed. A search that finds nothing answers null.
class AtomAnchorList {
public:
    AtomAnchorList() = default;
    AtomAnchorList(AtomAnchorList&&) = default;
    AtomAnchorList& operator=(AtomAnchorList&&) = default;

    auto begin() const { return anchors_.begin(); }
    auto end() const { return anchors_.end(); }
    int count() const { return static_cast<int>(anchors_.size()); }

    const AtomAnchor* add(const AtomAnchor& anchor);

    /// The anchor must be one of this list.
    void remove(const AtomAnchor& anchor);
    void free();

    /// Adds an anchor that reaches to `ENDOFALL` until it is closed.
    const AtomAnchor* open(AtomPosition start, const ExternalReference& reference, int type);

    /// End the open anchor of that record, or the one opened last.
    const AtomAnchor* close(AtomPosition end, const ExternalReference* reference);
    const AtomAnchor* closeLast(AtomPosition end);

    /// The anchor after or before a range, such as the selection, wrapping around at the ends.
    const AtomAnchor* findAnchor(const AtomRange& range, bool next) const;

    /// The first that holds the position. Both ends of an anchor count.
    const AtomAnchor* findAnchor(AtomPosition position) const;

    /// The first whose record contains the text, unless that is empty.
    const AtomAnchor* findAnchor(std::string_view text) const;

    /// The records of all anchors that overlap or touch the range.
    std::vector<RString> recordsIn(AtomPosition from, AtomPosition to) const;

private:
    using Anchors = std::multiset<AtomAnchor>;

    Anchors anchors_;
    std::vector<Anchors::iterator> open_;  ///< In the order of opening.
};
