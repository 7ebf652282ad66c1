#pragma once

#include <deque>
#include <string>

#include "storage/index/headblock.h"

class C_file_buffer;

/// The blocks that one `put` or `remove` changes. The file is not touched before `commit`, so a
/// change that meets a corrupt block or runs out of block numbers leaves no trace.
class BlockChanges {
public:
    explicit BlockChanges(C_file_buffer& file);

    C_head_block& header() { return header_; }

    /// The bytes of a block, to be changed; they stay where they are. Null when unreadable.
    std::string* edit(BlockNumber block);

    /// A new, empty block, ready for `edit`. 0 when the file can have no more.
    BlockNumber allocate(BlockKind kind);

    /// Writes the new blocks first, which nothing points to yet: a full disk loses no record. Then
    /// the header, then the other blocks in the reverse order of their first `edit`, so that a
    /// parent knows a new block before the block that was split gives up its records.
    bool commit();

private:
    struct Change {
        BlockNumber block;
        bool isNew;
        std::string bytes;
    };

    bool writeNewBlocks();

    C_file_buffer& file_;
    C_head_block header_;
    int lastBlock_;
    std::deque<Change> changes_;
};
