/*
 * Loads the blocks of one hierarchy file on demand and keeps those used last in numbered slots. A
 * request tries the block returned last, then the hint for its hash, then the map, and only then
 * reads the file. `offsets_`, `sizes_`, `newer_` and `older_` run parallel to `blocks_`, so one
 * slot number indexes them all. The header has to be read first, since `load` picks the block
 * format by the version found there.
 */
#include "storage/hierarchy/hierarchybuffer.h"

#include <algorithm>
#include <utility>

#include "base/hooks/damagereports.h"
#include "base/util/byteorder.h"

namespace {

/// Enough for most blocks.
constexpr std::size_t kFirstReadSize = 4096;

}  // namespace

std::size_t HierarchyBuffer::allLoadedBytes_ = 0;

HierarchyBuffer::~HierarchyBuffer() {
    // Gives back this file's share of the total, which would otherwise keep counting against the
    // other files.
    allLoadedBytes_ -= loadedBytes_;
}

std::optional<HierarchyHeader> HierarchyBuffer::readHeader() {
    if (!open()) return std::nullopt;
    fileSize_ = std::max<std::int64_t>(file_.size(), 0);
    auto header =
        read(0, HierarchyHeader::kMaxSize) ? HierarchyHeader::parse(bytes_) : std::nullopt;
    close();
    if (!header) reportDamage();
    if (header) {
        version_ = header->version;
        maxTitleLength_ = header->maxTitleLength;
    }
    return header;
}

void HierarchyBuffer::reportDamage() const {
    isDamaged_ = true;
    DamageReports::current().fileDamaged(fileName_);
}

bool HierarchyBuffer::open() {
    if (openCount_ == 0) file_ = FileDescriptor::open(fileName_);
    // A failed open is not counted, so only a successful one is paired with `close`.
    if (file_) ++openCount_;
    return file_.isOpen();
}

bool HierarchyBuffer::close() {
    if (openCount_ > 0 && --openCount_ == 0) file_.close();
    return openCount_ == 0;
}

const HierarchyBlock* HierarchyBuffer::getBlockBuffer(std::uint32_t offset) {
    if (offset == 0) return nullptr;
    // The recent block is already in front of the order of use, so nothing is relinked.
    if (recent_ != kNoSlot && offsets_[recent_] == offset) return &blocks_[recent_];

    std::uint32_t& hint = hints_[(offset * 2654435761u) >> (32 - kHintBits)];
    std::size_t slot;
    // The initial -1 fails the first test and an emptied slot, whose offset is 0, the second, so a
    // stale hint only costs a look into the map.
    if (hint < offsets_.size() && offsets_[hint] == offset) {
        slot = hint;
        unlink(slot);
    } else if (const auto found = slotOf_.find(offset); found != slotOf_.end()) {
        slot = found->second;
        unlink(slot);
    } else {
        slot = slotToLoad();
        if (!loadInto(slot, offset)) return nullptr;
    }
    putInFront(slot);
    hint = static_cast<std::uint32_t>(slot);
    recent_ = slot;
    return &blocks_[slot];
}

// A slot whose block could not be loaded, else a new one while few bytes are loaded, else that of
// the block used longest ago. It is out of the order of use, and holds no block.
std::size_t HierarchyBuffer::slotToLoad() {
    std::size_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else if (blocks_.size() < kLeastBlocks ||
               (loadedBytes_ < kMostBytes && allLoadedBytes_ < kMostBytesOfAll)) {
        slot = blocks_.size();
        blocks_.emplace_back();
        offsets_.push_back(0);
        sizes_.push_back(0);
        newer_.push_back(kNoSlot);
        older_.push_back(kNoSlot);
    } else {
        // With `free_` empty every slot is in the order of use, and there are at least
        // `kLeastBlocks` of them, so `leastUsed_` is a real slot here.
        slot = leastUsed_;
        unlink(slot);
        slotOf_.erase(offsets_[slot]);
    }
    offsets_[slot] = 0;
    const std::size_t unloaded = std::exchange(sizes_[slot], 0);
    loadedBytes_ -= unloaded;
    allLoadedBytes_ -= unloaded;
    if (recent_ == slot) recent_ = kNoSlot;
    return slot;
}

