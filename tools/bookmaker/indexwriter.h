#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "storage/index/keydata.h"

namespace bookmaker {

/// Collects records in any order and writes them as a keyed index file.
class IndexWriter {
public:
    explicit IndexWriter(KeyedFileType fileType) : fileType_(fileType) {}

    /// Takes key and data as `keyed_file` is to deliver them. A key's values keep their order in a
    /// plain index; the other types sort them by `value`, then by `extra`.
    void add(std::string_view key, const S_key_data& data);

    /// Empty when a key is too long or the records are too many for one file.
    std::optional<std::string> bytes();

    /// A path that ends in ".bof" gives a paged compressed file.
    bool write(const std::string& path);

private:
    KeyedFileType fileType_;
    std::unordered_map<std::string, std::vector<S_key_data>> values_;
};

}  // namespace bookmaker
