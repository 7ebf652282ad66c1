#include "bookdb/update/updateinfo.h"

#include <tuple>

#include "base/util/numbers.h"

namespace {

constexpr std::uint32_t kSizeWithoutTexts = 100000;
constexpr UpdateInfo::Date kFirstUpdateDate{1999, 9, 1};
constexpr int kMonthsPerYear = 12;

HierarchyNode hierarchyNodeOf(const UpdateInfoNode* node) {
    return node ? node->hierarchyNode : HierarchyNode{};
}

HierarchyNode hierarchyNodeWithin(const UpdateInfoNode* node, std::uint32_t low,
                                  std::uint32_t high) {
    const bool isWithin = node && low <= node->virtualEntryPoint && node->virtualEntryPoint <= high;
    return isWithin ? node->hierarchyNode : HierarchyNode{};
}

}  // namespace

HierarchyNode UpdateInfo::findNode(std::uint32_t entryPoint) const {
    const UpdateInfoNode* listed = nodes_.firstListedAt(entryPoint);
    const UpdateInfoNode* stored = nodes_.firstStoredAt(entryPoint);
    return hierarchyNodeOf(!listed || (stored && stored < listed) ? stored : listed);
}

HierarchyNode UpdateInfo::findDocumentNode(std::uint32_t entryPoint,
                                           C_KelvoBaseHierarchy::FindPosition position) const {
    const UpdateNodeTable::Place place{entryPoint, getSmallestPhysicalEntrpt(entryPoint)};
    switch (position) {
        case C_KelvoBaseHierarchy::kExact: return hierarchyNodeOf(nodes_.firstAt(place));
        case C_KelvoBaseHierarchy::kNext: return hierarchyNodeOf(nodes_.firstBehind(place));
        case C_KelvoBaseHierarchy::kPrevious: return hierarchyNodeOf(nodes_.lastBefore(place));
        case C_KelvoBaseHierarchy::kExactOrPrevious:
            return hierarchyNodeOf(nodes_.lastAtOrBefore(place));
        default: return {};
    }
}

HierarchyNode UpdateInfo::getNext(std::uint32_t entryPoint, std::uint32_t low,
                                  std::uint32_t high) const {
    return hierarchyNodeWithin(nodes_.firstListedAbove(entryPoint), low, high);
}

HierarchyNode UpdateInfo::getPrev(std::uint32_t entryPoint, std::uint32_t low,
                                  std::uint32_t high) const {
    return hierarchyNodeWithin(nodes_.lastListedBelow(entryPoint), low, high);
}

std::optional<std::string_view> UpdateInfo::getTitle(const HierarchyNode& node) const {
    const UpdateInfoNode* entry = nodes_.find(node);
    if (!entry) return std::nullopt;
    return entry->title;
}

int UpdateInfo::getInternalFlags(const HierarchyNode& node) const {
    const UpdateInfoNode* entry = nodes_.find(node);
    if (!entry) return kNodeText;
    if (entry->kind == UpdateInfoNode::Kind::NewEntry && entry->physicalEntryPoint == 0)
        return kWithoutTextFlags;
    return entry->hasMarkedTitle ? kMarkedTitleFlags : kNodeText;
}

int UpdateInfo::getUpdatedInternalFlags(std::uint32_t entryPoint) const {
    return deleted_.contains(entryPoint) || replaced_.contains(entryPoint) ? kNodeDeleted : 0;
}

std::uint32_t UpdateInfo::getEntrpt(const HierarchyNode& node) const {
    const UpdateInfoNode* entry = nodes_.find(node);
    return entry ? entry->physicalEntryPoint : 0;
}

std::uint32_t UpdateInfo::getVirtualEntrpt(const HierarchyNode& node) const {
    const UpdateInfoNode* entry = nodes_.find(node);
    return entry ? entry->virtualEntryPoint : 0;
}

std::uint32_t UpdateInfo::mapped(const EntryPointMap& map, std::uint32_t entryPoint) {
    const auto found = map.find(entryPoint);
    return found == map.end() ? entryPoint : found->second;
}

std::uint32_t UpdateInfo::getPhysicalEntrpt(std::uint32_t virtualEntryPoint) const {
    const UpdateInfoNode* entry = nodes_.firstListedAt(virtualEntryPoint);
    return entry ? entry->physicalEntryPoint : virtualEntryPoint;
}

std::uint32_t UpdateInfo::getVirtualEntrpt(std::uint32_t physicalEntryPoint) const {
    const UpdateInfoNode* entry = nodes_.firstStoredAt(physicalEntryPoint);
    return entry ? entry->virtualEntryPoint : physicalEntryPoint;
}

