/*
 * Translates between the 34 stored bytes of a header and its fields. One table of offsets and
 * members drives both directions, so reading and writing cannot disagree about where a field lies.
 * The raw bytes stay with the object and the fields are written over a copy of them, which is how
 * bytes outside the table survive.
 */
#include "storage/index/headblock.h"

namespace {

struct Field {
    std::size_t offset;
    std::uint16_t C_head_block::*member;
};

// Each field takes two bytes, low byte first. The last one, at 32, ends exactly at kSize; neither
// loop checks bounds, so an offset above 32 would run past the stored bytes.
constexpr Field kFields[] = {
    {0, &C_head_block::fileType},
    {2, &C_head_block::blockSize},
    {4, &C_head_block::indexRoot},
    {6, &C_head_block::sequentialRoot},
    {12, &C_head_block::lastDuplicateBlock},
    {18, &C_head_block::lastAllocatedBlock},
    {32, &C_head_block::indexHeight},
};

/// Every file has these, and nothing reads them.
constexpr struct {
    std::size_t offset;
    std::uint16_t value;
} kConstants[] = {{16, 1}, {30, 100}};

}  // namespace

C_head_block C_head_block::initData(std::uint16_t blockSize, std::uint16_t fileType) {
    C_head_block head;
    head.fileType = fileType;
    head.blockSize = blockSize;
    head.lastAllocatedBlock = 1;
    for (const auto& constant : kConstants) {
        storeLittle16(&head.stored_[constant.offset], constant.value);
    }
    return head;
}

std::optional<C_head_block> C_head_block::parse(std::string_view bytes) {
    if (bytes.size() < kSize) return std::nullopt;
    C_head_block head;
    head.stored_ = bytes.substr(0, kSize);
    for (const Field& field : kFields) {
        head.*field.member = loadLittle16(&bytes[field.offset]);
    }
    const bool isKnownType = head.fileType >= kPlainIndex && head.fileType <= kWordPositionIndex;
    // With a smaller block size, block() would cut the header off instead of padding it.
    if (!isKnownType || head.blockSize < kSize) return std::nullopt;
    return head;
}

std::string C_head_block::bytes() const {
    std::string bytes = stored_;
    for (const Field& field : kFields) {
        storeLittle16(&bytes[field.offset], this->*field.member);
    }
    return bytes;
}

std::string C_head_block::block() const {
    std::string block = bytes();
    block.resize(blockSize);
    return block;
}
