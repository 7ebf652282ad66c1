#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/files/filedescriptor.h"
#include "storage/hierarchy/hierarchyblock.h"
#include "storage/hierarchy/hierarchyheader.h"

/// A hierarchy file, with the blocks that were used last: as many as hold a bounded number of the
/// file's bytes, so that a small file stays loaded whole, and never fewer than a few dozen. All the
/// files together hold a bounded number of bytes beyond those few dozen blocks each, so that a
/// library of many large books does not keep a megabyte of each.
class HierarchyBuffer {
public:
    explicit HierarchyBuffer(std::string fileName) : fileName_(std::move(fileName)) {
        hints_.fill(-1);
    }
    HierarchyBuffer(const HierarchyBuffer&) = delete;
    HierarchyBuffer& operator=(const HierarchyBuffer&) = delete;
    ~HierarchyBuffer();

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
    static constexpr std::size_t kLeastBlocks = 40;
    static constexpr std::size_t kMostBytes = 1024 * 1024;
    static constexpr std::size_t kMostBytesOfAll = 8 * kMostBytes;
    static constexpr std::size_t kNoSlot = -1;
    static constexpr int kHintBits = 8;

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

    /// Takes the slot out of the order of use, and puts it in front as the one used last.
    void unlink(std::size_t slot);
    void putInFront(std::size_t slot);
    /// An empty slot, out of the order of use, for a block that is not loaded.
    std::size_t slotToLoad();
    /// Loads the block at `offset` into the slot; a slot whose block cannot be loaded is put aside.
    bool loadInto(std::size_t slot, std::uint32_t offset);

    /// The loaded blocks by offset; each keeps its slot while it is loaded, and a slot keeps its
    /// place while it is loaded anew. No block starts at offset 0.
    std::unordered_map<std::uint32_t, std::size_t> slotOf_;
    /// By a hash of the offset: the slot that last held such a block, which is looked at before
    /// the map. It may be out of date.
    std::array<std::uint32_t, std::size_t{1} << kHintBits> hints_;
    std::deque<HierarchyBlock> blocks_;
    std::vector<std::uint32_t> offsets_;
    std::vector<std::size_t> sizes_;
    /// The slots in the order of their use, the one used last in front: by slot, its neighbours.
    std::vector<std::size_t> newer_;
    std::vector<std::size_t> older_;
    std::size_t lastUsed_ = kNoSlot;
    std::size_t leastUsed_ = kNoSlot;
    /// Slots whose block could not be loaded.
    std::vector<std::size_t> free_;
    std::size_t loadedBytes_ = 0;
    /// Of every file's loaded blocks.
    static std::size_t allLoadedBytes_;
    std::size_t recent_ = kNoSlot;
};
