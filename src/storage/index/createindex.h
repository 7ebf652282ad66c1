#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/index/keydata.h"

/// The records of a new index: keys ascending, the values of a key in the order to keep.
class IndexRecordSource {
public:
    struct Record {
        /// As it is stored, so "word,number" in a numbered index. Valid until the next record.
        std::string_view key;
        /// `extra` and `extra2` count only in a word-position index.
        S_key_data data;
    };

    virtual ~IndexRecordSource() = default;

    /// Empty at the end, and after a failure.
    virtual std::optional<Record> next() = 0;
    virtual bool failed() const { return false; }
};

/// Builds whole keyed index files bottom-up, with full blocks.
class CreateIndex {
public:
    /// Writes an index of the second input's type that holds the records of both; of one key, the
    /// first input's come first. A value that repeats its predecessor is dropped. Flags become 16
    /// and info 0; a word-position index keeps its marks. On any failure no output is written.
    static bool mergeIndexes(const std::string& firstPath, const std::string& secondPath,
                             const std::string& outputPath);

    /// The bytes of the file. Empty when the source fails, a key is out of order or above 512
    /// bytes, or the records need more blocks than a file can have.
    static std::optional<std::string> convert(IndexRecordSource& source, KeyedFileType fileType);
};
