// Loading, and what a single node tells.

#include "storage/hierarchy/hierarchy.h"

#include <atomic>

#include "base/hooks/databasefactory.h"
#include "base/util/numbers.h"
#include "storage/hierarchy/hierarchybuffer.h"
#include "storage/hierarchy/hierarchyupdates.h"
#include "storage/hierarchy/specialtitles.h"

namespace {

// The largest value that fits the 31 bits of a stored entry point.
constexpr std::uint32_t kRootBound = 0x7FFFFFFF;

/// Only a top-level collection numbered from here up can be the first section.
constexpr std::uint32_t kLowestFirstSectionNumber = static_cast<std::uint32_t>(-10005);

// What the titles of entries contain that need a feature of the edition: this, then a digit.
constexpr std::string_view kFeatureMarker = " 1003 ";
constexpr char kCityTour = '6';
constexpr char kInteractivity = '1';
constexpr char kPanorama = '5';

// Counts from 1, so no hierarchy gets 0. The counter is atomic, so hierarchies made on different
// threads get different numbers too.
std::uint64_t newHierarchyIdentity() {
    static std::atomic<std::uint64_t> last = 0;
    return ++last;
}

}  // namespace

// Leaves the file's open count at 0, so the caller decides whether to hold it open. A null
// `rootTitle` keeps the title read from the header, while an empty one replaces it.
std::unique_ptr<C_KelvoBaseHierarchy> C_KelvoBaseHierarchy::loadHierarchy(
    const std::string& fileName, const char* rootTitle) {
    auto blocks = std::make_unique<HierarchyBuffer>(fileName);
    auto header = blocks->readHeader();
    if (!header) return nullptr;
    if (rootTitle) header->rootTitle = rootTitle;
    // The constructor is private, so `std::make_unique` could not call it.
    return std::unique_ptr<C_KelvoBaseHierarchy>(
        new C_KelvoBaseHierarchy(std::move(*header), std::move(blocks)));
}

std::unique_ptr<C_KelvoBaseHierarchy> C_KelvoBaseHierarchy::openHierarchy(
    const std::string& fileName) {
    auto blocks = std::make_unique<HierarchyBuffer>(fileName);
    // Must come before `readHeader`, so that the header is read through the descriptor that stays
    // open.
    if (!blocks->open()) return nullptr;
    auto header = blocks->readHeader();
    if (!header) return nullptr;
    return std::unique_ptr<C_KelvoBaseHierarchy>(
        new C_KelvoBaseHierarchy(std::move(*header), std::move(blocks)));
}

C_KelvoBaseHierarchy::C_KelvoBaseHierarchy(HierarchyHeader header,
                                           std::unique_ptr<HierarchyBuffer> blocks)
    : header_(std::move(header)), blocks_(std::move(blocks)), identity_(newHierarchyIdentity()) {
    // The root is stored in no block. It is made up from the header here, which is why `titleView`
    // takes its title from the header too.
    root_.kind_ = HierarchyNode::Kind::Compressed;
    root_.record_ = {.target = header_.rootChildrenOffset,
                     .bound = kRootBound,
                     .childCount = header_.rootChildCount,
                     .isCollection = true};

    // A level's weight is `maxChildCount + 1` to the power of the levels below it, so the numbers
    // of a whole subtree fit between two siblings. With depth 4 and at most 9 children, levels 1,
    // 2 and 3 weigh 100, 10 and 1. Levels from the deepest on keep 1.
    for (int level = 1; level <= HierarchyNode::kMaxLevel; ++level) {
        numberWeights_[level] = 1;
        for (int below = level + 1; below < header_.depth; ++below) {
            numberWeights_[level] *= header_.maxChildCount + 1;
        }
    }
    livingHierarchies().push_back(this);
}

C_KelvoBaseHierarchy::~C_KelvoBaseHierarchy() {
    // Takes this hierarchy's keys out of the count shared by all; otherwise that count would stay
    // too high for the rest of the process.
    forgetBlockKeys();
    std::erase(livingHierarchies(), this);
}

std::size_t C_KelvoBaseHierarchy::keptBlockKeysOfAll_ = 0;

std::vector<const C_KelvoBaseHierarchy*>& C_KelvoBaseHierarchy::livingHierarchies() {
    // Never destroyed: a book held by a static may close after the others are gone.
    static auto* const hierarchies = new std::vector<const C_KelvoBaseHierarchy*>;
    return *hierarchies;
}

bool C_KelvoBaseHierarchy::open() {
    return blocks_->open();
}

