#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The position of a link that has no visible extent.
inline constexpr std::string_view invisibleLink = "invisible";

/// Where one end of a link lies in its document. Positions of different classes are not ordered.
class BaseLinkData {
public:
    virtual ~BaseLinkData() = default;

    virtual bool operator<(const BaseLinkData& other) const = 0;
    bool operator>(const BaseLinkData& other) const { return other < *this; }
};

/// A range of text, ordered by its start.
class TextLinkData : public BaseLinkData {
public:
    /// Reads two decimal numbers, or two hexadecimal ones with "0x". What cannot be read is 0.
    explicit TextLinkData(std::string_view position);

    bool operator<(const BaseLinkData& other) const override;

    std::int32_t start = 0;
    std::int32_t end = 0;
};

/// A region of a picture, ordered by its top left corner and then by its other two numbers.
class ImageLinkData : public BaseLinkData {
public:
    enum class Shape { Other = 0, Circle = 1, Ellipse = 2 };

    /// Reads the name of a shape and its numbers. What cannot be read is 0.
    explicit ImageLinkData(std::string_view position);

    bool operator<(const BaseLinkData& other) const override;

    Shape shape = Shape::Other;

    /// Of a circle: the centre's x and y, and the radius.
    std::array<float, 4> coordinates = {};

private:
    std::array<float, 4> sortKey() const;
};
