/*
 * Loads a table of media entries and serves lookups by either entry point and walks through a
 * filter. Loading checks the file's size, turns its columns into records, and builds from them the
 * maps, type counts and bounds that the lookups use. The filter and the walk's position are shared
 * state: getFirstMedia starts a walk and getNextMedia carries it on, both under the filter that
 * was set last. Counting sets the filter as well, so a count in mid-walk changes what the walk
 * delivers.
 */
#include "bookdb/meta/mediaindex.h"

#include <algorithm>
#include <string>

#include "base/files/wholefile.h"
#include "base/util/byteorder.h"
#include "facade/forbiddenentrypoints.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::uint64_t kHeaderSize = 8;
constexpr std::uint64_t kSkippedRecordSize = 20;
/// Two entry points, a type and a category.
constexpr std::uint64_t kBytesPerRecord = 10;

/// Which bit of the search options' media word selects which type. None selects type 14.
constexpr struct {
    int type;
    int bit;
} kTypeBits[] = {
    {1, 0},   {2, 10},  {3, 11},  {4, 13},  {5, 12},  {6, 1},   {7, 3},   {8, 8},   {9, 7},
    {10, 15}, {11, 14}, {12, 6},  {13, 5},  {15, 16}, {16, 17}, {17, 18}, {18, 19}, {19, 20},
    {20, 21}, {21, 22}, {22, 23}, {23, 24}, {24, 25}, {25, 26}, {26, 27}, {27, 28}, {28, 29},
};

/// The types that rank like text.
constexpr int kFullRelevanceTypes[] = {7, 9};

}  // namespace

void MediaIndex::Bounds::include(int entryPoint) {
    min = std::min(min, entryPoint);
    max = std::max(max, entryPoint);
}

bool MediaIndex::initializeFromFile(TextRef name) {
    if (state_ != State::Unread) return state_ == State::Loaded;

    const char* extension = name.find('.') == name.npos ? "MI" : nullptr;
    const auto file = readWholeFile(GetFullReadFileName(name, extension, "DATA"), kTableFileLimit);
    if (!file) {
        state_ = State::Missing;
        return false;
    }

    auto records = parse(*file);
    // The state stays Unread and nothing has been adopted, so a later try starts from empty maps.
    if (!records) return false;
    adopt(std::move(*records));
    state_ = State::Loaded;
    return true;
}

std::optional<std::vector<MediaIndex::Record>> MediaIndex::parse(std::string_view file) {
    if (file.size() < kHeaderSize) return std::nullopt;
    const std::uint64_t count = loadLittle32(file.data());
    const std::uint64_t start = kHeaderSize + kSkippedRecordSize * loadLittle32(file.data() + 4);
    // For 3 records behind 2 skipped ones the columns start at 8 + 40 = 48 and take 30 bytes, so
    // the file must have at least 78. The sum is made in 64 bits, where 32-bit counts cannot
    // overflow it, and before anything is reserved.
    if (start + count * kBytesPerRecord > file.size()) return std::nullopt;

    // The file holds columns, not whole records. In the example the virtual entry points are at
    // 48, the types at 60, the categories at 63 and the physical entry points at 66.
    const char* virtuals = file.data() + start;
    const char* types = virtuals + 4 * count;
    const char* categories = types + count;
    const char* physicals = categories + count;
    std::vector<Record> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        records.push_back({static_cast<int>(loadLittle32(virtuals + 4 * i)),
                           static_cast<int>(loadLittle32(physicals + 4 * i)),
                           static_cast<std::uint8_t>(types[i]),
                           static_cast<std::uint8_t>(categories[i])});
    }
    return records;
}

