#include "layout/anchors/externalreference.h"

#include "base/strings/rstringarray.h"
#include "base/util/ascii.h"
#include "base/util/numbers.h"
#include "layout/anchors/breakposition.h"
#include "layout/atoms/atomposition.h"

namespace {

struct Offsets {
    int start = 0;
    int end = AtomPosition::ENDOFALL.offset();
};

Offsets offsetsOf(const Object& record, int base) {
    const RString value = record.field("Position=");
    std::string_view rest = value;
    const auto next = [&] {
        // Unsigned, because a damaged record can hold any number.
        return static_cast<int>(static_cast<unsigned>(takeInt(rest, kDetectBase).value_or(0)) +
                                base);
    };

    Offsets offsets;
    if (!rest.empty()) offsets.start = next();
    if (!rest.empty()) offsets.end = next();
    return offsets;
}

std::vector<TagAttr> tagAttrsOf(const Object& record) {
    std::string value;
    if (!record.field("Dest=", value)) record.field("Hint=", value);

    RStringArray names;
    record.fields("TagAttr=", names);
    std::vector<TagAttr> attrs;
    for (const RString& name : names) {
        attrs.push_back({name, value});
    }
    return attrs;
}

}  // namespace

bool ExternalReference::createBreakPosition(std::unique_ptr<BreakPosition>& out, bool start,
                                            int base) const {
    using Kind = BreakEvent::Kind;
    const auto event = [this](int offset, Kind kind) {
        return std::make_unique<EventBreakPosition>(BreakEvent(offset, kind, *this));
    };

    const std::string linkType = ascii::lowered(record_.field("LinkType="));
    const Offsets offsets = offsetsOf(record_, base);
    if (linkType == "intag") {
        out = std::make_unique<AttrBreakPosition>(offsets.start, tagAttrsOf(record_), *this);
    } else if (linkType == "inline") {
        out = event(offsets.start, Kind::Inline);
    } else if (linkType == "background") {
        out = event(offsets.start, Kind::Background);
    } else {
        out = start ? event(offsets.start, Kind::AnchorStart) : event(offsets.end, Kind::AnchorEnd);
        return start;
    }
    return false;
}

void ExternalReferenceList::constructList(std::string_view block, std::string_view referrer) {
    constexpr std::string_view kRecordEnd = "\n\n";
    records_.clear();
    for (std::size_t end; (end = block.find(kRecordEnd)) != std::string_view::npos;) {
        records_.emplace_back(
            std::string(block.substr(0, end)).append("\nReferrer=").append(referrer));
        block.remove_prefix(end + kRecordEnd.size());
    }
}

ExternalReference& ExternalReferenceList::add(ExternalReference reference) {
    return records_.emplace_back(std::move(reference));
}

const ExternalReference* ExternalReferenceList::findReference(std::string_view text) const {
    for (const ExternalReference& reference : records_) {
        if (reference.record() == text) return &reference;
    }
    return nullptr;
}

void ExternalReferenceList::remove(const ExternalReference* reference) {
    records_.remove_if([reference](const ExternalReference& each) { return &each == reference; });
}

void ExternalReferenceList::removeAllFrom(ExternalReference::Origin origin) {
    records_.remove_if([origin](const ExternalReference& each) { return each.origin() == origin; });
}
