#pragma once

#include <string>
#include <string_view>

#include "markup/actions/textevents.h"

// The actions that build a table.

struct StartTableEvent final : ActionEvent {
    StartTableEvent(int offset, int columns, int rows, bool automaticWidth)
        : ActionEvent(offset), columns(columns), rows(rows), automaticWidth(automaticWidth) {}
    bool execute(API& api, StyleSheet& sheet) override;

    int columns;
    int rows;
    bool automaticWidth;
};

struct EndTableEvent final : CloseAtomEvent {
    using CloseAtomEvent::CloseAtomEvent;
};

struct StartTableLineEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct StartTableCellEvent final : ActionEvent {
    using ActionEvent::ActionEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct EndTableCellEvent final : CloseAtomEvent {
    using CloseAtomEvent::CloseAtomEvent;
};

/// Gives the next slot to the cell on its left, or else to the one above it.
struct ExpandCellEvent final : ActionEvent {
    ExpandCellEvent(int offset, bool toTheRight) : ActionEvent(offset), toTheRight(toTheRight) {}
    bool execute(API& api, StyleSheet& sheet) override;

    bool toTheRight;
};

/// A style or a frame line for the cells `first` to `last` of one column or row.
struct CellRangeStyleEvent : ActionEvent {
    CellRangeStyleEvent(int offset, int index, int first, int last, std::string_view style,
                        bool frame)
        : ActionEvent(offset), index(index), first(first), last(last), style(style), frame(frame) {}

    int index;
    int first;
    int last;
    std::string style;
    bool frame;
};

struct SetColumnStyleEvent final : CellRangeStyleEvent {
    using CellRangeStyleEvent::CellRangeStyleEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};

struct SetLineStyleEvent final : CellRangeStyleEvent {
    using CellRangeStyleEvent::CellRangeStyleEvent;
    bool execute(API& api, StyleSheet& sheet) override;
};