std::uint32_t UpdateInfo::getNewPhysicalEntrpt(std::uint32_t oldEntryPoint) const {
    return mapped(oldToNewPhysical_, oldEntryPoint);
}

std::vector<std::uint32_t> UpdateInfo::getFormerPhysicalEntrpts(
    std::uint32_t physicalEntryPoint) const {
    const std::uint32_t smallest = getSmallestPhysicalEntrpt(physicalEntryPoint);
    std::vector<std::uint32_t> places;
    if (smallest == physicalEntryPoint) return places;
    // Each step is one update's move; a text annotated between two updates carries the place it
    // had in between. The bound guards against a description whose moves go round in a circle.
    for (std::uint32_t place = physicalEntryPoint;
         place != smallest && places.size() <= formerPhysical_.size();) {
        const std::uint32_t former = mapped(formerPhysical_, place);
        if (former == place) break;
        places.push_back(place = former);
    }
    if (places.empty() || places.back() != smallest) places.push_back(smallest);
    return places;
}

std::uint32_t UpdateInfo::getOriginalVirtualEntrpt(std::uint32_t updatedEntryPoint) const {
    return mapped(updatedToFormerVirtual_, updatedEntryPoint);
}

std::uint32_t UpdateInfo::getUpdatedVirtualEntrpt(std::uint32_t formerEntryPoint) const {
    return mapped(formerToUpdatedVirtual_, formerEntryPoint);
}

std::uint32_t UpdateInfo::getUtfSize() const {
    return largestPhysical_ == 0 ? kSizeWithoutTexts : largestPhysical_ - smallestPhysical_;
}

bool UpdateInfo::isUpdateEntryPoint(std::uint32_t entryPoint) const {
    return smallestPhysical_ <= entryPoint && entryPoint <= largestPhysical_;
}

bool UpdateInfo::isUpdatedEntry(std::uint32_t entryPoint) const {
    return updated_.contains(entryPoint);
}

bool UpdateInfo::isChangedEntry(std::uint32_t entryPoint) const {
    return changed_.contains(entryPoint);
}

bool UpdateInfo::isNewEntry(std::uint32_t entryPoint) const {
    return isUpdatedEntry(entryPoint) && !isChangedEntry(entryPoint);
}

bool UpdateInfo::isEntryPointDeleted(std::uint32_t entryPoint) const {
    return deleted_.contains(entryPoint);
}

bool UpdateInfo::additionalInfosPresent(std::uint32_t entryPoint) const {
    return additionalInfos_.contains(entryPoint);
}

ZMDUpdateInfo UpdateInfo::getZMDUpdateInfo(std::uint32_t entryPoint) const {
    const auto found = additionalInfos_.find(entryPoint);
    return found == additionalInfos_.end() ? ZMDUpdateInfo{} : found->second;
}

bool UpdateInfo::getIsPerson(std::uint32_t entryPoint) const {
    return getZMDUpdateInfo(entryPoint).person != 0;
}

bool UpdateInfo::getHasMedia(std::uint32_t entryPoint) const {
    return getZMDUpdateInfo(entryPoint).media != 0;
}

bool UpdateInfo::getIsSachartikel(std::uint32_t entryPoint) const {
    return !getIsPerson(entryPoint) && !getHasMedia(entryPoint);
}

std::optional<UpdateInfo::Date> UpdateInfo::parseDate(std::string_view text) {
    Date date;
    for (int* part : {&date.year, &date.month, &date.day}) {
        if (part != &date.year) {
            if (!text.starts_with('-')) return std::nullopt;
            text.remove_prefix(1);
        }
        const auto number = takeInt(text);
        if (!number) return std::nullopt;
        *part = *number;
    }
    return date;
}

UpdateInfo::Date UpdateInfo::getLastUpdateDate() const {
    if (statistics_.empty()) return {-1, -1, -1};

    const auto order = [](const Date& date) { return std::tie(date.year, date.month, date.day); };
    Date latest;
    for (const std::string& text : statistics_) {
        const auto date = parseDate(text);
        if (date && order(*date) > order(latest)) latest = *date;
    }
    return latest;
}

int UpdateInfo::getUpdateMonthsCnt() const {
    const Date date = getLastUpdateDate();
    const std::int64_t years = std::int64_t{date.year} - kFirstUpdateDate.year;
    return static_cast<int>(years * kMonthsPerYear + date.month - kFirstUpdateDate.month);
}
