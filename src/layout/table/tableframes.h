#pragma once

#include "base/geometry/geometry.h"
#include "layout/table/tableinfo.h"

class GUICanvas;

/// Four bands along the inside of `box`, shaded so that the table stands out.
void drawTableFrame(GUICanvas& canvas, const GUIRect& box, int thickness);

/// Lines on the edges of `box`; they reach up to `kCellFrameOverhang` pixels beyond it.
void drawCellFrame(GUICanvas& canvas, const GUIRect& box, FrameFlags flags);
constexpr int kCellFrameOverhang = 2;
