#include "bookdb/userbook/objecttext.h"

#include <algorithm>
#include <iterator>

#include "base/records/objconst.h"
#include "base/records/object.h"
#include "base/strings/printf.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "search/text/formatsopened.h"

namespace userbook {
namespace {

constexpr int kPieceSize = 1024;
constexpr int kMaxTextSize = 16 << 20;
/// A record is a few lines of attributes. Past this, or at a NUL, which no writer puts into a
/// record, the bytes are damage.
constexpr std::size_t kLongestRecord = 1 << 20;

/// The text's entry point and length follow.
constexpr std::string_view kPathLine = "\nPath=LD";

std::string readText(HighLevelDataBase& database, S_key_data place, std::string_view record) {
    const std::size_t path = record.find(kPathLine);
    if (path == std::string_view::npos) return {};

    record.remove_prefix(path + kPathLine.size());
    place.value = takeInt(record, 16).value_or(0);
    const int size = std::clamp(leadingInt(record, 16), 0, kMaxTextSize);
    std::string text(size, '\0');
    const int count = database.readDataBuffer(&place, text.data(), size, kReadFromEntryUnmapped);
    text.resize(std::max(count, 0));
    return text;
}

/// A text is its title behind "@1" and its body behind "@0", as its words are indexed. A word
/// does not run on from the one into the other, as the mark between them would let it, and each
/// part has its formatting opened as the index takes it.
std::vector<std::string> partsOfText(std::string_view text) {
    constexpr std::string_view kBodyMarker = "@0";
    if (text.size() < kBodyMarker.size()) return {std::string(text)};
    text.remove_prefix(kBodyMarker.size());
    const std::size_t titleEnd = text.find(kBodyMarker);
    if (titleEnd == text.npos) return {withFormatsOpened(text)};
    return {withFormatsOpened(text.substr(0, titleEnd)),
            withFormatsOpened(text.substr(titleEnd + kBodyMarker.size()))};
}

}  // namespace

std::string readRecord(HighLevelDataBase& database, const S_key_data& place) {
    std::string bytes;
    while (true) {
        S_key_data hit = place;
        char piece[kPieceSize];
        const std::size_t start = bytes.size();
        const int count =
            database.readDataBuffer(&hit, piece, kPieceSize, kReadFromOffset, std::ssize(bytes));
        if (count < 0) return {};
        if (count == 0) return bytes;

        // A key that leads into the blanks of a deleted record, or onto the empty line that ends
        // one, finds no record there.
        if (start == 0 && piece[0] == '\r') return {};
        bytes.append(piece, count);
        // Zeros where a crash left the file's end unwritten end it, as the end of the file does.
        const std::size_t zero = bytes.find('\0', start);
        const std::size_t end = bytes.find("\n\n", start > 0 ? start - 1 : 0);
        if (end == 0) return {};
        if (end < zero) return bytes.substr(0, end + 1);
        if (zero != bytes.npos) return bytes.substr(0, zero);
        if (bytes.size() > kLongestRecord) return {};
    }
}

std::vector<std::string> textsOfObject(HighLevelDataBase& database, S_key_data hit) {
    const S_DataFile* file = database.FindDataFile(hit.value, hit.info);
    if (!file || file->recordType != kUserObjectData) return {};

    // If the object was modified, this moves the hit to its current record.
    database.find_key(hit, formatted("%%O0X%08X", hit.value));
    const Object record = readRecord(database, hit);
    std::vector<std::string> texts{record.field(rsTitleEq)};
    std::ranges::move(partsOfText(readText(database, hit, record)), std::back_inserter(texts));
    return texts;
}

}  // namespace userbook
