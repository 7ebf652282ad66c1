/*
 * Moves a cursor through the leaves of a tree and through the chains of duplicate values behind
 * their records. A search descends to a leaf, steps to the nearest record that has a value, and
 * then judges it by the search type; the other moves step on from where the cursor stands. Inner
 * methods report a ReadResult, which settle turns into the positioned and damaged flags. The place
 * is kept as a block number and a record index, because a view of a block may not outlast the next
 * access to the cache.
 */
#include "storage/index/idxblock.h"

#include "base/util/numbers.h"
#include "storage/index/filebuffer.h"

using namespace indexformat;

void C_idx_block::init_var() {
    isPositioned_ = false;
    isDamaged_ = false;
    isInChain_ = false;
    leaves_ = {};
    limit_ = {};
}

bool C_idx_block::search(std::string_view key, SearchTypes type, KeyLimit within) {
    // The caller may be passing our own current key, which the search overwrites.
    std::array<char, kMaxKeyLength> copy;
    // A key longer than kMaxKeyLength is cut, and the search then goes by its first 512 bytes.
    const std::string_view sought(copy.data(), key.copy(copy.data(), copy.size()));
    init_var();
    // Only the sought key can be equal to it, so no other key's values need reading.
    if (type == SEARCH_EQUAL) within = KeyLimit::wholeKey(sought);
    // A backward search first goes forward to a key at or behind the sought one. That key may lie
    // outside the limit, and the search would end there before it could turn back.
    limit_ = type == SEARCH_BACK ? KeyLimit() : within;
    const bool found = settle(seek(sought, type));
    limit_ = {};
    return found;
}

bool C_idx_block::get(bool withDuplicates, SearchTypes type, KeyLimit within) {
    if (!isPositioned_) return false;
    if (withDuplicates) {
        const ReadResult result = stepInChain();
        if (result != ReadResult::None) return settle(result);
        // Returns without settle, so the cursor stays positioned when the chain has no further
        // value.
        if (type == SEARCH_BACK) return false;
    }
    limit_ = type == SEARCH_BACK ? KeyLimit() : within;
    const bool found = settle(step(type == SEARCH_BACK ? kBackward : kForward));
    limit_ = {};
    return found;
}

bool C_idx_block::reset() {
    init_var();
    leaf_ = file_.header().sequentialRoot;
    // One before the first record, so that the forward step lands on record 0.
    recordIndex_ = -1;
    return file_.fileOpened() && leaf_ != 0 && settle(step(kForward));
}

bool C_idx_block::eof() {
    if (!isPositioned_ || (isInChain_ && !chain_.eof())) return false;
    const auto leaf = currentLeaf();
    return leaf && leaf->next() == 0 && recordIndex_ == leaf->count() - 1;
}

bool C_idx_block::settle(ReadResult result) {
    isPositioned_ = result == ReadResult::Found;
    isDamaged_ = result == ReadResult::Damaged;
    return isPositioned_;
}

std::optional<TreeBlock> C_idx_block::get_block(BlockNumber block) {
    const auto view = TreeBlock::view(file_.position(block, C_file_buffer::kLeafPriority),
                                      file_.header().fileType);
    // Only the block itself tells whether it is worth keeping longer.
    if (view && view->kind() == BlockKind::Index)
        file_.position(block, C_file_buffer::kIndexPriority);
    return view;
}

std::optional<TreeBlock> C_idx_block::currentLeaf() {
    auto block = get_block(leaf_);
    if (block && block->kind() != BlockKind::Leaf) block.reset();
    return block;
}

std::optional<ReadResult> C_idx_block::descendByHeads(std::string_view key) {
    if (!leafHeads_) {
        leafHeads_ = LeafHeads::of(file_);
        // Tried once: a tree without index blocks or with damaged ones has none.
        if (!leafHeads_) wantsLeafHeads_ = false;
        if (!leafHeads_) return std::nullopt;
    }
    const std::size_t place = leafHeads_->placeFor(key);
    // A search that stops behind the keys that begin with it may learn from the heads alone that
    // there are none. The keys of a numbered index end in numbers that its limits do not see.
    const bool isAnchored = !limit_.admitsAll() && limit_.text() == key;
    if (isAnchored && file_.header().fileType != kNumberedIndex &&
        leafHeads_->excludes(place, key)) {
        return ReadResult::Beyond;
    }
    const BlockNumber number = leafHeads_->leaf(place);
    const auto leaf = get_block(number);
    if (!leaf || leaf->kind() != BlockKind::Leaf) return std::nullopt;
    if (!leafHeads_->knows(place)) leafHeads_->note(place, *leaf);
    const auto index = leaf->lowerBound(key);
    if (!index) return std::nullopt;
    leaf_ = number;
    recordIndex_ = *index;
    return ReadResult::Found;
}

// An insertion passes a path and needs the index blocks above the leaf, which the heads do not
// supply, so it descends from the root. Without an index root the sequential root is where the
// descent starts, and with neither the tree is empty, which is None and not damage. Leaving the
// loop by any other way than a leaf means Damaged.
ReadResult C_idx_block::descend(std::string_view key, std::vector<TreeStep>* path) {
    if (!path && wantsLeafHeads_) {
        if (const auto result = descendByHeads(key)) return *result;
    }
    const C_head_block& header = file_.header();
    BlockNumber number = header.indexRoot != 0 ? header.indexRoot : header.sequentialRoot;
    if (number == 0) return ReadResult::None;

    for (CycleGuard guard; guard.visit(number);) {
        const auto block = get_block(number);
        if (!block) break;
        const bool isLeaf = block->kind() == BlockKind::Leaf;
        const auto index = isLeaf ? block->lowerBound(key) : block->childFor(key);
        if (!index) break;
        if (path) path->push_back({number, *index});
        if (isLeaf) {
            leaf_ = number;
            recordIndex_ = *index;
            return ReadResult::Found;
        }
        const auto record = block->record(*index);
        if (!record) break;
        number = record->child();
    }
    return ReadResult::Damaged;
}

