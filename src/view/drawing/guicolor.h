#pragma once

#include <cstdint>

/// A colour, or the wish to be drawn in whatever colour the draw style and the canvas choose.
class GUIColor {
public:
    enum class Kind : std::uint8_t { Rgb = 254, None = 255 };

    /// No colour.
    constexpr GUIColor() = default;
    constexpr GUIColor(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                       Kind kind = Kind::Rgb)
        : red_(red), green_(green), blue_(blue), kind_(kind) {}

    constexpr Kind kind() const { return kind_; }
    constexpr bool isSet() const { return kind_ == Kind::Rgb; }

    /// 0 unless the colour is set.
    constexpr std::uint8_t red() const { return isSet() ? red_ : 0; }
    constexpr std::uint8_t green() const { return isSet() ? green_ : 0; }
    constexpr std::uint8_t blue() const { return isSet() ? blue_ : 0; }

    /// The opposite of the stored components. The result is always set.
    constexpr GUIColor complement() const {
        return GUIColor(255 - red_, 255 - green_, 255 - blue_);
    }

    bool operator==(const GUIColor&) const = default;

private:
    std::uint8_t red_ = 0;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
    Kind kind_ = Kind::None;
};
