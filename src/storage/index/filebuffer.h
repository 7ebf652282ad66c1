#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/files/filedescriptor.h"
#include "storage/index/headblock.h"
#include "storage/paged/cfile.h"

/// An open keyed index file: its header, and a few of its blocks in a cache.
class C_file_buffer {
public:
    /// How many accesses longer a block is kept. Duplicate blocks are always the first to go.
    enum Priority : int {
        kDuplicatePriority = -1,
        kWritePriority = 0,
        kLeafPriority = 1,
        kIndexPriority = 10
    };

    C_file_buffer() = default;
    C_file_buffer(const C_file_buffer&) = delete;
    C_file_buffer& operator=(const C_file_buffer&) = delete;
    ~C_file_buffer() { close(); }

    /// Closes the file held before. Any access but `FILE_READ` needs an existing plain file.
    bool openFile(const std::string& path, FILE_ACCESS access, int bufferCount, bool delayedWrite);
    static bool isCompressedFilename(const std::string& path);
    bool fileOpened() const { return descriptor_ || compressed_; }
    bool isWritable() const { return writable_; }

    /// False when delayed blocks could not be written.
    bool close();

    /// Forgets every cached block, also those not yet written.
    void invalidate();

    /// Changes reach the file with `putHeader` and with the next block written.
    C_head_block& header() { return header_; }
    const C_head_block& header() const { return header_; }
    bool putHeader();

    /// The number of the file's last block; -1 when that cannot be told.
    int getLastRbn();

    /// The bytes of a block, valid until the next access. Empty when it cannot be read whole.
    std::string_view position(BlockNumber block, Priority priority) {
        const bool isRecent = block != 0 && recent_ && recent_->block == block;
        if (!isRecent && !read_block(block)) return {};
        stamp(*recent_, priority);
        return recent_->buffer;
    }

    /// Copies the start of a block.
    bool get(BlockNumber block, void* destination, std::size_t length, Priority priority);

    /// Writes a block, padded with zeros. A `block` of 0 appends one and receives its number.
    bool put(BlockNumber& block, std::string_view bytes, Priority priority = kWritePriority);

    /// Appends an empty block and notes it in the header. 0 on failure.
    BlockNumber get_new_block(BlockKind kind);

    /// A locked block stays cached while others can go. False when the block is not cached.
    bool lock(BlockNumber block) { return setLocked(block, true); }
    bool unlock(BlockNumber block) { return setLocked(block, false); }

    /// Writes the delayed blocks.
    bool force_write();

private:
    struct Slot {
        BlockNumber block = 0;
        bool dirty = false;
        bool locked = false;
        std::int64_t stamp = 0;
        std::string buffer;
    };

    bool readAt(std::int64_t offset, std::string& into);
    /// Counted for the readers of the file that keep it open.
    bool writeAt(std::int64_t offset, std::string_view bytes);
    Slot* findSlot(BlockNumber block);
    /// An emptied slot; null when what it held could not be written.
    Slot* get_free_block();
    /// Makes the block the recent one.
    bool read_block(BlockNumber block);
    bool write_block(Slot& slot);
    bool setLocked(BlockNumber block, bool locked);

    void hold(Slot& slot, BlockNumber block) {
        if (slot.block < slotOfBlock_.size()) slotOfBlock_[slot.block] = 0;
        slot.block = block;
        if (block == 0) return;
        if (block >= slotOfBlock_.size()) slotOfBlock_.resize(std::size_t{block} + 1);
        slotOfBlock_[block] = static_cast<std::uint8_t>(&slot - slots_.data() + 1);
    }

    void stamp(Slot& slot, Priority priority) {
        slot.stamp = priority < 0 ? 1 : accessCount_ + priority;
        ++accessCount_;
    }

    FileDescriptor descriptor_;
    CFilePtr compressed_;
    bool writable_ = false;
    bool delayedWrite_ = false;
    C_head_block header_;
    /// More would not fit `slotOfBlock_`.
    static constexpr int kMostSlots = 255;
    std::vector<Slot> slots_;
    /// By block, from 1 the slot that holds it, else 0: a look-up reads one byte, where a search
    /// of the slots would read them all. It grows with the highest block cached, to 64 KiB.
    std::vector<std::uint8_t> slotOfBlock_;
    Slot* recent_ = nullptr;
    std::int64_t accessCount_ = 0;
    int lastBlock_ = -1;
};
