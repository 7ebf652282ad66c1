#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "storage/index/indexformat.h"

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

    /// Starts again at the first record. False for a source that can be read only once.
    virtual bool rewind() { return false; }
};

/// The block sizes that a new index may have: the powers of two between these two.
struct IndexBlockSizes {
    std::size_t smallest = indexformat::kDefaultBlockSize;
    std::size_t largest = indexformat::kLargestBlockSize;
};

/// Builds whole keyed index files bottom-up, with full blocks.
class CreateIndex {
public:
    /// Writes an index of the second input's type that holds the records of both; of one key, the
    /// first input's come first. A value that repeats its predecessor is dropped. Flags become 16
    /// and info 0; a word-position index keeps its marks. On any failure no output is written.
    static bool mergeIndexes(const std::string& firstPath, const std::string& secondPath,
                             const std::string& outputPath);

    struct Built {
        /// The bytes of the file; empty on a failure.
        std::optional<std::string> bytes;
        /// Whether it failed because even the largest block size needs too many blocks.
        bool isTooLarge = false;
    };

    /// Writes the records into the smallest block size in which they fit; the source is read again
    /// for every larger size that it tries. Fails when the source fails or a key is out of order or
    /// above 512 bytes.
    static Built build(IndexRecordSource& source, KeyedFileType fileType,
                       IndexBlockSizes sizes = {});

    static std::optional<std::string> convert(IndexRecordSource& source, KeyedFileType fileType) {
        return build(source, fileType).bytes;
    }
};
