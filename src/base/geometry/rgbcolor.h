/*
 * Holds a colour as three bytes, with no alpha. Both the packed constructor and `setColor` go
 * through the three-channel constructor, so all channels are replaced together.
 */
#pragma once

#include <iosfwd>

/// An opaque colour, black by default.
class RgbColor {
public:
    constexpr RgbColor() = default;
    constexpr RgbColor(unsigned char red, unsigned char green, unsigned char blue)
        : red_(red), green_(green), blue_(blue) {}

    /// From 0x00BBGGRR: red is the *lowest* byte.
    constexpr explicit RgbColor(unsigned packed)
        : RgbColor(packed & 0xFF, packed >> 8 & 0xFF, packed >> 16 & 0xFF) {}

    static const RgbColor& black();
    static const RgbColor& white();

    constexpr unsigned char red() const { return red_; }
    constexpr unsigned char green() const { return green_; }
    constexpr unsigned char blue() const { return blue_; }

    void setColor(unsigned char red, unsigned char green, unsigned char blue) {
        *this = RgbColor(red, green, blue);
    }

    // The subtraction happens in int and stays within 0 to 255, so nothing is lost on narrowing:
    // (255,0,128) gives (0,255,127). Inverting twice restores the colour.
    constexpr RgbColor getInvert() const { return RgbColor(255 - red_, 255 - green_, 255 - blue_); }

    bool operator==(const RgbColor&) const = default;

private:
    unsigned char red_ = 0;
    unsigned char green_ = 0;
    unsigned char blue_ = 0;
};

/// Writes "(255,0,128)".
std::ostream& operator<<(std::ostream& stream, const RgbColor& color);
