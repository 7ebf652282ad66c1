#pragma once

#include <string_view>

#include "storage/index/cycleguard.h"
#include "storage/index/indexformat.h"

class C_file_buffer;

/// A cursor in the chain of one key's values or word positions. It passes over removed values.
class C_duplicate_block {
public:
    explicit C_duplicate_block(C_file_buffer& file) : file_(&file) {}

    // `record` is changed only when one is found.
    ReadResult getFirstValidRec(ChainPosition start, S_key_data& record);
    ReadResult getNextValidRec(S_key_data& record);

    /// Whether the slot read last ends the chain.
    bool eof() const { return isAtEnd_; }

    /// The slot of the record found last.
    ChainPosition position() const { return found_; }

    /// The last slot of the chain, even when its value is removed. Block 0 for a corrupt chain.
    ChainPosition findEnd() const;

private:
    ReadResult readValue(S_key_data& record);
    ReadResult readWord(S_key_data& record);
    /// The bytes of the next slot; null when there is no such slot.
    const char* takeSlot(std::size_t slotSize);
    bool follow(ChainPosition link);

    C_file_buffer* file_;
    /// The slot to read next.
    ChainPosition next_;
    ChainPosition found_;
    CycleGuard links_;
    bool isAtEnd_ = true;

    // In a word-position chain.
    bool startsEntry_ = false;
    std::uint32_t entry_ = 0;
};
