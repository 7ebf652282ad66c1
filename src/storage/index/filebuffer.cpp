/*
 * Keeps blocks of an index file in a fixed number of slots, found through a table by block number.
 * A block that is not held takes an unused slot or replaces the one with the lowest stamp. `put`
 * fills a slot and either writes it at once, with the header, or leaves it dirty for
 * `force_write`, which runs on `close` and when a dirty slot is to be replaced.
 */
#include "storage/index/filebuffer.h"

#include <algorithm>

#include "base/files/pathutils.h"
#include "storage/index/filestamp.h"

bool C_file_buffer::isCompressedFilename(const std::string& path) {
    return hasFileExtension(path, "bof");
}

bool C_file_buffer::openFile(const std::string& path, FILE_ACCESS access, int bufferCount,
                             bool delayedWrite) {
    close();
    if (bufferCount < 1) return false;
    if (access == FILE_READ && isCompressedFilename(path)) {
        compressed_ = cfopen(path, "r");
    } else {
        using Mode = FileDescriptor::Mode;
        descriptor_ =
            FileDescriptor::open(path, access == FILE_READ ? Mode::Read : Mode::ReadWrite);
    }

    std::string bytes(C_head_block::kSize, '\0');
    const auto header = readAt(0, bytes) ? C_head_block::parse(bytes) : std::nullopt;
    if (!header) {
        close();
        return false;
    }
    header_ = *header;
    // Set only now, so that the `close` above, after a bad header, writes nothing.
    writable_ = access != FILE_READ;
    delayedWrite_ = delayedWrite;
    slots_.resize(std::min(bufferCount, kMostSlots));
    return true;
}

bool C_file_buffer::close() {
    // Changes are written while the file and the header are still there; the file is closed even
    // when that fails.
    const bool written = !writable_ || force_write();
    descriptor_.close();
    compressed_.reset();
    writable_ = false;
    slots_.clear();
    slotOfBlock_.clear();
    recent_ = nullptr;
    lastBlock_ = -1;
    return written;
}

// Unwritten changes are dropped as well; later reads fetch the blocks from the file again.
void C_file_buffer::invalidate() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    slotOfBlock_.clear();
    lastBlock_ = -1;
}

bool C_file_buffer::putHeader() {
    return writable_ && writeAt(0, header_.bytes());
}

int C_file_buffer::getLastRbn() {
    if (lastBlock_ >= 0 || !fileOpened()) return lastBlock_;
    const std::int64_t size = compressed_ ? cflength(compressed_.get()) : descriptor_.size();
    if (size < 0) return -1;
    // Block 0 is the header, so 10240 bytes in blocks of 1024 give 9. A part of a block at the end
    // is not counted.
    lastBlock_ = static_cast<int>(
        std::clamp<std::int64_t>(size / header_.blockSize - 1, 0, indexformat::kMaxBlockNumber));
    return lastBlock_;
}

bool C_file_buffer::get(BlockNumber block, void* destination, std::size_t length,
                        Priority priority) {
    const std::string_view bytes = position(block, priority);
    if (bytes.empty() || length > bytes.size()) return false;
    bytes.copy(static_cast<char*>(destination), length);
    return true;
}

bool C_file_buffer::put(BlockNumber& block, std::string_view bytes, Priority priority) {
    if (!writable_ || bytes.size() > header_.blockSize || getLastRbn() < 0) return false;
    if (block == 0 && lastBlock_ == indexformat::kMaxBlockNumber) return false;
    // Block 0 asks for a new block behind the last; the caller's `block` gets its number only on
    // success.
    const auto target = block != 0 ? block : static_cast<BlockNumber>(lastBlock_ + 1);

    Slot* slot = findSlot(target);
    if (!slot) slot = get_free_block();
    if (!slot) return false;
    hold(*slot, target);
    slot->buffer = bytes;
    // Shorter content is filled up with zero bytes.
    slot->buffer.resize(header_.blockSize);
    slot->dirty = true;
    stamp(*slot, priority);
    if (!delayedWrite_ && !(write_block(*slot) && putHeader())) {
        // The slot is emptied, so that later reads do not find content that the file may lack.
        hold(*slot, 0);
        *slot = {};
        return false;
    }
    block = target;
    lastBlock_ = std::max<int>(lastBlock_, target);
    return true;
}

