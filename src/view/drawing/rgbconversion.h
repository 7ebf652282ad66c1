/*
 * Carries the three components over; the result counts as set, even for black.
 */
#pragma once

#include "base/geometry/rgbcolor.h"
#include "view/drawing/guicolor.h"

constexpr GUIColor toGUIColor(const RgbColor& color) {
    return {color.red(), color.green(), color.blue()};
}
