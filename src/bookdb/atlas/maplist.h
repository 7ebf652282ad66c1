#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bookdb/atlas/sheetlist.h"

/// The installed atlas: which sheet, and so which entry, shows a place best.
class MapList : public CUMapObList {
public:
    static constexpr std::size_t kIconRecordSize = 8;

    static MapList& instance();

    /// Loads the instance's sheets and icon index, unless it has sheets.
    static void checkProjData();

    /// The finest sheet of the instance that shows the place, else sheet 0. A text gives longitude
    /// and latitude; one that it lacks is 0.
    static int GetMapNumber(double longitude, double latitude);
    static int GetMapNumber(std::string_view place);

    /// The entry of that sheet. `rest` gets the word behind the two numbers.
    static std::uint32_t entryPointForMap(double longitude, double latitude);
    static std::uint32_t entryPointForMap(std::string_view place, std::string* rest = nullptr);

    /// Reads a sheet file. True when each of its lines gave a sheet.
    bool load(const std::string& fileName);

    /// Reads an icon index. True when it held data.
    bool loadIcons(const std::string& indexFileName);

    /// The records of a group, valid until another group is asked for. Empty when there are none.
    std::string_view getIcons(int group);
    int iconCount() const { return static_cast<int>(icons_.size() / kIconRecordSize); }

private:
    std::string readIcons(int group) const;

    std::vector<std::int32_t> iconIndex_;
    std::string iconFileName_;
    int iconGroup_ = -1;
    std::string icons_;
};
