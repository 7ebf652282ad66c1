#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

class ExternalReference;

/// An anchor's type chooses its style. These are the types of entry documents.
namespace anchortype {

constexpr int kNormal = 0;
constexpr int kRemark = 1;
constexpr int kBookmark = 2;
constexpr int kLink = 3;
constexpr int kCatchword = 4;

/// Added to the type of an anchor that has been visited.
constexpr int kSeen = 32;

constexpr int kFirstMarker = 56;
constexpr int kMarkerCount = 8;

/// Higher types have no style.
constexpr int kCount = kFirstMarker + kMarkerCount;

}  // namespace anchortype

/// The anchor types by the names that "LinkType=" lines use. Case does not matter.
class AnchorTypeMap {
public:
    /// Replaces the type of a name that is known already.
    bool addAnchorType(std::string_view name, int type);

    /// `kNormal` for an unknown name.
    int getId(std::string_view name) const;

    /// The type of a record's anchor, seen or not. Without a map, no name is known.
    static int typeOf(const ExternalReference& reference, const AnchorTypeMap* map);

private:
    std::unordered_map<std::string, int> types_;
};