bool C_KelvoBaseHierarchy::close() {
    return blocks_->close();
}

const std::string& C_KelvoBaseHierarchy::fileName() const {
    return blocks_->fileName();
}

bool C_KelvoBaseHierarchy::isDamaged() const {
    return blocks_->isDamaged();
}

// Replacing the buffer drops the loaded blocks along with the old file. The header survives, so
// its fields can still be read. Nodes kept by others are outdated by the new identity, and the
// remembered ways are cleared because they hold places in the old file.
void C_KelvoBaseHierarchy::destroyHierarchy() {
    blocks_ = std::make_unique<HierarchyBuffer>("");
    root_ = {};
    identity_ = newHierarchyIdentity();
    forgetBlockKeys();
    waysAbove_.fill({});
}

// The size must be subtracted before the map is cleared. The hints point into the map, so they
// have to go in the same step or they would dangle.
void C_KelvoBaseHierarchy::forgetBlockKeys() const {
    keptBlockKeysOfAll_ -= blockKeys_.size();
    blockKeys_.clear();
    blockKeyHints_.fill({});
    titleStretches_.clear();
}

// The pointer is only stored, so the updates must outlive their use here. The identity changes
// even when the same pointer is set again.
void C_KelvoBaseHierarchy::setUpdateInfo(const HierarchyUpdates* updates) {
    updates_ = updates;
    identity_ = newHierarchyIdentity();
}

// The serial sits in `target`, which for this kind is neither a place in the file nor an entry
// point. It starts at 1, as `isUpdateNode` takes 0 for no update node, and is shared by all
// hierarchies.
HierarchyNode C_KelvoBaseHierarchy::getNewUpdateNode() {
    static std::uint32_t lastSerial = 0;
    HierarchyNode node;
    node.kind_ = HierarchyNode::Kind::Update;
    node.record_.target = ++lastSerial;
    return node;
}

std::optional<std::string_view> C_KelvoBaseHierarchy::titleView(const HierarchyNode& node,
                                                                bool reportsDamage) const {
    if (!node) return "";
    // Tested before `hasParent`, since an update node is given no level and would else pass for
    // the root. Without update information it has no title, which does not count as damage.
    if (isUpdateNode(node)) return updates_ ? updates_->getTitle(node) : std::nullopt;
    if (!hasParent(node)) return header_.rootTitle;
    const HierarchyBlock* block = blocks_->getBlockBuffer(node.position().blockOffset);
    auto title = block ? block->title(node.position().index) : std::nullopt;
    // Reached both when the block could not be loaded and when the block lacks this title.
    if (!title && reportsDamage) blocks_->reportDamage();
    return title;
}

std::optional<std::string> C_KelvoBaseHierarchy::getTitle(const HierarchyNode& node) const {
    // Copies the text, as the view would not outlive the next block read. A missing title stays
    // missing and does not become "".
    return std::optional<std::string>(titleView(node));
}

// Update nodes and the root lie in no block, so no key is ever found for them and `listKey` makes
// it anew.
std::optional<std::string_view> C_KelvoBaseHierarchy::keptListKey(const HierarchyNode& node) const {
    if (isUpdateNode(node) || !hasParent(node)) return std::nullopt;
    const HierarchyBlock* block = blocks_->getBlockBuffer(node.position().blockOffset);
    return block ? block->keptKey(node.position().index) : std::nullopt;
}

std::string_view C_KelvoBaseHierarchy::keepListKey(const HierarchyNode& node,
                                                   std::string key) const {
    const HierarchyBlock* block = isUpdateNode(node) || !hasParent(node)
                                      ? nullptr
                                      : blocks_->getBlockBuffer(node.position().blockOffset);
    // `HierarchyBlock::keepKey` does not check the index, so it is checked here. Keys without a
    // block share one slot, which the next such key overwrites.
    if (!block || node.position().index >= block->size()) return updateListKey_ = std::move(key);
    return block->keepKey(node.position().index, key);
}

// Each step down subtracts 1 and then the index times the level's weight, so a collection lies
// just above its subtree and no two share a number. With weights 100, 10 and 1, index 2 at level 1
// gives -10002 - 201 = -10203, and its child at index 3 gives -10203 - 31 = -10234.
std::uint32_t C_KelvoBaseHierarchy::collectionNumber(const HierarchyNode& node) const {
    std::uint32_t number = kRootNumber;
    for (int level = 1; level <= node.level_; ++level) {
        number -= 1 + node.path_[level].index * numberWeights_[level];
    }
    return number;
}

