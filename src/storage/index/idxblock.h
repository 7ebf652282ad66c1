#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "storage/index/duplicateblock.h"
#include "storage/index/leafheads.h"
#include "storage/index/treeinsert.h"

class BlockChanges;
class C_file_buffer;

/// The cursor in the B+ tree of a keyed index file; `keyed_file` describes its operations. It holds
/// block numbers only, and asks the cache anew for every step.
class C_idx_block {
public:
    explicit C_idx_block(C_file_buffer& file) : file_(file), chain_(file) {}

    /// Forgets the position; for a newly opened file.
    void init_var();

    /// The limit holds for forward searches and steps, and must not be the cursor's own key.
    bool search(std::string_view key, SearchTypes type, KeyLimit within = {});
    bool get(bool withDuplicates, SearchTypes type, KeyLimit within = {});
    bool reset();
    bool eof();

    // For plain indexes only.
    bool put(std::string_view key, const S_key_data& record, bool replace);
    bool remove();

    /// From the next search on, a search reads the leaf that the leaves' heads name in place of the
    /// index blocks above it. For a file that is only read.
    void keepLeafHeads(bool keeps) {
        wantsLeafHeads_ = keeps;
        leafHeads_.reset();
    }
    bool keepsLeafHeads() const { return wantsLeafHeads_; }

    bool isPositioned() const { return isPositioned_; }
    bool isDamaged() const { return isDamaged_; }

    /// Always at the same address, and followed by a NUL.
    std::string_view key() const { return {key_.data(), keyLength_}; }
    S_key_data& record() { return record_; }

private:
    enum Direction : int { kBackward = -1, kForward = 1 };

    // Reading, in idxblock.cpp.
    std::optional<TreeBlock> get_block(BlockNumber block);
    std::optional<TreeBlock> currentLeaf();
    ReadResult descend(std::string_view key, std::vector<TreeStep>* path);
    /// Empty where the leaf that the heads name is no sound leaf: the descent then judges.
    std::optional<ReadResult> descendByHeads(std::string_view key);
    ReadResult seek(std::string_view key, SearchTypes type);
    ReadResult position_in_leaf(std::string_view key);
    /// To the nearest record that has a value.
    ReadResult step(Direction direction);
    ReadResult stepInChain();
    ReadResult get_rec(const TreeBlock& leaf);
    /// Moves the number of a numbered key into the record.
    void applyKeyNumber();
    bool settle(ReadResult result);

    // Writing, in idxblockwrite.cpp.
    bool canWrite() const;
    bool store(BlockChanges& changes, std::string_view key, const S_key_data& record, bool replace);
    bool addValue(BlockChanges& changes, const S_key_data& record);
    bool PutRecordData(BlockChanges& changes, const S_key_data& record);

    C_file_buffer& file_;
    C_duplicate_block chain_;
    BlockNumber leaf_ = 0;
    int recordIndex_ = 0;
    bool isPositioned_ = false;
    bool isDamaged_ = false;
    bool isInChain_ = false;

    /// Guards the leaves passed since the cursor last jumped or turned.
    CycleGuard leaves_;
    Direction direction_ = kForward;

    /// Of the search or step under way.
    KeyLimit limit_;

    bool wantsLeafHeads_ = false;
    std::optional<LeafHeads> leafHeads_;

    S_key_data record_;
    std::optional<std::uint32_t> keyNumber_;
    std::size_t keyLength_ = 0;
    std::array<char, indexformat::kMaxKeyLength + 1> key_{};
};
