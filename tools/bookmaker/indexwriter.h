#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/index/createindex.h"

namespace bookmaker {

/// Collects records in any order and writes them as a keyed index file, in the smallest block size
/// that can hold them.
class IndexWriter {
public:
    explicit IndexWriter(KeyedFileType fileType, IndexBlockSizes sizes = {})
        : fileType_(fileType), sizes_(sizes) {}

    /// Takes key and data as `keyed_file` is to deliver them. A key's values keep their order in a
    /// plain index; the other types sort them by `value`, then by `extra`.
    void add(std::string_view key, const S_key_data& data);

    /// Empty when a key is too long or the records are too many for one file.
    std::optional<std::string> bytes() { return build().bytes; }

    /// A path that ends in ".bof" gives a paged compressed file. On a failure, `error` names the
    /// file and what it could not hold.
    bool write(const std::string& path, std::string& error);
    bool write(const std::string& path) {
        std::string ignored;
        return write(path, ignored);
    }

private:
    CreateIndex::Built build();

    KeyedFileType fileType_;
    IndexBlockSizes sizes_;
    std::unordered_map<std::string, std::vector<S_key_data>> values_;
};

}  // namespace bookmaker
