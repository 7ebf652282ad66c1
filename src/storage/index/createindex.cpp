/*
 * Builds an index in memory from sorted records, with a new `TreeBuilder` for each block size that
 * `build` tries. The builder puts each key into the open leaf, sends further values of the key to
 * the chain builder, and passes the first key of each new leaf up to the index levels. A key is
 * finished only when the next key or the end comes, as its leaf record may still have to become a
 * link.
 */
#include "storage/index/createindex.h"

#include <vector>

#include "storage/index/chainbuilder.h"
#include "storage/index/indeximage.h"
#include "storage/index/treeblock.h"

using namespace indexformat;

namespace {

/// A block of the tree that is still being filled.
struct OpenBlock {
    OpenBlock(BlockKind kind, BlockNumber number, std::size_t blockSize)
        : number(number), writer(kind, blockSize, TreeBlockWriter::TableEnd::kRecordCount) {}

    BlockNumber number;
    TreeBlockWriter writer;
};

/// Fills the leaves from left to right, with one open index block for each level above them.
class TreeBuilder {
public:
    TreeBuilder(KeyedFileType fileType, std::size_t blockSize)
        : fileType_(fileType),
          image_(blockSize),
          leaf_(BlockKind::Leaf, image_.incrementActLastRBN(), blockSize),
          firstLeaf_(leaf_.number),
          levels_{{BlockKind::Index, image_.incrementActLastRBN(), blockSize}},
          chains_(image_, fileType) {
        // The leftmost child has an empty key: it takes whatever lies below the first key of the
        // second leaf.
        levels_.front().writer.append({TreeBlockWriter::childData(firstLeaf_), {}});
    }

    bool add(std::string_view key, const S_key_data& data) {
        if (key.size() > kMaxKeyLength || key < key_) return false;
        // `key_` starts out empty, so the count tells a first, empty key from a repeated one.
        if (valueCount_ > 0 && key == key_) {
            addValue(data);
        } else {
            // Must come first, since it rewrites the last record of the leaf, which `put_leaf_rec`
            // may put into the image and replace.
            closeKey();
            put_leaf_rec(key, data);
        }
        return !hasOverflown();
    }

    bool hasOverflown() const { return image_.hasOverflown(); }

    std::optional<std::string> finish() {
        closeKey();
        image_.put_block(leaf_.number, leaf_.writer.bytes(0, previousLeaf_));
        chains_.finish();

        auto header =
            C_head_block::initData(static_cast<std::uint16_t>(image_.blockSize()), fileType_);
        header.sequentialRoot = firstLeaf_;
        // With a single leaf there is nothing to choose between, so the index blocks are not put
        // and the header keeps the root and height it was made with.
        if (leaf_.number != firstLeaf_) {
            for (OpenBlock& level : levels_) {
                image_.put_block(level.number, level.writer.bytes(0, 0));
            }
            header.indexRoot = levels_.back().number;
            header.indexHeight = static_cast<std::uint16_t>(levels_.size());
        }
        return image_.finish(header);
    }

private:
    static constexpr std::uint32_t kMaxStoredValueCount = 255;

    void put_leaf_rec(std::string_view key, const S_key_data& data) {
        if (!leaf_.writer.hasRoom(slotSize(fileType_), key.size())) startLeaf(key);
        key_ = key;
        firstValue_ = data;
        firstValue_.flags &= ~(kDeleted | kLink);
        valueCount_ = 1;

        std::string stored;
        if (fileType_ == kWordPositionIndex) {
            chain_ = chains_.start(data);
            appendLittle32(stored, chain_->pack());
        } else {
            stored = encodeValue(firstValue_);
        }
        leaf_.writer.append({stored, key});
    }

    void addValue(const S_key_data& data) {
        // The first value waits in `firstValue_` until a second one comes. For three values the
        // chain holds all three, and `closeKey` turns the leaf record into a link with info 3;
        // from 255 values on the info stays at 255.
        if (!chain_) chain_ = chains_.start(firstValue_);
        chains_.append(data);
        if (valueCount_ < kMaxStoredValueCount) ++valueCount_;
    }

    void closeKey() {
        if (!chain_) return;
        chains_.close();
        if (fileType_ != kWordPositionIndex) {
            leaf_.writer.replaceLastData(
                encodeValue({.flags = kLink, .info = valueCount_, .value = chain_->pack()}));
        }
        chain_.reset();
    }

    void startLeaf(std::string_view firstKey) {
        const BlockNumber next = image_.incrementActLastRBN();
        image_.put_block(leaf_.number, leaf_.writer.bytes(next, previousLeaf_));
        previousLeaf_ = leaf_.number;
        leaf_ = {BlockKind::Leaf, next, image_.blockSize()};
        insert_to_idx(0, next, firstKey);
    }

    void insert_to_idx(std::size_t level, BlockNumber child, std::string_view key) {
        // A full block is put as it is and a new one opened beside it, whose first record is this
        // child. The new block is then entered one level up under the same key, which may go on up
        // to the top.
        if (!levels_[level].writer.hasRoom(sizeof child, key.size())) {
            const BlockNumber full = levels_[level].number;
            image_.put_block(full, levels_[level].writer.bytes(0, 0));
            levels_[level] = {BlockKind::Index, image_.incrementActLastRBN(), image_.blockSize()};
            // The top level was full, so a new one begins with the full block as its leftmost
            // child. `emplace_back` may move the levels, so they are reached by index and not by a
            // kept reference.
            if (level + 1 == levels_.size()) {
                levels_.emplace_back(BlockKind::Index, image_.incrementActLastRBN(),
                                     image_.blockSize());
                levels_.back().writer.append({TreeBlockWriter::childData(full), {}});
            }
            insert_to_idx(level + 1, levels_[level].number, key);
        }
        levels_[level].writer.append({TreeBlockWriter::childData(child), key});
    }

    // These take the first block numbers, in this order.
    const KeyedFileType fileType_;
    IndexImage image_;
    OpenBlock leaf_;
    const BlockNumber firstLeaf_;
    std::vector<OpenBlock> levels_;
    ChainBuilder chains_;

    BlockNumber previousLeaf_ = 0;

    // The key put last.
    std::string key_;
    S_key_data firstValue_;
    std::uint32_t valueCount_ = 0;
    std::optional<ChainPosition> chain_;
};

}  // namespace

CreateIndex::Built CreateIndex::build(IndexRecordSource& source, KeyedFileType fileType,
                                      IndexBlockSizes sizes) {
    for (std::size_t blockSize = sizes.smallest;; blockSize *= 2) {
        TreeBuilder builder(fileType, blockSize);
        bool isSound = true;
        while (const auto record = source.next()) {
            isSound = builder.add(record->key, record->data);
            if (!isSound) break;
        }
        if (isSound && !source.failed()) {
            if (auto bytes = builder.finish()) return {std::move(bytes)};
        }
        // A larger block size helps only against too many blocks, not against a refused key or a
        // failed source.
        if (!builder.hasOverflown() || source.failed()) return {};
        if (blockSize * 2 > sizes.largest || !source.rewind())
            return {.bytes = std::nullopt, .isTooLarge = true};
    }
}
