/*
 * Changes chains inside blocks held by `BlockChanges`, so nothing reaches the file here. New
 * values go behind the last used slot of a duplicate block, and a chain whose next slot is taken
 * goes on elsewhere through a link. Values keep their slots when updated or removed, so links and
 * end marks around them stay valid.
 */
#include "storage/index/chainedit.h"

#include "storage/index/blockchanges.h"

using namespace indexformat;

namespace {

/// A duplicate block that is being changed. New values go behind slot `count`: this writer leaves
/// slot 0 of its blocks empty, and one slot behind those that the index builder filled.
class DuplicateBlockEdit {
public:
    DuplicateBlockEdit(BlockChanges& changes, BlockNumber block)
        : block_(block), bytes_(changes.edit(block)) {}

    explicit operator bool() const {
        return bytes_ &&
               static_cast<BlockKind>(loadLittle16(bytes_->data())) == BlockKind::Duplicate;
    }

    std::uint32_t count() const { return loadLittle16(bytes_->data() + kSlotCountOffset); }

    // With a count of 4, two values take slots 5 and 6, so slot 7 must begin no later than the
    // block's end.
    bool enough_space(std::uint32_t slots) const {
        return slotOffset(count() + slots + 1, kValueSize) <= bytes_->size();
    }

    S_key_data read(std::uint32_t slot) const {
        return loadValue(bytes_->data() + slotOffset(slot, kValueSize));
    }

    void write(std::uint32_t slot, const S_key_data& record) {
        bytes_->replace(slotOffset(slot, kValueSize), kValueSize, encodeValue(record));
    }

    ChainPosition append(const S_key_data& record) {
        const std::uint32_t slot = count() + 1;
        storeLittle16(bytes_->data() + kSlotCountOffset, static_cast<std::uint16_t>(slot));
        write(slot, record);
        return {block_, slot};
    }

private:
    BlockNumber block_;
    std::string* bytes_;
};

S_key_data asLastOfChain(S_key_data record) {
    record.flags = (record.flags & kLastingFlags) | kLastOfChain;
    return record;
}

}  // namespace

ChainPosition startChain(BlockChanges& changes, const S_key_data& first) {
    DuplicateBlockEdit block(changes, changes.header().lastDuplicateBlock);
    // `allocate` also makes the new block the header's last duplicate block, so the next chain is
    // tried there.
    if (!block || !block.enough_space(1)) block = {changes, changes.allocate(BlockKind::Duplicate)};
    return block ? block.append(asLastOfChain(first)) : ChainPosition{};
}

bool appendToChain(BlockChanges& changes, ChainPosition end, const S_key_data& record) {
    DuplicateBlockEdit block(changes, end.block);
    if (!block || end.slot > block.count()) return false;
    S_key_data last = block.read(end.slot);
    last.flags &= ~kLastOfChain;

    // A chain that the index builder ended in slot 9 of a block with count 10 does not pass this
    // test and takes the way below.
    if (end.slot == block.count() && block.enough_space(1)) {
        block.write(end.slot, last);
        block.append(asLastOfChain(record));
        return true;
    }

    // The next slot is not free: the last value moves, and leaves a link in its place.
    DuplicateBlockEdit target = block;
    // Two slots are needed, for the moved value and the new one. When the block itself has them,
    // both objects work on the same bytes and so see the same count.
    if (!target.enough_space(2)) target = {changes, changes.allocate(BlockKind::Duplicate)};
    if (!target) return false;
    const ChainPosition moved = target.append(last);
    target.append(asLastOfChain(record));
    block.write(end.slot, {.flags = kLink, .info = last.info, .value = moved.pack()});
    return true;
}

bool updateChainValue(BlockChanges& changes, ChainPosition position, const S_key_data& record) {
    DuplicateBlockEdit block(changes, position.block);
    if (!block) return false;
    S_key_data updated = record;
    // The end mark belongs to the slot and not to the value; without it a reader would run on into
    // whatever slot follows.
    updated.flags =
        (record.flags & kLastingFlags) | (block.read(position.slot).flags & kLastOfChain);
    block.write(position.slot, updated);
    return true;
}

bool removeChainValue(BlockChanges& changes, ChainPosition position) {
    DuplicateBlockEdit block(changes, position.block);
    if (!block) return false;
    S_key_data record = block.read(position.slot);
    // The slot keeps its end mark, if it has one, so a walk still stops at a removed last value.
    record.flags |= kDeleted;
    block.write(position.slot, record);
    return true;
}
