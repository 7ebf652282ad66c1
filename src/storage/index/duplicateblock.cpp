/*
 * Walks a chain slot by slot, upwards within a block and through links to other blocks.
 * `getFirstValidRec` sets the start and clears the state, and each further call reads on from
 * `next_`. The file's type picks the slot layout, and an unfit block or a circle of links is
 * reported as damage.
 */
#include "storage/index/duplicateblock.h"

#include "storage/index/filebuffer.h"

using namespace indexformat;

ReadResult C_duplicate_block::getFirstValidRec(ChainPosition start, S_key_data& record) {
    next_ = start;
    links_ = {};
    isAtEnd_ = false;
    startsEntry_ = true;
    return getNextValidRec(record);
}

ReadResult C_duplicate_block::getNextValidRec(S_key_data& record) {
    return file_->header().fileType == kWordPositionIndex ? readWord(record) : readValue(record);
}

ChainPosition C_duplicate_block::findEnd() const {
    // Walks a copy, so the cursor stays where it is. `takeSlot` leaves `next_` one past the slot
    // it read, hence the 1 taken off at the end.
    C_duplicate_block walker = *this;
    S_key_data ignored;
    while (!walker.isAtEnd_) {
        if (walker.readValue(ignored) == ReadResult::Damaged) return {};
    }
    return {walker.next_.block, walker.next_.slot - 1};
}

const char* C_duplicate_block::takeSlot(std::size_t slotSize) {
    const std::string_view block = file_->position(next_.block, C_file_buffer::kDuplicatePriority);
    const std::size_t offset = slotOffset(next_.slot, slotSize);
    // The length is tested before the type is loaded, so an empty block ends here.
    if (offset + slotSize > block.size()) return nullptr;
    if (static_cast<BlockKind>(loadLittle16(block.data())) != BlockKind::Duplicate) return nullptr;
    ++next_.slot;
    return block.data() + offset;
}

bool C_duplicate_block::follow(ChainPosition link) {
    next_ = link;
    // Within a block the slots only go up and end at its edge, so only links can close a circle.
    return links_.visit(link.pack());
}

ReadResult C_duplicate_block::readValue(S_key_data& record) {
    while (!isAtEnd_) {
        const ChainPosition here = next_;
        const char* slot = takeSlot(kValueSize);
        if (!slot) return ReadResult::Damaged;
        const S_key_data stored = loadValue(slot);
        // Taken before a removed value is skipped, as that value may be the last of the chain.
        isAtEnd_ = stored.flags & kLastOfChain;
        if (stored.flags & kDeleted) continue;
        if (!isAtEnd_ && (stored.flags & kLink)) {
            if (!follow(ChainPosition::unpack(stored.value))) return ReadResult::Damaged;
            continue;
        }
        record = stored;
        found_ = here;
        return ReadResult::Found;
    }
    return ReadResult::None;
}

ReadResult C_duplicate_block::readWord(S_key_data& record) {
    while (!isAtEnd_) {
        const char* slot = takeSlot(kWordSlotSize);
        if (!slot) return ReadResult::Damaged;
        if (startsEntry_) {
            entry_ = loadLittle32(slot);
            startsEntry_ = false;
            continue;
        }

        const std::uint32_t markAndInfo = static_cast<unsigned char>(slot[0]);
        const std::uint32_t wordFlags = static_cast<unsigned char>(slot[1]);
        const std::uint16_t number = loadLittle16(slot + 2);
        const auto mark = static_cast<WordMark>(markAndInfo & ~kWordInfoMask);
        if (mark == WordMark::Link) {
            if (!follow({number, 0})) return ReadResult::Damaged;
            continue;
        }
        // Entry 7 with words 3 and 9 and entry 8 with word 2 lie as 7, 3, 9, 8, 2, the 9 marked as
        // last of its entry and the 2 as last of the chain. Three records come out, with the
        // values 7, 7 and 8.
        startsEntry_ = mark == WordMark::LastOfEntry;
        isAtEnd_ = mark == WordMark::LastOfChain;
        record = {.flags = (wordFlags & ~kWordDigitMask) | (isAtEnd_ ? kLastOfChain : 0),
                  .info = markAndInfo & kWordInfoMask,
                  .value = entry_,
                  .extra = number,
                  .extra2 = wordFlags & kWordDigitMask};
        return ReadResult::Found;
    }
    return ReadResult::None;
}