BlockNumber C_file_buffer::get_new_block(BlockKind kind) {
    BlockNumber block = 0;
    if (!put(block, indexformat::emptyBlock(kind, C_head_block::kSize))) return 0;
    // Without delayed writing, `put` has written the header before these fields change, so it is
    // written once more below.
    header_.lastAllocatedBlock = block;
    if (kind == BlockKind::Duplicate) header_.lastDuplicateBlock = block;
    return delayedWrite_ || putHeader() ? block : 0;
}

bool C_file_buffer::force_write() {
    if (!writable_) return false;
    std::vector<Slot*> dirty;
    for (Slot& slot : slots_) {
        if (slot.dirty) dirty.push_back(&slot);
    }
    std::sort(dirty.begin(), dirty.end(), [](Slot* a, Slot* b) { return a->block < b->block; });
    // A block that is written becomes clean at once, so after a failure a further call goes on
    // with the rest.
    for (Slot* slot : dirty) {
        if (!write_block(*slot)) return false;
    }
    return dirty.empty() || putHeader();
}

bool C_file_buffer::readAt(std::int64_t offset, std::string& into) {
    if (!compressed_) return descriptor_.readAt(offset, into.data(), into.size());
    return cfseek(compressed_.get(), offset, SEEK_SET) == 0 &&
           cfread(into.data(), 1, into.size(), compressed_.get()) == into.size();
}

C_file_buffer::Slot* C_file_buffer::findSlot(BlockNumber block) {
    if (block == 0) return nullptr;
    // The table holds slot numbers from 1, with 0 for a block that is not held: 4 means
    // `slots_[3]`.
    const int slot = block < slotOfBlock_.size() ? slotOfBlock_[block] : 0;
    return slot == 0 ? nullptr : &slots_[slot - 1];
}

// An unused slot comes first, then the unlocked one with the lowest stamp, and the first slot if
// all are locked. If the chosen slot is dirty, all dirty blocks are written before it is given
// away. The caller must assign the slot to its new block.
C_file_buffer::Slot* C_file_buffer::get_free_block() {
    Slot* chosen = nullptr;
    for (Slot& slot : slots_) {
        if (slot.block == 0) return &slot;
        if (!slot.locked && (!chosen || slot.stamp < chosen->stamp)) chosen = &slot;
    }
    if (!chosen) chosen = &slots_.front();
    if (chosen->dirty && !force_write()) return nullptr;
    hold(*chosen, 0);
    chosen->locked = false;
    return chosen;
}

bool C_file_buffer::read_block(BlockNumber block) {
    if (block == 0 || !fileOpened()) return false;
    Slot* slot = findSlot(block);
    if (!slot) {
        slot = get_free_block();
        if (!slot) return false;
        slot->buffer.resize(header_.blockSize);
        if (!readAt(std::int64_t{block} * header_.blockSize, slot->buffer)) return false;
        // Assigned only after a full read, so a failed one leaves no block number on unread bytes.
        hold(*slot, block);
    }
    recent_ = slot;
    return true;
}

bool C_file_buffer::write_block(Slot& slot) {
    if (!writeAt(std::int64_t{slot.block} * header_.blockSize, slot.buffer)) return false;
    slot.dirty = false;
    return true;
}

bool C_file_buffer::writeAt(std::int64_t offset, std::string_view bytes) {
    const bool written = descriptor_.writeAt(offset, bytes);
    // Also a write that failed may have changed the file.
    noteIndexFileWritten(descriptor_.get());
    return written;
}

// A lock spares the block from being replaced as long as an unlocked slot remains. False when the
// block is not held.
bool C_file_buffer::setLocked(BlockNumber block, bool locked) {
    Slot* slot = findSlot(block);
    if (slot) slot->locked = locked;
    return slot != nullptr;
}
