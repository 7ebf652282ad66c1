#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/index/indexformat.h"

/// A record of an index or leaf block.
struct TreeRecord {
    /// Of an index record.
    BlockNumber child() const { return loadLittle16(data.data()); }

    std::string_view data;
    std::string_view key;
};

/// A view of an index or leaf block. Records are counted from 0.
class TreeBlock {
public:
    /// Empty when the bytes cannot be such a block.
    static std::optional<TreeBlock> view(std::string_view bytes, int fileType);

    static void setPrevious(std::string& bytes, BlockNumber previous);

    BlockKind kind() const { return kind_; }
    BlockNumber next() const;
    BlockNumber previous() const;
    int count() const { return count_; }

    /// Empty when the record does not lie within the block.
    std::optional<TreeRecord> record(int index) const;

    /// The first record whose key is not below `key`, or `count()`. Empty for a corrupt block.
    std::optional<int> lowerBound(std::string_view key) const;

    /// The record of an index block whose child covers `key`. Empty for a corrupt block.
    std::optional<int> childFor(std::string_view key) const;

    /// Where a record's data starts in the block.
    std::size_t offsetOf(const TreeRecord& record) const {
        return record.data.data() - bytes_.data();
    }

private:
    TreeBlock() = default;

    /// The total length of the first `records` keys.
    std::size_t keyEnd(int records) const;

    std::string_view bytes_;
    BlockKind kind_ = BlockKind::Leaf;
    int count_ = 0;
    std::size_t dataSize_ = 0;
};

/// Fills an index or leaf block from left to right.
class TreeBlockWriter {
public:
    /// What follows the last entry of the segment table that counts. Any number not below the
    /// record count will do for readers; a whole new index states the count, a change to a file in
    /// place the largest number.
    enum class TableEnd { kRecordCount, kLargest };

    TreeBlockWriter(BlockKind kind, std::size_t blockSize, TableEnd tableEnd);

    /// The data of an index record.
    static std::string childData(BlockNumber child);

    int count() const { return count_; }
    std::size_t freeBytes() const;
    bool hasRoom(std::size_t dataSize, std::size_t keyLength) const;

    /// The caller has checked that there is room. The first key of an index block is left out.
    void append(const TreeRecord& record);
    void replaceLastData(std::string_view data);

    /// The finished block.
    const std::string& bytes(BlockNumber next, BlockNumber previous);

private:
    std::string bytes_;
    BlockKind kind_;
    TableEnd tableEnd_;
    int count_ = 0;
    std::size_t keyEnd_ = 0;
    std::size_t lastRecord_ = 0;
    std::size_t recordsEnd_;
};
