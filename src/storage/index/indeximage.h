#pragma once

#include <optional>
#include <string>

#include "storage/index/headblock.h"

/// A keyed index file that is being built in memory. Its blocks may come in any order.
class IndexImage {
public:
    explicit IndexImage(std::size_t blockSize) : blockSize_(blockSize) {}

    std::size_t blockSize() const { return blockSize_; }

    /// Hands out the block numbers in sequence; 0 once they are used up.
    BlockNumber incrementActLastRBN() {
        if (lastBlock_ < indexformat::kMaxBlockNumber) return ++lastBlock_;
        hasOverflown_ = true;
        return 0;
    }

    bool hasOverflown() const { return hasOverflown_; }

    void put_block(BlockNumber block, const std::string& bytes) {
        const std::size_t offset = block * blockSize_;
        if (bytes_.size() < offset + blockSize_) bytes_.resize(offset + blockSize_);
        bytes.copy(&bytes_[offset], blockSize_);
    }

    /// Empty when the block numbers did not suffice.
    std::optional<std::string> finish(const C_head_block& header) {
        if (hasOverflown_) return std::nullopt;
        put_block(0, header.block());
        return std::move(bytes_);
    }

private:
    std::size_t blockSize_;
    std::string bytes_;
    BlockNumber lastBlock_ = 0;
    bool hasOverflown_ = false;
};
