/*
 * Lays chains out slot by slot in one block buffer, which goes to the image when it is full or on
 * `finish`. A chain is opened by `start`, grows by `append` and is ended by `close`, one chain at
 * a time, since `append` and `close` work on the slot written last.
 */
#include "storage/index/chainbuilder.h"

#include "storage/index/indeximage.h"

using namespace indexformat;

namespace {

// Four bytes: mark and info, flags, then a 16-bit number in little-endian order. A link word
// carries the number of the next block there.
std::string encodeWord(std::uint32_t markAndInfo, std::uint32_t wordFlags, std::uint32_t number) {
    std::string bytes{static_cast<char>(markAndInfo), static_cast<char>(wordFlags)};
    appendLittle16(bytes, static_cast<std::uint16_t>(number));
    return bytes;
}

std::string encodeChainValue(S_key_data record) {
    record.flags &= ~(kDeleted | kLink | kLastOfChain);
    return encodeValue(record);
}

}  // namespace

ChainBuilder::ChainBuilder(IndexImage& image, KeyedFileType fileType)
    : image_(image),
      holdsWords_(fileType == kWordPositionIndex),
      slotSize_(slotSize(fileType)),
      block_(image.incrementActLastRBN()),
      bytes_(emptyBlock(BlockKind::Duplicate, image.blockSize())) {}

ChainPosition ChainBuilder::start(const S_key_data& first) {
    // An entry number and its first word must share a block. `continueInNewBlock` puts a link over
    // the last slot, and a link over an entry number would be read as that number.
    if (!hasRoom(holdsWords_ ? 2 : 1)) startBlock(image_.incrementActLastRBN());
    const ChainPosition position{block_, count_};
    if (holdsWords_) {
        putEntry(first.value);
        putWord(first);
    } else {
        putSlot(encodeChainValue(first));
    }
    return position;
}

void ChainBuilder::append(const S_key_data& record) {
    const bool startsEntry = holdsWords_ && record.value != entry_;
    // The mark has to be set while the last slot is still the old entry's word. When the block is
    // full, the word takes the mark along to the next block.
    if (startsEntry) markLastWord(WordMark::LastOfEntry);
    if (!hasRoom(startsEntry ? 2 : 1)) continueInNewBlock();
    if (startsEntry) putEntry(record.value);
    if (holdsWords_) {
        putWord(record);
    } else {
        putSlot(encodeChainValue(record));
    }
}

void ChainBuilder::close() {
    if (holdsWords_) {
        markLastWord(WordMark::LastOfChain);
    } else {
        *lastSlot() |= kLastOfChain;
    }
}

void ChainBuilder::finish() {
    if (count_ == 0) return;
    storeLittle16(&bytes_[kSlotCountOffset], count_);
    image_.put_block(block_, bytes_);
}

bool ChainBuilder::hasRoom(std::size_t slots) const {
    return slotOffset(count_ + slots, slotSize_) <= bytes_.size();
}

char* ChainBuilder::lastSlot() {
    return &bytes_[slotOffset(count_ - 1, slotSize_)];
}

void ChainBuilder::putSlot(std::string_view bytes) {
    ++count_;
    bytes.copy(lastSlot(), slotSize_);
}

void ChainBuilder::putEntry(std::uint32_t entry) {
    entry_ = entry;
    ++count_;
    storeLittle32(lastSlot(), entry);
}

void ChainBuilder::putWord(const S_key_data& record) {
    const std::uint32_t marks = record.flags & (kWordRecordType2 | kWordMarkS | kWordMarkM);
    putSlot(encodeWord(record.info & kWordInfoMask, marks | (record.extra2 & kWordDigitMask),
                       record.extra));
}

void ChainBuilder::markLastWord(WordMark mark) {
    *lastSlot() |= static_cast<char>(mark);
}

void ChainBuilder::startBlock(BlockNumber block) {
    finish();
    block_ = block;
    bytes_ = emptyBlock(BlockKind::Duplicate, image_.blockSize());
    count_ = 0;
}

// With slots 0 to 9 full, the content of slot 9 moves to slot 0 of the next block and a link takes
// slot 9; what is appended next lands in slot 1. The link must be in place before `startBlock`,
// which puts the old block into the image.
void ChainBuilder::continueInNewBlock() {
    const BlockNumber next = image_.incrementActLastRBN();
    const std::string moved(lastSlot(), slotSize_);
    const std::string link =
        holdsWords_ ? encodeWord(static_cast<std::uint32_t>(WordMark::Link), 0, next)
                    : encodeValue({.flags = kLink, .value = ChainPosition{next, 0}.pack()});
    link.copy(lastSlot(), slotSize_);
    startBlock(next);
    putSlot(moved);
}
