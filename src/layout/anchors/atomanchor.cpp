#include "layout/anchors/atomanchor.h"

#include <algorithm>
#include <utility>

#include "layout/anchors/anchortypemap.h"
#include "layout/anchors/rangestepping.h"

namespace {

std::optional<AtomPosition> takePosition(std::string_view& text) {
    int consumed = 0;
    const std::optional<AtomPosition> position = AtomPosition::createFromStr(text, consumed);
    text.remove_prefix(consumed + text.starts_with('N'));
    return position;
}

std::optional<AtomRange> rangeOf(const Object& record) {
    std::string value;
    if (!record.field("Position=", value)) return AtomRange{0, AtomPosition::ENDOFALL};

    std::string_view rest = value;
    const std::optional<AtomPosition> start = takePosition(rest);
    const std::optional<AtomPosition> end = takePosition(rest);
    if (!start || !end) return std::nullopt;
    return AtomRange{*start, *end};
}

}  // namespace

std::optional<AtomAnchor> AtomAnchor::convertFromRef(const ExternalReference& reference,
                                                     const AnchorTypeMap* typeMap) {
    const std::optional<AtomRange> range = rangeOf(reference.record());
    if (!range) return std::nullopt;
    return AtomAnchor(*range, reference, AnchorTypeMap::typeOf(reference, typeMap));
}

bool AtomAnchor::operator<(const AtomAnchor& other) const {
    return std::pair(range_.lower(), range_.higher()) <
           std::pair(other.range_.lower(), other.range_.higher());
}

const AtomAnchor* AtomAnchorList::add(const AtomAnchor& anchor) {
    return &*anchors_.insert(anchors_.lower_bound(anchor), anchor);
}

void AtomAnchorList::remove(const AtomAnchor& anchor) {
    const auto place = std::find_if(anchors_.lower_bound(anchor), anchors_.end(),
                                    [&](const AtomAnchor& each) { return &each == &anchor; });
    std::erase(open_, place);
    anchors_.erase(place);
}

void AtomAnchorList::free() {
    open_.clear();
    anchors_.clear();
}

const AtomAnchor* AtomAnchorList::open(AtomPosition start, const ExternalReference& reference,
                                       int type) {
    const AtomAnchor anchor({start, AtomPosition::ENDOFALL}, reference, type);
    return &*open_.emplace_back(anchors_.insert(anchor));
}

const AtomAnchor* AtomAnchorList::close(AtomPosition end, const ExternalReference* reference) {
    const auto entry = std::find_if(
        open_.rbegin(), open_.rend(),
        [reference](Anchors::iterator each) { return &each->reference() == reference; });
    if (entry == open_.rend()) return nullptr;

    Anchors::node_type node = anchors_.extract(*entry);
    open_.erase(std::next(entry).base());
    node.value().setEndPos(end);
    const auto place = anchors_.lower_bound(node.value());
    return &*anchors_.insert(place, std::move(node));
}

const AtomAnchor* AtomAnchorList::closeLast(AtomPosition end) {
    return open_.empty() ? nullptr : close(end, &open_.back()->reference());
}

const AtomAnchor* AtomAnchorList::findAnchor(const AtomRange& range, bool next) const {
    if (anchors_.empty()) return nullptr;
    return &stepFromRange(anchors_, range, next,
                          [](const AtomAnchor& anchor) { return anchor.range(); });
}

const AtomAnchor* AtomAnchorList::findAnchor(AtomPosition position) const {
    for (const AtomAnchor& anchor : anchors_) {
        if (anchor.range().lower() > position) break;
        if (anchor.range().higher() >= position) return &anchor;
    }
    return nullptr;
}

const AtomAnchor* AtomAnchorList::findAnchor(std::string_view text) const {
    for (const AtomAnchor& anchor : anchors_) {
        if (anchor.record().indexa(0, text) >= 0) return &anchor;
    }
    return nullptr;
}

std::vector<RString> AtomAnchorList::recordsIn(AtomPosition from, AtomPosition to) const {
    std::vector<RString> records;
    for (const AtomAnchor& anchor : anchors_) {
        if (anchor.range().lower() > to) break;
        if (anchor.range().higher() >= from) records.push_back(anchor.record());
    }
    return records;
}
