/*
 * Passes each step of building a table on to the generator: the table, its rows and its cells
 * directly, but size, joined cells and range styles as format instructions.
 */
#include "markup/actions/tableevents.h"

#include "base/hooks/textviewerfactory.h"
#include "layout/table/tableinfo.h"
#include "layout/table/tableinstr.h"
#include "markup/generator/api.h"
#include "markup/style/stylesheet.h"

bool StartTableEvent::execute(API& api, StyleSheet&) {
    // One flag decides both settings: with automatic width the cells also wrap.
    const TableInfo info{.padding = textviewerFactory()->tableCellPadding(),
                         .widthInPercent = automaticWidth,
                         .wrapCells = automaticWidth};
    // Without a table atom the size instruction is never made, and the action fails.
    return api.createTableAtom(offset(), info) &&
           api.insertFormatInstruction(std::make_unique<TableSizeInstr>(offset(), columns, rows));
}

bool StartTableLineEvent::execute(API& api, StyleSheet&) {
    return api.insertTableRow(offset());
}

bool StartTableCellEvent::execute(API& api, StyleSheet&) {
    return api.createTableItemAtom(offset(), TableItemInfo()) != nullptr;
}

bool ExpandCellEvent::execute(API& api, StyleSheet&) {
    // The instruction takes the opposite sense, so `toTheRight` goes in negated.
    return api.insertFormatInstruction(std::make_unique<TableExpandInstr>(offset(), !toTheRight));
}

bool SetColumnStyleEvent::execute(API& api, StyleSheet& sheet) {
    return api.insertFormatInstruction(std::make_unique<TableColumnStyleInstr>(
        offset(), sheet.getStyle(style), frame, index, first, last));
}

bool SetLineStyleEvent::execute(API& api, StyleSheet& sheet) {
    return api.insertFormatInstruction(std::make_unique<TableRowStyleInstr>(
        offset(), sheet.getStyle(style), frame, index, first, last));
}
