#include "bookdb/userbook/objecttext.h"

#include <algorithm>

#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"

namespace userbook {
namespace {

constexpr int kMaxRecordSize = 8192;
constexpr int kMaxTextSize = 16 << 20;

/// The text's entry point and length follow.
constexpr std::string_view kPathLine = "\nPath=LD";

std::string read(HighLevelDataBase& database, S_key_data place, int size) {
    std::string bytes(size, '\0');
    const int count = database.readDataBuffer(&place, bytes.data(), size, kReadFromEntryUnmapped);
    bytes.resize(std::max(count, 0));
    return bytes;
}

}  // namespace

std::optional<std::string> textOfObject(HighLevelDataBase& database, S_key_data hit) {
    const S_DataFile* file = database.FindDataFile(hit.value, hit.info);
    if (!file || file->recordType != kUserObjectData) return std::nullopt;

    // If the object was modified, this moves the hit to its current record.
    database.find_key(hit, formatted("%%O0X%08X", hit.value));
    const std::string bytes = read(database, hit, kMaxRecordSize);
    std::string_view record = std::string_view(bytes).substr(0, bytes.find("\n\n"));
    const std::size_t path = record.find(kPathLine);
    if (path == std::string_view::npos) return std::nullopt;

    record.remove_prefix(path + kPathLine.size());
    hit.value = takeInt(record, 16).value_or(0);
    const int length = leadingInt(record, 16);
    if (length <= 0) return std::nullopt;
    return read(database, hit, std::min(length, kMaxTextSize));
}

}  // namespace userbook
