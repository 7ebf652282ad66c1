/*
 * Turns a line of the sheet file into a proj_data. Fixed columns hold the name, the code, the mark
 * and the kind; behind them stand numbers, which are taken off the front of the text one by one.
 * The corners come last, as many as the count before them says.
 */
#include "bookdb/atlas/sheetline.h"

#include <climits>

#include "base/util/ascii.h"
#include "base/util/numbers.h"

namespace {

constexpr std::size_t kNameLength = 8;
constexpr std::size_t kCodeLength = 4;
constexpr std::size_t kMarkColumn = 12;
constexpr std::size_t kKindColumn = 13;

bool take(std::string_view& text, double& field) {
    const auto number = takeDouble(text);
    field = number.value_or(field);
    return number.has_value();
}

bool take(std::string_view& text, int& field) {
    const auto number = takeInt(text);
    field = number.value_or(field);
    return number.has_value();
}

/// Stops at the first number that is missing.
bool takeAll(std::string_view& text, auto&... fields) {
    return (take(text, fields) && ...);
}

bool takeCorners(std::string_view text, proj_data& sheet) {
    for (int i = 0; i < sheet.pointCount; ++i) {
        proj_data::Point corner;
        if (!takeAll(text, corner.x, corner.y)) return false;
        // The file counts corner rows upwards: y 100 at height 600 becomes 500. The difference is
        // taken in 64 bits because it may not fit an int.
        const std::int64_t row = std::int64_t{sheet.height} - corner.y;
        if (row < INT_MIN || row > INT_MAX) return false;
        sheet.points.push_back({corner.x, static_cast<int>(row)});
    }
    if (!sheet.points.empty()) sheet.points.push_back(sheet.points.front());
    return true;
}

}  // namespace

std::optional<proj_data> parseSheetLine(std::string_view line) {
    if (line.size() <= kKindColumn || !ascii::isLower(line.front())) return std::nullopt;

    proj_data sheet;
    sheet.name = line.substr(0, kNameLength);
    sheet.code = line.substr(kNameLength, kCodeLength);
    sheet.mark = line[kMarkColumn];
    sheet.kind = line[kKindColumn];

    line.remove_prefix(kKindColumn + 1);
    // A line that ends early still makes a sheet: missing fields keep their defaults, and with a
    // pointCount of 0 no corners are read.
    takeAll(line, sheet.lon0, sheet.lat1, sheet.lat2, sheet.originX, sheet.originY, sheet.scaleX,
            sheet.scaleY, sheet.rotation, sheet.level, sheet.lonMin, sheet.lonMax, sheet.latMin,
            sheet.latMax, sheet.width, sheet.height, sheet.extra, sheet.pointCount);
    if (!takeCorners(line, sheet)) return std::nullopt;
    return sheet;
}
