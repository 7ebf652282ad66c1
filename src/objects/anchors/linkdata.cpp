/*
 * Reads the ends of links from their position text and orders those of the same class. The
 * constructors take numbers off the front of the text one after another, so the order of the
 * fields is that of the text.
 */
#include "objects/anchors/linkdata.h"

#include "base/util/ascii.h"
#include "base/util/numbers.h"

TextLinkData::TextLinkData(std::string_view position) {
    for (std::int32_t* number : {&start, &end}) {
        // The base is chosen for each number separately: "0x10 0x1F" gives 16 and 31.
        const int base = ascii::trimmedLeft(position).starts_with("0x") ? 16 : 10;
        *number = takeInt(position, base).value_or(0);
    }
}

bool TextLinkData::operator<(const BaseLinkData& other) const {
    const auto* range = dynamic_cast<const TextLinkData*>(&other);
    // A position of another class makes the cast null, so neither of the two lies before the
    // other.
    return range && start < range->start;
}

ImageLinkData::ImageLinkData(std::string_view position) {
    const std::size_t blank = position.find(' ');
    const std::string_view name = position.substr(0, blank);
    if (name == "Circle") shape = Shape::Circle;
    if (name == "Ellipse") shape = Shape::Ellipse;
    if (blank != position.npos) position.remove_prefix(blank);

    // A circle has three numbers, and its fourth coordinate stays 0.
    const std::size_t numbers = shape == Shape::Circle ? 3 : coordinates.size();
    for (std::size_t i = 0; i < numbers; ++i) {
        coordinates[i] = static_cast<float>(takeDouble(position).value_or(0));
    }
}

bool ImageLinkData::operator<(const BaseLinkData& other) const {
    const auto* region = dynamic_cast<const ImageLinkData*>(&other);
    return region && sortKey() < region->sortKey();
}

std::array<float, 4> ImageLinkData::sortKey() const {
    if (shape != Shape::Circle) return coordinates;
    const auto [x, y, radius, unused] = coordinates;
    // A circle at 50, 40 with radius 10 sorts as 40, 30, 10, 0, so its corner compares with those
    // of other shapes. Arrays compare from the left: x decides before y.
    return {x - radius, y - radius, radius, unused};
}
