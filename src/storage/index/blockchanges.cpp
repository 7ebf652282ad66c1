/*
 * Collects copies of blocks, and of the header, in one list while an update runs, and hands them
 * to the file buffer when the update is complete. `edit` and `allocate` both add to that list, and
 * `commit` walks it forwards for new blocks and backwards for old ones.
 */
#include "storage/index/blockchanges.h"

#include "storage/index/filebuffer.h"

BlockChanges::BlockChanges(C_file_buffer& file)
    : file_(file), header_(file.header()), lastBlock_(file.getLastRbn()) {}

std::string* BlockChanges::edit(BlockNumber block) {
    for (Change& change : changes_) {
        if (change.block == block) return &change.bytes;
    }
    const std::string_view bytes = file_.position(block, C_file_buffer::kWritePriority);
    if (bytes.empty()) return nullptr;
    // A deque does not move its elements when one is added at the end, so pointers returned
    // earlier stay good.
    changes_.push_back({block, false, std::string(bytes)});
    return &changes_.back().bytes;
}

BlockNumber BlockChanges::allocate(BlockKind kind) {
    if (lastBlock_ < 0 || lastBlock_ == indexformat::kMaxBlockNumber) return 0;
    const auto block = static_cast<BlockNumber>(++lastBlock_);
    changes_.push_back({block, true, indexformat::emptyBlock(kind, header_.blockSize)});
    header_.lastAllocatedBlock = block;
    if (kind == BlockKind::Duplicate) header_.lastDuplicateBlock = block;
    return block;
}

bool BlockChanges::commit() {
    if (!writeNewBlocks()) return false;
    for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
        if (!change->isNew && !file_.put(change->block, change->bytes)) return false;
    }
    return true;
}

bool BlockChanges::writeNewBlocks() {
    bool hasGrown = false;
    for (Change& change : changes_) {
        if (!change.isNew) continue;
        if (!file_.put(change.block, change.bytes)) return false;
        hasGrown = true;
    }
    if (!hasGrown) return true;
    // Under delayed writing `put` leaves the blocks in memory, so they are forced out before the
    // header that counts them.
    if (!file_.force_write()) return false;
    file_.header() = header_;
    return file_.putHeader();
}
