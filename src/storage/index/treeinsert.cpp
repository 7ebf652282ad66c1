#include "storage/index/treeinsert.h"

#include <algorithm>
#include <vector>

#include "storage/index/blockchanges.h"

namespace {

constexpr auto kTableEnd = TreeBlockWriter::TableEnd::kLargest;

/// A block that a split has made, with the lowest key it covers.
struct Sibling {
    std::string childData;
    std::string separator;
};

/// The records that one block is to hold after an insertion, and how they are spread over blocks.
class BlockRewrite {
public:
    BlockRewrite(BlockChanges& changes, BlockNumber block) : changes_(changes), block_(block) {}

    /// The new blocks to the right of this one. No value on failure.
    std::optional<std::vector<Sibling>> insert(int place, std::span<const TreeRecord> added) {
        if (!load() || place > view_->count()) return std::nullopt;
        const std::size_t half = records_.size() / 2;
        const bool joinsLeftHalf = static_cast<std::size_t>(place) <= half;
        records_.insert(records_.begin() + place, added.begin(), added.end());
        if (!split(records_, joinsLeftHalf ? half + added.size() : half)) return std::nullopt;
        return store();
    }

private:
    struct Piece {
        TreeBlockWriter writer;
        std::string_view firstKey;
    };

    bool load() {
        const std::string* bytes = changes_.edit(block_);
        if (!bytes) return false;
        before_ = *bytes;
        view_ = TreeBlock::view(before_, changes_.header().fileType);
        if (!view_) return false;
        for (int index = 0; index < view_->count(); ++index) {
            const auto record = view_->record(index);
            if (!record) return false;
            records_.push_back(*record);
        }
        return true;
    }

    /// A block counts as full with its last free byte.
    bool addPiece(std::span<const TreeRecord> records) {
        TreeBlockWriter writer(view_->kind(), before_.size(), kTableEnd);
        for (const TreeRecord& record : records) {
            if (!writer.hasRoom(record.data.size() + 1, record.key.size())) return false;
            writer.append(record);
        }
        pieces_.push_back({std::move(writer), records.front().key});
        return true;
    }

    /// With very uneven keys a half can still be too large, and is halved again.
    bool split(std::span<const TreeRecord> records, std::size_t cut) {
        if (addPiece(records)) return true;
        if (records.size() == 1) return false;
        cut = std::clamp<std::size_t>(cut, 1, records.size() - 1);
        return split(records.first(cut), cut / 2) &&
               split(records.subspan(cut), (records.size() - cut) / 2);
    }

    std::optional<std::vector<Sibling>> store() {
        std::vector<Sibling> siblings;
        BlockNumber previous = view_->previous();
        BlockNumber current = block_;
        for (std::size_t index = 0; index + 1 < pieces_.size(); ++index) {
            const BlockNumber next = changes_.allocate(view_->kind());
            if (next == 0) return std::nullopt;
            *changes_.edit(current) = pieces_[index].writer.bytes(next, previous);
            siblings.push_back(
                {TreeBlockWriter::childData(next), std::string(pieces_[index + 1].firstKey)});
            previous = current;
            current = next;
        }
        *changes_.edit(current) = pieces_.back().writer.bytes(view_->next(), previous);
        if (current != block_ && !linkFollowingBlockTo(current)) return std::nullopt;
        return siblings;
    }

    bool linkFollowingBlockTo(BlockNumber previous) {
        if (view_->next() == 0) return true;
        std::string* bytes = changes_.edit(view_->next());
        if (!bytes) return false;
        const auto following = TreeBlock::view(*bytes, changes_.header().fileType);
        if (!following || following->kind() != view_->kind()) return false;
        TreeBlock::setPrevious(*bytes, previous);
        return true;
    }

    BlockChanges& changes_;
    BlockNumber block_;
    std::string before_;
    std::optional<TreeBlock> view_;
    std::vector<TreeRecord> records_;
    std::vector<Piece> pieces_;
};

/// Puts a new root with the single child `oldRoot` on top of the tree. 0 on failure.
BlockNumber growRoot(BlockChanges& changes, BlockNumber oldRoot) {
    const BlockNumber root = changes.allocate(BlockKind::Index);
    if (root == 0) return 0;
    TreeBlockWriter writer(BlockKind::Index, changes.header().blockSize, kTableEnd);
    writer.append({TreeBlockWriter::childData(oldRoot), {}});
    *changes.edit(root) = writer.bytes(0, 0);
    changes.header().indexRoot = root;
    ++changes.header().indexHeight;
    return root;
}

}  // namespace

bool insertIntoTree(BlockChanges& changes, std::span<const TreeStep> path,
                    const TreeRecord& record) {
    TreeStep step = path.empty() ? TreeStep{changes.allocate(BlockKind::Leaf), 0} : path.back();
    if (path.empty()) changes.header().sequentialRoot = step.block;
    std::size_t ancestors = path.empty() ? 0 : path.size() - 1;

    auto siblings = BlockRewrite(changes, step.block).insert(step.record, {&record, 1});
    while (siblings && !siblings->empty()) {
        step = ancestors > 0 ? path[--ancestors] : TreeStep{growRoot(changes, step.block), 0};
        std::vector<TreeRecord> added;
        for (const Sibling& sibling : *siblings) {
            added.push_back({sibling.childData, sibling.separator});
        }
        siblings = BlockRewrite(changes, step.block).insert(step.record + 1, added);
    }
    return siblings.has_value();
}
