#include "facade/headwords/userheadwords.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "bookdb/registry/bookfiles.h"
#include "protocol/query/storedhits.h"
#include "protocol/userdata/objectkeys.h"
#include "storage/index/filestamp.h"
#include "storage/index/keyedfile.h"

namespace {

constexpr std::uint32_t kKindMask = 0xF0;

/// Keys that begin with a lower byte are the database's own.
constexpr unsigned char kFirstHeadwordByte = '0';

bool isPositioned(const keyed_file& index) {
    return index.actState == keyed_file::kPositioned;
}

/// The key index files of the user's books, each kept open between keystrokes until it may have
/// changed: by a write of this program, which does not go through this handle, or of another, or
/// by a file that took its place. A file that is gone is closed.
class OpenIndexes {
public:
    static OpenIndexes& instance() {
        static OpenIndexes indexes;
        return indexes;
    }

    /// Null when the file cannot be opened.
    keyed_file* find(const std::string& path) {
        // Taken before opening, so that a change made in between is seen the next time.
        const std::optional<IndexFileStamp> stamp = IndexFileStamp::of(path);
        auto [place, isNew] = files_.try_emplace(path);
        OpenIndex& index = place->second;
        if (stamp && !isNew && index.stamp == *stamp) return &index.file;

        if (!stamp || index.file.openForRead(path) != 0) {
            files_.erase(place);
            return nullptr;
        }
        index.stamp = *stamp;
        return &index.file;
    }

private:
    struct OpenIndex {
        keyed_file file;
        IndexFileStamp stamp;
    };

    std::map<std::string, OpenIndex> files_;
};

/// The index's cursor is taken up by each key's records and their objects, so every step is a new
/// search from the key before.
class UserHeadwords : public HeadwordSource {
public:
    UserHeadwords(std::string indexPath, int bookId, std::string key)
        : indexPath_(std::move(indexPath)),
          bookId_(bookId),
          startKey_(std::move(key)),
          lowestKey_(startKey_) {}

    HeadwordLines readForward(std::size_t count) override {
        return read(count, [this](keyed_file& index) { return nextKey(index); });
    }

    HeadwordLines readBackward(std::size_t count) override {
        return read(count, [this](keyed_file& index) { return previousKey(index); });
    }

    HeadwordLines readFirstMatch() override {
        return read(1, [this](keyed_file& index) {
            const auto key = nextKey(index);
            return key && key->starts_with(startKey_) ? key : std::nullopt;
        });
    }

private:
    using Key = std::optional<std::string>;

    template <class Step>
    HeadwordLines read(std::size_t count, Step step) {
        HeadwordLines lines = SpareLines::take();
        keyed_file* index = OpenIndexes::instance().find(indexPath_);
        if (!index) return lines;
        for (Key key; lines.size() < count && (key = step(*index));)
            appendLines(*index, *key, lines);
        return lines;
    }

    Key nextKey(keyed_file& index) {
        if (highestKey_) {
            index.find(*highestKey_, SEARCH_NEXT);
        } else {
            index.find(std::max(startKey_, std::string(1, kFirstHeadwordByte)), SEARCH_GE);
        }
        if (!isPositioned(index) || (highestKey_ && index.key() <= *highestKey_)) return {};
        return highestKey_ = index.key();
    }

    Key previousKey(keyed_file& index) {
        index.find(lowestKey_, SEARCH_BACK);
        const Key key = isPositioned(index) ? Key(index.key()) : lastKeyOfAll(index);
        if (!key || *key >= lowestKey_ || *key < std::string(1, kFirstHeadwordByte)) return {};
        lowestKey_ = *key;
        return key;
    }

    /// The index searches backward only from a key that it has. Behind all of them, this runs
    /// through the keys of the last initial.
    Key lastKeyOfAll(keyed_file& index) const {
        if (lowestKey_.empty() || (index.find(lowestKey_, SEARCH_GE), isPositioned(index))) {
            return {};
        }
        Key last;
        for (int initial = static_cast<unsigned char>(lowestKey_.front());
             !last && initial >= kFirstHeadwordByte; --initial) {
            index.find(std::string(1, static_cast<char>(initial)), SEARCH_GE);
            for (; isPositioned(index) && (!last || index.key() > *last);
                 index.get(false, SEARCH_NEXT)) {
                last = index.key();
            }
        }
        return last;
    }

    void appendLines(keyed_file& index, const std::string& key, HeadwordLines& lines) {
        std::vector<std::uint32_t> objects;
        for (index.find(key, SEARCH_EQUAL); isPositioned(index) && index.key() == key;
             index.get(true, SEARCH_NEXT)) {
            const S_key_data& record = *index.actKeyData;
            if ((record.flags & kKindMask) == objectkeys::kHeadword)
                objects.push_back(record.value);
        }
        // A line holds the id, not the place of the current record: the entry may change again
        // while it is listed.
        std::string_view kept;
        for (const std::uint32_t object : objects) {
            if (isErased(index, object)) continue;
            if (kept.empty()) kept = texts_.keep(key);
            lines.push_back({kept, bookId_, object, kTextData, {}, ::keyHead(key)});
        }
    }

    static bool isErased(keyed_file& index, std::uint32_t object) {
        index.find(objectkeys::local(objectkeys::kRelocation, object), SEARCH_EQUAL);
        return isPositioned(index) && marksErased(*index.actKeyData);
    }

    std::string indexPath_;
    int bookId_;
    std::string startKey_;

    // Of the keys read so far. Those in between are done with.
    std::string lowestKey_;
    Key highestKey_;
    LineTexts texts_;
};

}  // namespace

std::unique_ptr<HeadwordSource> openUserHeadwords(std::string indexPath, int bookId,
                                                  std::string key) {
    return std::make_unique<UserHeadwords>(std::move(indexPath), bookId, std::move(key));
}