ReadResult C_idx_block::seek(std::string_view key, SearchTypes type) {
    if (const auto result = descend(key, nullptr); result != ReadResult::Found) return result;
    const BlockNumber reachedLeaf = leaf_;
    if (const auto result = position_in_leaf(key); result != ReadResult::Found) return result;

    const bool isEqual = this->key() == key;
    switch (type) {
        case SEARCH_EQUAL: return isEqual ? ReadResult::Found : ReadResult::None;
        case SEARCH_GE: return ReadResult::Found;
        case SEARCH_BACK: return step(kBackward);
        case SEARCH_NEXT:
            if (isEqual) return step(kForward);
            // Without an equal key, the record reached is already the next one. It is refused only
            // as the first record of the leaf that the descent chose: in a leaf with b and d,
            // seeking c finds d, but seeking a gives None.
            return leaf_ == reachedLeaf && recordIndex_ == 0 ? ReadResult::None : ReadResult::Found;
    }
    return ReadResult::None;
}

ReadResult C_idx_block::position_in_leaf(std::string_view key) {
    // The descent has compared stored keys. Without its number, a key may still be too low.
    --recordIndex_;
    ReadResult result = step(kForward);
    // In byte order the stored key "a,5" comes after a sought "a!", yet its key without the
    // number, "a", comes before it, so the loop passes on.
    while (result == ReadResult::Found && keyNumber_ && this->key() < key) {
        result = step(kForward);
    }
    return result;
}

ReadResult C_idx_block::step(Direction direction) {
    // After a turn the cursor rightly meets leaves it has passed before, which the guard would
    // take for a cycle.
    if (direction != direction_) leaves_ = {};
    direction_ = direction;

    auto leaf = currentLeaf();
    while (leaf) {
        recordIndex_ += direction;
        if (recordIndex_ >= 0 && recordIndex_ < leaf->count()) {
            const ReadResult result = get_rec(*leaf);
            // Only None, a removed record or a chain without a valid value, lets the loop go on.
            // Beyond ends the step too, so keys outside the limit are not walked through.
            if (result != ReadResult::None) return result;
            // In a cache of one block, the chain has taken the leaf's place.
            if (isInChain_) leaf = currentLeaf();
            continue;
        }
        leaf_ = direction == kForward ? leaf->next() : leaf->previous();
        if (leaf_ == 0) return ReadResult::None;
        if (!leaves_.visit(leaf_)) break;
        leaf = currentLeaf();
        // Just outside the new leaf, so that the next round's increment lands on its first or last
        // record. A leaf without records is passed over in the same way.
        if (leaf) recordIndex_ = direction == kForward ? -1 : leaf->count();
    }
    return ReadResult::Damaged;
}

ReadResult C_idx_block::stepInChain() {
    if (!isInChain_) return ReadResult::None;
    const ReadResult result = chain_.getNextValidRec(record_);
    if (result == ReadResult::Found) applyKeyNumber();
    return result;
}

// Loads the record at recordIndex_ into key_ and record_, following a link to the first valid
// value of its chain. In a numbered index "ab,12" gives the key "ab" and the number 12.
ReadResult C_idx_block::get_rec(const TreeBlock& leaf) {
    const auto stored = leaf.record(recordIndex_);
    if (!stored) return ReadResult::Damaged;
    const int fileType = file_.header().fileType;

    std::string_view key = stored->key;
    keyNumber_.reset();
    if (const std::size_t comma = fileType == kNumberedIndex ? key.find(',') : key.npos;
        comma != key.npos) {
        keyNumber_ = leadingInt(key.substr(comma + 1));
        key = key.substr(0, comma);
    }
    keyLength_ = key.copy(key_.data(), kMaxKeyLength);
    key_[keyLength_] = '\0';
    // Tested before the value is decoded, so that no chain block is read for a key outside the
    // limit. By now key_ holds the new key while record_ is still the old one.
    if (!limit_.admits(this->key())) return ReadResult::Beyond;

    record_ = fileType == kWordPositionIndex
                  ? S_key_data{.flags = kLink, .value = loadLittle32(stored->data.data())}
                  : loadValue(stored->data.data());
    isInChain_ = record_.flags & kLink;
    ReadResult result = record_.flags & kDeleted ? ReadResult::None : ReadResult::Found;
    if (isInChain_ && result == ReadResult::Found) {
        // After a chain without a valid value, step goes on with its view of this leaf, so the
        // leaf should stay cached while chain blocks are read.
        file_.lock(leaf_);
        result = chain_.getFirstValidRec(ChainPosition::unpack(record_.value), record_);
        file_.unlock(leaf_);
    }
    applyKeyNumber();
    return result;
}

// With the number 12 and a stored value of 900, the record ends up with value 12 and extra 900. It
// must run once after each load of record_: a second run would put the number into extra as well.
void C_idx_block::applyKeyNumber() {
    if (!keyNumber_) return;
    record_.extra = record_.value;
    record_.value = *keyNumber_;
}
