/*
 * Reads and fills tree blocks whose records grow upwards behind a header and a segment table,
 * while one byte per record grows downwards from the block's end. That byte holds the low part of
 * the total key length up to and including the record, and the segment table supplies the multiple
 * of 256. `TreeBlock` finds records through these two tables and checks their bounds on each
 * access; `TreeBlockWriter` keeps both tables current with every append.
 */
#include "storage/index/treeblock.h"

namespace {

constexpr std::size_t kNextOffset = 2;
constexpr std::size_t kPreviousOffset = 4;
constexpr std::size_t kCountOffset = 6;
constexpr std::size_t kSegmentTableOffset = 8;

constexpr std::size_t kSegmentLength = 256;
constexpr int kMaxRecords = 255;

constexpr std::size_t segmentCount(std::size_t blockSize) {
    return blockSize / kSegmentLength + 1;
}

// A block of 4096 bytes has 17 segment entries, so its records start at 8 + 17 = 25.
constexpr std::size_t recordAreaOffset(std::size_t blockSize) {
    return kSegmentTableOffset + segmentCount(blockSize);
}

/// The first record from `low` on whose key is not `isBefore`.
template <typename Predicate>
std::optional<int> partitionPoint(const TreeBlock& block, int low, Predicate isBefore) {
    int high = block.count();
    while (low < high) {
        const int middle = (low + high) / 2;
        const auto record = block.record(middle);
        if (!record) return std::nullopt;
        if (isBefore(record->key)) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

}  // namespace

std::optional<TreeBlock> TreeBlock::view(std::string_view bytes, int fileType) {
    // This also ensures that the eight header bytes read below exist.
    if (bytes.size() < recordAreaOffset(bytes.size())) return std::nullopt;
    TreeBlock block;
    block.bytes_ = bytes;
    block.kind_ = static_cast<BlockKind>(loadLittle16(bytes.data()));
    block.count_ = loadLittle16(&bytes[kCountOffset]);
    if (block.kind_ == BlockKind::Leaf) {
        block.dataSize_ = indexformat::slotSize(fileType);
    } else if (block.kind_ == BlockKind::Index && block.count_ > 0) {
        block.dataSize_ = sizeof(BlockNumber);
    } else {
        return std::nullopt;
    }
    // Segment entries are single bytes and cannot count further.
    if (block.count_ > kMaxRecords) return std::nullopt;
    if (recordAreaOffset(bytes.size()) + block.count_ > bytes.size()) return std::nullopt;
    return block;
}

void TreeBlock::setPrevious(std::string& bytes, BlockNumber previous) {
    storeLittle16(&bytes[kPreviousOffset], previous);
}

BlockNumber TreeBlock::next() const {
    return loadLittle16(&bytes_[kNextOffset]);
}

BlockNumber TreeBlock::previous() const {
    return loadLittle16(&bytes_[kPreviousOffset]);
}

std::size_t TreeBlock::keyEnd(int records) const {
    if (records == 0) return 0;
    const auto* bytes = reinterpret_cast<const unsigned char*>(bytes_.data());
    const std::size_t segments = segmentCount(bytes_.size());
    std::size_t segment = 0;
    // A segment's entry counts the records whose keys end in it or earlier. With keys of 200 and
    // 100 bytes the entries are 1 and 2 and the end bytes 200 and 44; for two records, segment 0
    // is passed over and 256 + 44 gives 300. If no entry is high enough, the result exceeds the
    // block size and `record` rejects it.
    while (segment < segments && bytes[kSegmentTableOffset + segment] < records) {
        ++segment;
    }
    return segment * kSegmentLength + bytes[bytes_.size() - records];
}

std::optional<TreeRecord> TreeBlock::record(int index) const {
    if (index < 0 || index >= count_) return std::nullopt;
    const std::size_t start = keyEnd(index);
    const std::size_t end = keyEnd(index + 1);
    if (end < start) return std::nullopt;
    // Before a record lie all earlier keys and as many data fields: with two data bytes, record 1
    // behind a 200-byte key in a 4096-byte block starts at 25 + 200 + 2 = 227.
    const std::size_t offset = recordAreaOffset(bytes_.size()) + start + index * dataSize_;
    // The record must also end before the end bytes at the back of the block.
    if (offset + dataSize_ + (end - start) > bytes_.size() - count_) return std::nullopt;
    const char* data = bytes_.data() + offset;
    return TreeRecord{{data, dataSize_},
                      {data + dataSize_, std::min(end - start, indexformat::kMaxKeyLength)}};
}

std::optional<int> TreeBlock::lowerBound(std::string_view key) const {
    return partitionPoint(*this, 0, [key](std::string_view stored) { return stored < key; });
}

std::optional<int> TreeBlock::childFor(std::string_view key) const {
    // The search starts at 1 because record 0 has no stored key and covers everything below the
    // next separator. With separators "g" and "p" behind it, "a" leads to record 0 and "g" itself
    // to record 1.
    const auto above =
        partitionPoint(*this, 1, [key](std::string_view separator) { return separator <= key; });
    if (!above) return std::nullopt;
    return *above - 1;
}

TreeBlockWriter::TreeBlockWriter(BlockKind kind, std::size_t blockSize, TableEnd tableEnd)
    : bytes_(indexformat::emptyBlock(kind, blockSize)),
      kind_(kind),
      tableEnd_(tableEnd),
      recordsEnd_(recordAreaOffset(blockSize)) {}

std::string TreeBlockWriter::childData(BlockNumber child) {
    std::string data;
    appendLittle16(data, child);
    return data;
}

std::size_t TreeBlockWriter::freeBytes() const {
    return bytes_.size() - recordsEnd_ - count_;
}

bool TreeBlockWriter::hasRoom(std::size_t dataSize, std::size_t keyLength) const {
    if (kind_ == BlockKind::Index && count_ == 0) keyLength = 0;
    // The extra byte is the record's entry at the end of the block.
    return count_ < kMaxRecords && dataSize + keyLength + 1 <= freeBytes();
}

void TreeBlockWriter::append(const TreeRecord& record) {
    const std::string_view key = kind_ == BlockKind::Index && count_ == 0 ? "" : record.key;
    lastRecord_ = recordsEnd_;
    recordsEnd_ += record.data.copy(&bytes_[recordsEnd_], record.data.size());
    recordsEnd_ += key.copy(&bytes_[recordsEnd_], key.size());

    // The segment in which the keys end so far always names the last record, so that the
    // segments this key leaves or jumps over name the one before it.
    const std::size_t firstSegment = keyEnd_ / kSegmentLength;
    keyEnd_ += key.size();
    const std::size_t lastSegment = keyEnd_ / kSegmentLength;
    // If a 400-byte key follows one of 200, the total moves from 200 to 600: segments 0 and 1 both
    // get 1, and segment 2 gets 2.
    for (std::size_t segment = firstSegment; segment < lastSegment; ++segment) {
        bytes_[kSegmentTableOffset + segment] = static_cast<char>(count_);
    }
    ++count_;
    bytes_[kSegmentTableOffset + lastSegment] = static_cast<char>(count_);
    // The cast keeps only the low byte, 88 for a total of 600; the segment number restores the
    // other 512.
    bytes_[bytes_.size() - count_] = static_cast<char>(keyEnd_);
}

// Needs an appended record and data of the same length as before, because the key follows directly
// behind it.
void TreeBlockWriter::replaceLastData(std::string_view data) {
    data.copy(&bytes_[lastRecord_], data.size());
}

const std::string& TreeBlockWriter::bytes(BlockNumber next, BlockNumber previous) {
    storeLittle16(&bytes_[kNextOffset], next);
    storeLittle16(&bytes_[kPreviousOffset], previous);
    storeLittle16(&bytes_[kCountOffset], static_cast<std::uint16_t>(count_));
    // Readers stop at the first entry not below the record they seek, so 255 serves for any count.
    // A later append overwrites this entry.
    if (tableEnd_ == TableEnd::kLargest)
        bytes_[kSegmentTableOffset + keyEnd_ / kSegmentLength] = static_cast<char>(kMaxRecords);
    return bytes_;
}
