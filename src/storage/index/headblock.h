#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/index/indexformat.h"

/// The header of a keyed index file.
class C_head_block {
public:
    static constexpr std::size_t kSize = 34;

    /// The header of an empty file.
    static C_head_block initData(std::uint16_t blockSize, std::uint16_t fileType);

    /// Empty when the bytes are too few, the type is unknown or a block cannot hold the header.
    static std::optional<C_head_block> parse(std::string_view bytes);

    /// The stored form. Fields without meaning are kept as they were read.
    std::string bytes() const;
    /// The same, padded to a whole block.
    std::string block() const;

    std::uint16_t fileType = 0;
    std::uint16_t blockSize = 0;
    BlockNumber indexRoot = 0;
    BlockNumber sequentialRoot = 0;
    BlockNumber lastDuplicateBlock = 0;
    BlockNumber lastAllocatedBlock = 0;
    std::uint16_t indexHeight = 0;

private:
    std::string stored_ = std::string(kSize, '\0');
};