bool HierarchyBuffer::loadInto(std::size_t slot, std::uint32_t offset) {
    if (!load(offset, blocks_[slot])) {
        // The slot keeps offset 0 and stays out of the map and the order of use; `slotToLoad`
        // hands it out again first.
        free_.push_back(slot);
        return false;
    }
    offsets_[slot] = offset;
    sizes_[slot] = blocks_[slot].byteSize();
    loadedBytes_ += sizes_[slot];
    allLoadedBytes_ += sizes_[slot];
    slotOf_.emplace(offset, slot);
    return true;
}

// The slot must be in the order of use, as a missing neighbour is taken to mean an end of it. With
// 5, 2, 7 from newest to oldest, unlinking 2 makes 7 the older of 5 and 5 the newer of 7.
void HierarchyBuffer::unlink(std::size_t slot) {
    const std::size_t newer = newer_[slot];
    const std::size_t older = older_[slot];
    (newer == kNoSlot ? lastUsed_ : older_[newer]) = older;
    (older == kNoSlot ? leastUsed_ : newer_[older]) = newer;
    newer_[slot] = older_[slot] = kNoSlot;
}

void HierarchyBuffer::putInFront(std::size_t slot) {
    older_[slot] = lastUsed_;
    newer_[slot] = kNoSlot;
    (lastUsed_ == kNoSlot ? leastUsed_ : newer_[lastUsed_]) = slot;
    lastUsed_ = slot;
}

bool HierarchyBuffer::load(std::uint32_t offset, HierarchyBlock& block) {
    if (!open()) return false;
    const bool loaded = version_ >= HierarchyHeader::kSortedVersion
                            ? loadWithLength(offset, block)
                            : loadWithoutLength(offset, block);
    close();
    if (!loaded) reportDamage();
    return loaded;
}

bool HierarchyBuffer::loadWithLength(std::uint32_t offset, HierarchyBlock& block) {
    constexpr std::size_t kLengthSize = 2;
    if (!read(offset, kFirstReadSize) || bytes_.size() < kLengthSize) return false;
    // The stored length does not count its own two bytes: 6000 gives an end of 6002, which is past
    // the first 4096 bytes, so the block is read again in full.
    const std::size_t end = kLengthSize + loadLittle16(bytes_.data());
    if (bytes_.size() < end && (!read(offset, end) || bytes_.size() < end)) return false;
    return block.decode(std::string_view(bytes_).substr(kLengthSize, end - kLengthSize), version_);
}

bool HierarchyBuffer::loadWithoutLength(std::uint32_t offset, HierarchyBlock& block) {
    // The block ends with its last title, so read more until that is there, or cannot be.
    for (std::size_t count = kFirstReadSize;; count *= 2) {
        if (!read(offset, count) || !block.decode(bytes_, version_)) return false;
        const bool isComplete = block.size() == 0 || block.title(block.size() - 1);
        // With 100 nodes and titles of at most 50 bytes this is 4096 + 5100 = 9196, so the reads
        // of 4096, 8192 and 16384 bytes are the last.
        const std::size_t longest = kFirstReadSize + block.size() * (maxTitleLength_ + 1);
        if (isComplete || bytes_.size() < count || count >= longest) return true;
    }
}

bool HierarchyBuffer::read(std::uint32_t offset, std::size_t count) {
    bytes_.resize(count);
    const auto length = file_.readUpToAt(offset, bytes_.data(), count);
    // A read cut short by the end of the file still succeeds with fewer bytes, so callers check
    // the size themselves.
    bytes_.resize(length.value_or(0));
    return length.has_value();
}
