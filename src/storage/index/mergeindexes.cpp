/*
 * Merges two indexes into a new one by walking both in key order and always taking the lower
 * current record. `convert` draws the merged records from a source that drops repeats and, for
 * word-position indexes, adjusts the marks. The source remembers the previous record and key, so
 * records must be drawn in sequence, and `rewind` clears that memory along with both positions.
 */
#include <unistd.h>

#include "base/files/wholefile.h"
#include "storage/index/createindex.h"
#include "storage/index/keyedfile.h"

namespace {

constexpr std::uint32_t kMergedFlags = 16;
// No write bit is set, for the owner either.
constexpr unsigned kMergedPermissions = 0544;

/// The records of two indexes in key order, as a merged index is to hold them.
class MergedRecords : public IndexRecordSource {
public:
    // The type of the second index alone decides how records are compared here, and it also
    // becomes the type of the output.
    MergedRecords(keyed_file& first, keyed_file& second)
        : first_(first), second_(second), holdsWords_(second.getFileType() == kWordPositionIndex) {
        rewind();
    }

    bool rewind() override {
        first_.reset();
        second_.reset();
        key_.clear();
        previous_.reset();
        runHasType1_ = false;
        return true;
    }

    std::optional<Record> next() override {
        while (keyed_file* input = lowerInput()) {
            // The data is copied because `actKeyData` shows the next record once the input steps
            // on.
            const S_key_data data = *input->actKeyData;
            // This must be worked out before `key_` and `previous_` are overwritten. Only the
            // record just before is compared: if a plain key has values 5 and 9 in the first index
            // and 9 and 12 in the second, the second 9 is dropped and 5, 9, 12 remain.
            const bool continuesRun =
                previous_ && previous_->value == data.value && key_ == input->key();
            const bool repeats = continuesRun && (!holdsWords_ || previous_->extra == data.extra);
            key_ = input->key();
            previous_ = data;
            input->get(true, SEARCH_NEXT);

            // This runs for a repeat too, so the marks of a dropped word still count for the rest
            // of its run.
            const S_key_data merged = holdsWords_
                                          ? mergedWord(data, continuesRun)
                                          : S_key_data{.flags = kMergedFlags, .value = data.value};
            if (!repeats) return Record{key_, merged};
        }
        return std::nullopt;
    }

    bool failed() const override { return first_.damaged() || second_.damaged(); }

private:
    keyed_file* lowerInput() {
        const bool firstOffers = first_.actState == keyed_file::kPositioned;
        const bool secondOffers = second_.actState == keyed_file::kPositioned;
        // Damage in either input ends the whole merge like a normal end, and only `failed` tells
        // the two apart.
        if (failed() || (!firstOffers && !secondOffers)) return nullptr;
        // On equal keys the first index goes first, so all its values for a key come before those
        // of the second.
        return firstOffers && (!secondOffers || first_.key() <= second_.key()) ? &first_ : &second_;
    }

    /// A run is the words of one key in one entry. Once a marked word of record type 1 has come
    /// behind its first word, the rest of the run loses record type 2.
    S_key_data mergedWord(const S_key_data& word, bool continuesRun) {
        const bool isMarked = (word.flags & (kWordMarkS | kWordMarkM)) && !key_.starts_with('!');
        const bool isType2 = word.flags & kWordRecordType2;
        // Of three marked words in a run with types 2, 1, 2, the first keeps 0x08, the second sets
        // this, and the third loses 0x08. A type 1 word that opens the run does not set it.
        runHasType1_ = continuesRun && (runHasType1_ || (isMarked && !isType2));

        S_key_data merged{.value = word.value, .extra = word.extra};
        if (!isMarked) return merged;
        // M wins over S when both are set: flags 0x38 become 0x28 while type 2 still holds, and
        // `extra2` is kept.
        merged.flags = word.flags & kWordMarkM ? kWordMarkM : kWordMarkS;
        if (merged.flags == kWordMarkM) merged.extra2 = word.extra2;
        if (isType2 && !runHasType1_) merged.flags |= kWordRecordType2;
        return merged;
    }

    keyed_file& first_;
    keyed_file& second_;
    const bool holdsWords_;
    std::string key_;
    std::optional<S_key_data> previous_;
    bool runHasType1_ = false;
};

}  // namespace

bool CreateIndex::mergeIndexes(const std::string& firstPath, const std::string& secondPath,
                               const std::string& outputPath) {
    keyed_file first;
    keyed_file second;
    if (first.openForRead(firstPath) != 0 || second.openForRead(secondPath) != 0) return false;
    MergedRecords records(first, second);
    // The new index is complete in memory before the old output is removed, so a failed merge
    // leaves that output as it was.
    const auto bytes = convert(records, static_cast<KeyedFileType>(second.getFileType()));
    if (!bytes) return false;
    // The output of an earlier merge is write-protected.
    ::unlink(outputPath.c_str());
    return replaceWholeFile(outputPath, *bytes, kMergedPermissions);
}
