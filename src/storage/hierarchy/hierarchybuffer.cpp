#include "storage/hierarchy/hierarchybuffer.h"

#include <algorithm>

#include "base/hooks/damagereports.h"
#include "base/util/byteorder.h"

namespace {

/// Enough for most blocks.
constexpr std::size_t kFirstReadSize = 4096;

}  // namespace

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
    if (file_) ++openCount_;
    return file_.isOpen();
}

bool HierarchyBuffer::close() {
    if (openCount_ > 0 && --openCount_ == 0) file_.close();
    return openCount_ == 0;
}

const HierarchyBlock* HierarchyBuffer::getBlockBuffer(std::uint32_t offset) {
    if (offset == 0) return nullptr;
    if (offsets_[recent_] == offset) return &blocks_[recent_];

    std::size_t slot = std::find(offsets_.begin(), offsets_.end(), offset) - offsets_.begin();
    if (slot == kBlockCount) {
        slot = std::min_element(lastUses_.begin(), lastUses_.end()) - lastUses_.begin();
        offsets_[slot] = 0;
        if (!load(offset, blocks_[slot])) return nullptr;
        offsets_[slot] = offset;
    }
    lastUses_[slot] = ++useCount_;
    recent_ = slot;
    return &blocks_[slot];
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
    const std::size_t end = kLengthSize + loadLittle16(bytes_.data());
    if (bytes_.size() < end && (!read(offset, end) || bytes_.size() < end)) return false;
    return block.decode(std::string_view(bytes_).substr(kLengthSize, end - kLengthSize), version_);
}

bool HierarchyBuffer::loadWithoutLength(std::uint32_t offset, HierarchyBlock& block) {
    // The block ends with its last title, so read more until that is there, or cannot be.
    for (std::size_t count = kFirstReadSize;; count *= 2) {
        if (!read(offset, count) || !block.decode(bytes_, version_)) return false;
        const bool isComplete = block.size() == 0 || block.title(block.size() - 1);
        const std::size_t longest = kFirstReadSize + block.size() * (maxTitleLength_ + 1);
        if (isComplete || bytes_.size() < count || count >= longest) return true;
    }
}

bool HierarchyBuffer::read(std::uint32_t offset, std::size_t count) {
    bytes_.resize(count);
    const auto length = file_.readUpToAt(offset, bytes_.data(), count);
    bytes_.resize(length.value_or(0));
    return length.has_value();
}
