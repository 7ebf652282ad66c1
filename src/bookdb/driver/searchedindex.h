#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/index/keyedfile.h"

/// An index file, followed by that of its book's update where the two count as one.
class SearchedIndex {
public:
    /// A run of neighbouring keys.
    struct KeyRange {
        enum class End { AtOtherKey, AtOtherPrefix, AtEndOfIndex };

        bool holds(std::string_view key) const {
            if (end == End::AtOtherKey) return key == start;
            return end == End::AtEndOfIndex || key.starts_with(start);
        }

        KeyLimit limit() const {
            if (end == End::AtEndOfIndex) return {};
            return end == End::AtOtherKey ? KeyLimit::wholeKey(start) : KeyLimit::prefix(start);
        }

        std::string_view start;
        End end;
    };

    /// One value of a key.
    struct Record {
        std::string_view key;
        S_key_data data;
        bool hasWordPosition;
        bool isFromUpdate;
    };

    SearchedIndex() = default;
    SearchedIndex(const SearchedIndex&) = delete;
    SearchedIndex& operator=(const SearchedIndex&) = delete;

    bool open(const std::string& path) {
        path_ = path;
        main_ = &opened_.emplace();
        return main_->openForRead(path) == 0;
    }

    /// Searches a file that someone else holds open, and moves its cursor.
    void borrow(keyed_file& file, const std::string& path) {
        path_ = path;
        main_ = &file;
    }

    const std::string& path() const { return path_; }
    bool hasUpdate() const { return update_ != nullptr; }

    /// An update index that cannot be opened counts as empty.
    void continueIn(const std::string& updatePath);

    bool hasWordPositions() const { return main_ && main_->getFileType() == kWordPositionIndex; }

    /// Only an index with word positions tells umlauts from their base letters.
    void removeUmlautNormingForOldIndex(std::string& key) const;

    /// Gives `visit` the records of those keys of the range that `accepts`.
    template <class KeyTest, class Visitor>
    void walk(KeyRange range, const KeyTest& accepts, const Visitor& visit) {
        if (main_) walkFile(*main_, range, accepts, visit);
        if (update_) walkFile(*update_, range, accepts, visit);
    }

private:
    template <class KeyTest, class Visitor>
    void walkFile(keyed_file& file, KeyRange range, const KeyTest& accepts, const Visitor& visit) {
        const bool hasWordPosition = file.getFileType() == kWordPositionIndex;
        // The cursor stops at the first key behind the range without reading its values.
        const KeyLimit limit = range.limit();
        file.find(range.start, range.end == KeyRange::End::AtOtherKey ? SEARCH_EQUAL : SEARCH_GE,
                  limit);
        while (file.actState == keyed_file::kPositioned) {
            const std::string_view key = file.key();
            if (!range.holds(key)) return;
            const bool isWanted = accepts(key);
            if (isWanted) visit(Record{key, *file.actKeyData, hasWordPosition, &file != main_});
            if (file.get(isWanted, SEARCH_NEXT, limit) != 0) return;
        }
    }

    std::string path_;
    /// Made only for a file that is not borrowed, as each search of a book makes one of these.
    std::optional<keyed_file> opened_;
    keyed_file* main_ = nullptr;
    std::unique_ptr<keyed_file> update_;
};
