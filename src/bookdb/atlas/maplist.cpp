/*
 * Finds the atlas sheet for a place and supplies the icon data of the maps. The static functions
 * go through one shared `MapList`, which `checkProjData` fills from the sheet table and the icon
 * index on first use. A place, given as numbers or as text, becomes a sheet number, and that
 * number becomes an entry point. Icons are read from disk one group at a time, and the last group
 * is kept.
 */
#include "bookdb/atlas/maplist.h"

#include <algorithm>

#include "base/files/wholefile.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "base/util/byteorder.h"
#include "base/util/numbers.h"
#include "bookdb/atlas/sheetline.h"
#include "protocol/localdatabaseprot.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::uint32_t kFirstSheetEntryPoint = 690000000;
constexpr std::uint32_t kSheetEntryDistance = 31;

std::optional<std::string> readAtlasFile(const std::string& name) {
    std::optional<std::string> bytes = LocalDatabaseProt::readFromFileSystem(name);
    return bytes ? bytes : readWholeFile(name, kTextFileLimit);
}

struct Place {
    double longitude;
    double latitude;
};

Place takePlace(std::string_view& text) {
    const auto longitude = takeDouble(text);
    const auto latitude = takeDouble(text);
    // A place needs both numbers. With the second missing, the text is emptied so that no caller
    // takes the remains for a name.
    if (!latitude) text = {};
    return {longitude.value_or(0), latitude.value_or(0)};
}

}  // namespace

MapList& MapList::instance() {
    static MapList list;
    return list;
}

void MapList::checkProjData() {
    MapList& list = instance();
    // While no sheet line has been read, `count` stays 0 and the next call tries again.
    if (list.count > 0) return;
    list.load(GetFullWriteFileName("karten.dat", {}, "DATA"));
    list.loadIcons(GetFullWriteFileName("icons.idx", {}, "DATA"));
}

int MapList::GetMapNumber(double longitude, double latitude) {
    checkProjData();
    // A negative answer from the search becomes sheet 0.
    return std::max(instance().GetBestFit(kZoomFinest, longitude, latitude), 0);
}

int MapList::GetMapNumber(std::string_view place) {
    const auto [longitude, latitude] = takePlace(place);
    return GetMapNumber(longitude, latitude);
}

std::uint32_t MapList::entryPointForMap(double longitude, double latitude) {
    // Sheet 2 has the entry point 690000000 + 31 * 2 = 690000062.
    return kFirstSheetEntryPoint + kSheetEntryDistance * GetMapNumber(longitude, latitude);
}

std::uint32_t MapList::entryPointForMap(std::string_view place, std::string* rest) {
    const auto [longitude, latitude] = takePlace(place);
    if (rest) {
        // "13.4 52.5 Berlin" leaves "Berlin" as the rest.
        place = ascii::trimmedLeft(place);
        *rest = place.substr(0, place.find_first_of(whiteSpace));
    }
    return entryPointForMap(longitude, latitude);
}

bool MapList::load(const std::string& fileName) {
    const auto bytes = readAtlasFile(fileName);
    if (!bytes) return false;

    bool complete = true;
    std::string_view text = TextRef(*bytes).untilNul();
    for (count = 0; count < kSlots && !text.empty(); ++count) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The last line may lack its line feed; the limit keeps the view from moving past its end.
        text.remove_prefix(std::min(line.size() + 1, text.size()));

        auto data = parseSheetLine(line);
        // A line that cannot be parsed still takes up its slot, as null, because a sheet's number
        // is its line's position.
        maps[count] = data ? CUMapObj::make(std::move(*data)) : nullptr;
        if (!maps[count]) complete = false;
    }
    return complete;
}

bool MapList::loadIcons(const std::string& indexFileName) {
    constexpr std::string_view kDataExtension = "bof";
    const auto bytes = readWholeFile(indexFileName, kTableFileLimit);
    if (!bytes || bytes->empty()) return false;

    // Bytes beyond the last whole entry are ignored.
    iconIndex_.resize(bytes->size() / sizeof(std::int32_t));
    for (std::size_t i = 0; i < iconIndex_.size(); ++i) {
        iconIndex_[i] =
            static_cast<std::int32_t>(loadLittle32(bytes->data() + i * sizeof(std::int32_t)));
    }
    iconFileName_ = indexFileName;
    // The data file shares the index's name apart from the extension: "icons.idx" leads to
    // "icons.bof".
    shorten(iconFileName_, kDataExtension.size());
    iconFileName_ += kDataExtension;
    // Makes the next `getIcons` read again, even for the same group.
    icons_.clear();
    return true;
}

std::string_view MapList::getIcons(int group) {
    // The returned view shows `icons_`, so it holds only until another group is asked for or a new
    // index is loaded. An empty group is read anew each time.
    if (group != iconGroup_ || icons_.empty()) icons_ = readIcons(group);
    iconGroup_ = group;
    return icons_;
}

std::string MapList::readIcons(int group) const {
    // A group ends where the next begins, so the last entry only marks an end. With the offsets 0,
    // 100 and 250, group 1 is the 150 bytes from 100. The cast precedes the subtraction so that an
    // empty index gives -1 instead of wrapping.
    if (group < 0 || group >= static_cast<int>(iconIndex_.size()) - 1) return {};
    const std::int32_t start = iconIndex_[group];
    const std::int32_t end = iconIndex_[group + 1];
    if (start < 0 || end < start) return {};

    const auto bytes = readWholeFile(iconFileName_, kLargeFileLimit);
    if (!bytes || static_cast<std::size_t>(end) > bytes->size()) return {};
    return bytes->substr(start, end - start);
}
