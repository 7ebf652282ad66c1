/*
 * Encodes three small file formats in memory and leaves the writing to the caller. The two tables
 * come out in ascending key order, because they are read from sorted maps.
 */
#include "bookmaker/tablewriters.h"

#include <algorithm>

#include "base/util/byteorder.h"
#include "storage/text/filecharbuffer.h"

namespace bookmaker {

std::string encodeEntryPointTable(const std::map<std::uint32_t, std::string>& ids) {
    std::string numbers;
    std::string texts;
    // The count and all numbers come first, then the texts in the same order, so they pair up by
    // position: {5: "a", 9: "b"} gives 2, 5, 9, "a", "b", each text closed by a zero byte.
    appendLittle32(numbers, ids.size());
    for (const auto& [entryPoint, id] : ids) {
        appendLittle32(numbers, entryPoint);
        texts += id + '\0';
    }
    // A table of nothing but its count is refused as too short.
    return numbers + (ids.empty() ? std::string(1, '\0') : texts);
}

std::string encodeMiniDatabase(const std::map<std::uint32_t, std::uint32_t>& values) {
    // An empty table still declares one record.
    const std::size_t declared = std::max<std::size_t>(values.size(), 1);
    std::string text = ";MiniDatabaseType=SGMLIdsDB\n;RecordCnt=" + std::to_string(declared) +
                       "\n;Version=1\n;FileType=TextFile\n";
    for (const auto& [key, value] : values)
        text += std::to_string(key) + ':' + std::to_string(value) + '\n';
    return text;
}

std::string encodeScrambledText(std::string_view text, std::uint8_t key) {
    std::string file{C_FileCharBuffer::kScrambleMarker, static_cast<char>(key)};
    file += text;
    C_FileCharBuffer::toggleScramble(file);
    return file;
}

}  // namespace bookmaker
