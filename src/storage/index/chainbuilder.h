#pragma once

#include <string>
#include <string_view>

#include "storage/index/indexformat.h"

class IndexImage;

/// Packs the chains of a new index into duplicate blocks, one behind the other from slot 0.
class ChainBuilder {
public:
    ChainBuilder(IndexImage& image, KeyedFileType fileType);

    ChainPosition start(const S_key_data& first);
    void append(const S_key_data& record);
    /// Ends the chain.
    void close();

    /// Writes the last block.
    void finish();

private:
    bool hasRoom(std::size_t slots) const;
    char* lastSlot();
    void putSlot(std::string_view bytes);
    void putEntry(std::uint32_t entry);
    void putWord(const S_key_data& record);
    void markLastWord(indexformat::WordMark mark);
    void startBlock(BlockNumber block);
    /// Moves the last slot to a new block, and leaves a link in its place.
    void continueInNewBlock();

    IndexImage& image_;
    const bool holdsWords_;
    const std::size_t slotSize_;
    BlockNumber block_;
    std::string bytes_;
    std::uint16_t count_ = 0;
    std::uint32_t entry_ = 0;
};
