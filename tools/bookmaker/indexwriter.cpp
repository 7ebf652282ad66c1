/*
 * Gathers values by key in a hash map and puts them in order only when the index is built. `build`
 * sorts pointers to the map's entries and hands them on as a stream of records, one for each
 * value. `write` then stores the bytes plain or as a paged file, depending on the path.
 */
#include "bookmaker/indexwriter.h"

#include <algorithm>
#include <tuple>

#include "base/files/wholefile.h"
#include "base/strings/printf.h"
#include "bookmaker/pagedfilewriter.h"
#include "storage/index/filebuffer.h"

namespace bookmaker {
namespace {

using KeyValues = std::pair<const std::string, std::vector<S_key_data>>;

// Borrows the map's entries, so the map must outlive it and stay unchanged meanwhile. Each key
// needs at least one value, which `add` ensures: `next` reads a value before it checks for the
// end.
class SortedRecords : public IndexRecordSource {
public:
    explicit SortedRecords(std::vector<const KeyValues*> keys) : keys_(std::move(keys)) {
        std::sort(keys_.begin(), keys_.end(),
                  [](const KeyValues* a, const KeyValues* b) { return a->first < b->first; });
    }

    std::optional<Record> next() override {
        if (key_ == keys_.size()) return std::nullopt;
        const auto& [key, values] = *keys_[key_];
        const Record record{key, values[value_]};
        if (++value_ == values.size()) {
            value_ = 0;
            ++key_;
        }
        return record;
    }

    bool rewind() override {
        key_ = 0;
        value_ = 0;
        return true;
    }

private:
    std::vector<const KeyValues*> keys_;
    std::size_t key_ = 0;
    std::size_t value_ = 0;
};

/// With leading zeros, so that the keys of one word sort by their numbers.
std::string numberedKey(std::string_view word, std::uint32_t number) {
    // Ten digits hold the largest 32-bit number, 4294967295, so the subtraction can't go below
    // zero. Number 42 gives "word,0000000042".
    constexpr std::size_t kDigits = 10;
    const std::string digits = std::to_string(number);
    return std::string(word) + ',' + std::string(kDigits - digits.size(), '0') + digits;
}

}  // namespace

void IndexWriter::add(std::string_view key, const S_key_data& data) {
    if (fileType_ != kNumberedIndex) return values_[std::string(key)].push_back(data);
    // The number moves into the key and `extra` takes its place: "ab" with value 7 and extra 3 is
    // stored as "ab,0000000007" with value 3.
    values_[numberedKey(key, data.value)].push_back(
        {.flags = data.flags, .info = data.info, .value = data.extra});
}

CreateIndex::Built IndexWriter::build() {
    const auto isBefore = [](const S_key_data& a, const S_key_data& b) {
        return std::tie(a.value, a.extra) < std::tie(b.value, b.extra);
    };
    std::vector<const KeyValues*> keys;
    for (KeyValues& entry : values_) {
        auto& values = entry.second;
        // Sorts inside the map. Values that compare equal keep the order they were added in, so
        // building twice gives the same records.
        if (fileType_ != kPlainIndex) std::stable_sort(values.begin(), values.end(), isBefore);
        keys.push_back(&entry);
    }
    SortedRecords records(std::move(keys));
    return CreateIndex::build(records, fileType_, sizes_);
}

bool IndexWriter::write(const std::string& path, std::string& error) {
    const auto built = build();
    if (!built.bytes) {
        error = path + (built.isTooLarge ? formatted(": more than %d blocks of %zu bytes",
                                                     indexformat::kMaxBlockNumber, sizes_.largest)
                                         : ": a key is longer than 512 bytes");
        return false;
    }
    const bool isWritten = C_file_buffer::isCompressedFilename(path)
                               ? writePagedFile(path, *built.bytes)
                               : replaceWholeFile(path, *built.bytes);
    if (!isWritten) error = "cannot write " + path;
    return isWritten;
}

}  // namespace bookmaker