void MediaIndex::adopt(std::vector<Record> records) {
    records_ = std::move(records);
    for (std::size_t number = 0; number < records_.size(); ++number) {
        const Record& record = records_[number];
        // emplace keeps the first record of a repeated entry point, whereas the assignment to
        // physicalToVirtual_ keeps the last virtual one.
        byVirtual_.emplace(record.virtualEntryPoint, number);
        byPhysical_.emplace(record.physicalEntryPoint, number);
        physicalToVirtual_[record.physicalEntryPoint] = record.virtualEntryPoint;
        virtualBounds_.include(record.virtualEntryPoint);
        ++typeCounts_[record.type];
        if (ForbiddenEntrypoints::isForbiddenEntryPoint(record.physicalEntryPoint))
            hidden_.insert({record.physicalEntryPoint, record.virtualEntryPoint});
    }
    // A second pass, since the highest virtual entry point is known only after the first. With 500
    // as the highest, a physical 300 stays out of the bounds and 700 is taken in.
    for (const Record& record : records_) {
        if (record.physicalEntryPoint >= virtualBounds_.max)
            physicalBounds_.include(record.physicalEntryPoint);
    }
}

void MediaIndex::setMediaTypeAndCategory(std::uint32_t types, TextRef categories) {
    allCategories_ = categories.empty() || categories == ".";
    for (std::size_t category = 0; category < selectedCategories_.size(); ++category) {
        // The semicolons on both sides keep 3 from being found in ;13;.
        selectedCategories_[category] =
            categories.find(';' + std::to_string(category) + ';') != categories.npos;
    }

    for (const auto [type, bit] : kTypeBits)
        selectedTypes_[type] = types >> bit & 1;
    // With all 27 listed types chosen the type is no longer tested, so a record of a type outside
    // the table, such as 14, passes too.
    allTypes_ = selectedTypes_.count() == std::size(kTypeBits);
}

int MediaIndex::getMediaCount(std::uint32_t types) {
    setMediaTypeAndCategory(types, {});
    int count = 0;
    for (const auto [type, bit] : kTypeBits)
        count += selectedTypes_[type] ? typeCounts_[type] : 0;
    return count;
}

bool MediaIndex::passes(const Record& record) const {
    return (allTypes_ || selectedTypes_[record.type]) &&
           (allCategories_ || selectedCategories_[record.category]);
}

int MediaIndex::getFirstMedia() {
    nextRecord_ = 0;
    return getNextMedia();
}

int MediaIndex::getNextMedia() {
    while (nextRecord_ < records_.size()) {
        // The position moves on before the test, so the next call continues behind this record.
        const Record& record = records_[nextRecord_++];
        if (passes(record)) return record.virtualEntryPoint;
    }
    return 0;
}

const MediaIndex::Record* MediaIndex::find(const RecordNumbers& numbers, int entryPoint) const {
    const auto found = numbers.find(entryPoint);
    return found == numbers.end() ? nullptr : &records_[found->second];
}

bool MediaIndex::isValidMediaSearchResult(int entryPoint) const {
    if (state_ != State::Loaded) return true;
    // The range of virtual entry points decides which map is asked; the other one is not tried
    // after a miss.
    const Record* record =
        find(virtualBounds_.holds(entryPoint) ? byVirtual_ : byPhysical_, entryPoint);
    return record && passes(*record) && !isForbiddenEntryPoint(entryPoint);
}

int MediaIndex::getMediaType(int virtualEntryPoint) const {
    const Record* record = find(byVirtual_, virtualEntryPoint);
    return record && record->type != kNone ? record->type : kNotFound;
}

int MediaIndex::getCategorie(int virtualEntryPoint) const {
    const Record* record = find(byVirtual_, virtualEntryPoint);
    return record && record->category != kNone ? record->category : kNotFound;
}

bool MediaIndex::isLowerRelevanceItem(int virtualEntryPoint) const {
    const int type = getMediaType(virtualEntryPoint);
    // An entry that is unknown or has no type does not count as lower, nor do types 7 and 9.
    return type != kNotFound && std::ranges::count(kFullRelevanceTypes, type) == 0;
}

int MediaIndex::findPhyiscalEntrpt(int virtualEntryPoint) const {
    const Record* record = find(byVirtual_, virtualEntryPoint);
    return record ? record->physicalEntryPoint : kNotFound;
}

int MediaIndex::findVirtualEntrpt(int physicalEntryPoint) const {
    // The map holds the physical entry points of all records, but those below the highest virtual
    // one are refused here.
    if (!physicalBounds_.holds(physicalEntryPoint)) return kNotFound;
    const auto found = physicalToVirtual_.find(physicalEntryPoint);
    return found == physicalToVirtual_.end() ? kNotFound : found->second;
}
