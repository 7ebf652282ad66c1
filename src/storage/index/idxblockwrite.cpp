/*
 * Adds, replaces and removes values in a plain index. An addition descends with a path, then
 * rewrites the record of an equal key, extends its chain, or inserts a new record into the tree.
 * Edits are gathered in a BlockChanges, and committing them is the last step, reached only when
 * the edits before it succeeded.
 */
#include "storage/index/blockchanges.h"
#include "storage/index/chainedit.h"
#include "storage/index/filebuffer.h"
#include "storage/index/idxblock.h"

using namespace indexformat;

bool C_idx_block::canWrite() const {
    return file_.isWritable() && file_.header().fileType == kPlainIndex;
}

bool C_idx_block::put(std::string_view key, const S_key_data& record, bool replace) {
    if (!canWrite()) return false;
    // Both arguments may be our own current ones. A value must not pass for removed or for a link.
    const std::string ownKey(key.substr(0, kMaxKeyLength));
    // Flags and info are stored in one byte each. Flags of 0x13 become 0x10, as the two lowest
    // bits mean removed and link.
    const S_key_data value{.flags = record.flags & 0xFF & ~(kDeleted | kLink),
                           .info = record.info & 0xFF,
                           .value = record.value};

    // Also clears the limit, which get_rec would otherwise apply to the stored key. If the put
    // fails, the cursor is left without a position.
    init_var();
    BlockChanges changes(file_);
    if (!store(changes, ownKey, value, replace) || !changes.commit()) return false;
    search(ownKey, SEARCH_EQUAL);
    return true;
}

bool C_idx_block::store(BlockChanges& changes, std::string_view key, const S_key_data& record,
                        bool replace) {
    std::vector<TreeStep> path;
    const ReadResult descent = descend(key, &path);
    if (descent == ReadResult::Damaged) return false;

    if (descent == ReadResult::Found) {
        const auto leaf = currentLeaf();
        if (!leaf) return false;
        if (const auto stored = leaf->record(recordIndex_); stored && stored->key == key) {
            // A removed record is reused. With a second record of the same key, a split between
            // the two would hide the live one.
            const ReadResult value = replace ? ReadResult::None : get_rec(*leaf);
            if (value == ReadResult::Damaged) return false;
            return value == ReadResult::None ? PutRecordData(changes, record)
                                             : addValue(changes, record);
        }
    }
    return insertIntoTree(changes, path, {encodeValue(record), key});
}

// Relies on get_rec having just loaded record_, which for a chain is its first valid value. If the
// leaf holds value 5, adding 5 with other info rewrites the record in place, while adding 9 starts
// a chain with 5 and then 9 and turns the record into a link.
bool C_idx_block::addValue(BlockChanges& changes, const S_key_data& record) {
    if (record == record_) return true;
    if (record.value == record_.value) {
        return isInChain_ ? updateChainValue(changes, chain_.position(), record)
                          : PutRecordData(changes, record);
    }
    if (isInChain_) return appendToChain(changes, chain_.findEnd(), record);

    // Edited first, the leaf is written last: it never points to a chain that is not there yet.
    if (!changes.edit(leaf_)) return false;
    const ChainPosition start = startChain(changes, record_);
    return appendToChain(changes, start, record) &&
           PutRecordData(changes, {.flags = kLink, .info = record_.info, .value = start.pack()});
}

bool C_idx_block::PutRecordData(BlockChanges& changes, const S_key_data& record) {
    std::string* bytes = changes.edit(leaf_);
    const auto leaf = bytes ? TreeBlock::view(*bytes, kPlainIndex) : std::nullopt;
    const auto stored = leaf ? leaf->record(recordIndex_) : std::nullopt;
    if (!stored || leaf->kind() != BlockKind::Leaf) return false;
    // The new data is as long as the old, so no other record of the leaf moves.
    bytes->replace(leaf->offsetOf(*stored), kValueSize, encodeValue(record));
    return true;
}

bool C_idx_block::remove() {
    if (!canWrite() || !isPositioned_) return false;
    BlockChanges changes(file_);
    if (isInChain_) return removeChainValue(changes, chain_.position()) && changes.commit();
    S_key_data removed = record_;
    // The record keeps its key and place, so the cursor can step on from it, get_rec passes over
    // it and a later put can reuse it. Flags of 0x14 become 0x11.
    removed.flags = (removed.flags & kLastingFlags) | kDeleted;
    return PutRecordData(changes, removed) && changes.commit();
}
