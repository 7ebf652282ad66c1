#pragma once

#include <optional>
#include <string>

#include "storage/index/headblock.h"

/// A keyed index file that is being built in memory. Its blocks may come in any order.
class IndexImage {
public:
    static constexpr std::size_t kBlockSize = indexformat::kDefaultBlockSize;

    /// Hands out the block numbers in sequence; 0 once they are used up.
    BlockNumber incrementActLastRBN() {
        if (lastBlock_ < indexformat::kMaxBlockNumber) return ++lastBlock_;
        hasOverflown_ = true;
        return 0;
    }

    bool hasOverflown() const { return hasOverflown_; }

    void put_block(BlockNumber block, const std::string& bytes) {
        const std::size_t offset = block * kBlockSize;
        if (bytes_.size() < offset + kBlockSize) bytes_.resize(offset + kBlockSize);
        bytes.copy(&bytes_[offset], kBlockSize);
    }

    /// Empty when the block numbers did not suffice.
    std::optional<std::string> finish(const C_head_block& header) {
        if (hasOverflown_) return std::nullopt;
        put_block(0, header.block());
        return std::move(bytes_);
    }

private:
    std::string bytes_;
    BlockNumber lastBlock_ = 0;
    bool hasOverflown_ = false;
};