std::uint32_t C_KelvoBaseHierarchy::getEntrpt(const HierarchyNode& node) const {
    // An update node without update information falls through to `getVirtualEntrpt`, which gives
    // 0.
    return isUpdateNode(node) && updates_ ? updates_->getEntrpt(node) : getVirtualEntrpt(node);
}

std::uint32_t C_KelvoBaseHierarchy::getVirtualEntrpt(const HierarchyNode& node) const {
    if (!node) return 0;
    if (isCollection(node)) return collectionNumber(node);
    // Must precede the last line, where the serial in `target` would be taken for an entry point.
    if (isUpdateNode(node)) return updates_ ? updates_->getVirtualEntrpt(node) : 0;
    return updates_ ? updates_->getUpdatedVirtualEntrpt(node.record_.target) : node.record_.target;
}

int C_KelvoBaseHierarchy::getInternalFlags(const HierarchyNode& node) const {
    if (isCollection(node)) {
        // A level 1 collection has the number -10003 - index * weight. With weight 100 only index
        // 0 reaches the limit of -10005, as index 1 already gives -10103.
        const bool isFirstSection = header_.hasFirstSection && node.level_ == 1 &&
                                    node.blockNodeCount_ > 1 &&
                                    collectionNumber(node) >= kLowestFirstSectionNumber;
        return isFirstSection ? kNodeFirstSection : kNodeCollection;
    }
    if (!node || !updates_) return node.record_.flags;
    if (isUpdateNode(node)) return updates_->getInternalFlags(node);
    // The updates are asked by the entry point they have already mapped, not by the stored one. An
    // answer of 0 means they change nothing, so the stored flags hold.
    const int updated = updates_->getUpdatedInternalFlags(getEntrpt(node));
    return updated != 0 ? updated : node.record_.flags;
}

int C_KelvoBaseHierarchy::getFlags(const HierarchyNode& node) const {
    const int flags = getInternalFlags(node);
    return isOutsideTitleOrder(flags) ? kNodeText : flags;
}

bool C_KelvoBaseHierarchy::hidesNoTitle() {
    return databaseFactory()->supportStadtrundgaenge() &&
           databaseFactory()->supportInteraktivitaetenAndPanoramen();
}

bool C_KelvoBaseHierarchy::isForbiddenEntry(const HierarchyNode& node) const {
    // Checking the edition first saves reading a block for the title when nothing is hidden. A
    // title that cannot be read does not hide its entry.
    return !hidesNoTitle() && isForbiddenTitle(titleView(node).value_or(""));
}

bool C_KelvoBaseHierarchy::isForbiddenTitle(std::string_view title) {
    return isForbiddenTitle(title, databaseFactory()->supportStadtrundgaenge(),
                            databaseFactory()->supportInteraktivitaetenAndPanoramen());
}

// Looks at the character behind each marker, as a title may hold several. In "Walk 1003 6" the
// marker starts at 4 and the digit is at 10: a '6', forbidden without city tours.
bool C_KelvoBaseHierarchy::isForbiddenTitle(std::string_view title, bool hasCityTours,
                                            bool hasInteractivities) {
    for (std::size_t at = title.find(kFeatureMarker); at != title.npos;
         at = title.find(kFeatureMarker, at + 1)) {
        const std::size_t feature = at + kFeatureMarker.size();
        // The marker ends the title, so there is no digit to read and no later marker to find.
        if (feature == title.size()) break;
        const char kind = title[feature];
        if (!hasCityTours && kind == kCityTour) return true;
        if (!hasInteractivities && (kind == kInteractivity || kind == kPanorama)) return true;
    }
    return false;
}

// With the numbers 3, 1200 and 45 behind the marker it stores 1200 and returns 45. An unreadable
// title is handled like one without a marker.
int C_KelvoBaseHierarchy::getPhysicalEntrypoint(const HierarchyNode& node,
                                                std::uint32_t& physicalEntryPoint) const {
    std::string_view title = titleView(node).value_or("");
    const std::size_t marker = title.find(kCopiedEntryMarker);
    if (marker == title.npos) {
        physicalEntryPoint = getVirtualEntrpt(node);
        return 0;
    }
    title.remove_prefix(marker + kCopiedEntryMarker.size());
    const auto first = takeInt(title);
    const auto second = takeInt(title);
    const auto third = takeInt(title);
    // `physicalEntryPoint` is left as the caller set it, so it needs a value beforehand.
    if (!first || !second || !third) return 0;
    physicalEntryPoint = *second;
    return *third;
}
