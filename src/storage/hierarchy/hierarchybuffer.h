#pragma once

#include <array>
#include <string>

#include "base/files/filedescriptor.h"
#include "storage/hierarchy/hierarchyblock.h"
#include "storage/hierarchy/hierarchyheader.h"

/// A hierarchy file, with the blocks that were used last.
class HierarchyBuffer {
public:
    explicit HierarchyBuffer(std::string fileName) : fileName_(std::move(fileName)) {}

    /// Call it first: it tells how the blocks are to be read.
    std::optional<HierarchyHeader> readHeader();
    std::uint64_t fileSize() const { return fileSize_; }
    const std::string& fileName() const { return fileName_; }

    /// Tells that the file fails a check of its own format.
    void reportDamage() const;
    bool isDamaged() const { return isDamaged_; }

    // Counted.
    bool open();
    /// True when the file is closed afterwards.
    bool close();

    /// Valid until the next call. Null when the block cannot be read.
    const HierarchyBlock* getBlockBuffer(std::uint32_t offset);

private:
    static constexpr std::size_t kBlockCount = 40;

    bool load(std::uint32_t offset, HierarchyBlock& block);
    bool loadWithLength(std::uint32_t offset, HierarchyBlock& block);
    bool loadWithoutLength(std::uint32_t offset, HierarchyBlock& block);
    /// Reads into `bytes_`, as far as the file goes.
    bool read(std::uint32_t offset, std::size_t count);

    std::string fileName_;
    mutable bool isDamaged_ = false;
    FileDescriptor file_;
    int openCount_ = 0;
    std::uint64_t fileSize_ = 0;
    int version_ = 0;
    std::size_t maxTitleLength_ = 0;
    std::string bytes_;

    // Apart, so that a lookup runs over the offsets alone. No block starts at offset 0.
    std::array<std::uint32_t, kBlockCount> offsets_{};
    std::array<std::uint64_t, kBlockCount> lastUses_{};
    std::array<HierarchyBlock, kBlockCount> blocks_;
    std::size_t recent_ = 0;
    std::uint64_t useCount_ = 0;
};
