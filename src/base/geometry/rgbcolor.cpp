/*
 * Supplies shared black and white constants, whose references stay valid for the whole run, and
 * prints colours as numbers, since unconverted channels would print as characters.
 */
#include "base/geometry/rgbcolor.h"

#include <ostream>

const RgbColor& RgbColor::black() {
    static constexpr RgbColor kBlack;
    return kBlack;
}

const RgbColor& RgbColor::white() {
    static constexpr RgbColor kWhite(255, 255, 255);
    return kWhite;
}

std::ostream& operator<<(std::ostream& stream, const RgbColor& color) {
    return stream << '(' << int{color.red()} << ',' << int{color.green()} << ','
                  << int{color.blue()} << ')';
}
