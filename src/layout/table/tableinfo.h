#pragma once

/// How a table is to be drawn and sized.
struct TableInfo {
    int frame = 0;  ///< The outer frame in pen widths. With 0 the cells have no frame of their own.
    int spacing = 0;  ///< Between cells, and between cells and the table's edge.
    int padding = 0;  ///< Between a cell's frame and its content.
    int width = 0;
    bool widthGiven = false;
    bool widthInPercent = false;  ///< Of the available width; otherwise in design units.
    bool wrapCells = false;
};

struct TableItemInfo {
    int rowSpan = 1;
    int columnSpan = 1;
    int width = 0;  ///< In design units; 0 for none.
    bool noWidth = false;
};

/// The lines around a cell; a set of these bits.
using FrameFlags = unsigned;

constexpr FrameFlags kLeftLine = 0x01;
constexpr FrameFlags kTopLine = 0x02;
constexpr FrameFlags kRightLine = 0x04;
constexpr FrameFlags kBottomLine = 0x08;
constexpr FrameFlags kFullFrame = 0x10;  ///< Only counts on its own.
