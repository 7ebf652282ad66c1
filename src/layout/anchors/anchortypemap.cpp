#include "layout/anchors/anchortypemap.h"

#include "base/util/ascii.h"
#include "layout/anchors/externalreference.h"

bool AnchorTypeMap::addAnchorType(std::string_view name, int type) {
    types_[ascii::uppered(name)] = type;
    return true;
}

int AnchorTypeMap::getId(std::string_view name) const {
    const auto entry = types_.find(ascii::uppered(name));
    return entry == types_.end() ? anchortype::kNormal : entry->second;
}

int AnchorTypeMap::typeOf(const ExternalReference& reference, const AnchorTypeMap* map) {
    const Object& record = reference.record();
    const int type = map ? map->getId(record.field("LinkType=")) : anchortype::kNormal;
    return record.field("State=") == "seen" ? type + anchortype::kSeen : type;
}
