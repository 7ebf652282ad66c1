#pragma once

#include <string_view>

class SourceReader;
class TextComposer;
struct EntryHeader;

/// Reads the "\t" tags of one parse of an entry, and counts the cells of the table begun last.
/// An impossible size makes no table; each of its cells becomes a paragraph instead.
class TableParser {
public:
    TableParser(SourceReader& source, TextComposer& text, const EntryHeader& header)
        : source_(source), text_(text), header_(header) {}

    /// The source stands behind the "\t".
    void parseTableTag();

private:
    struct Table {
        int columns = -1;
        int lines = -1;
        int cellsLeft = 0;
        int columnDefinitions = 0;
        int lineDefinitions = 0;
        int cellIndex = 0;
        bool open = false;
        bool inCell = false;
        bool refused = false;  ///< Its end is not known, so it lasts until the next table.

        bool startsLine() const;
    };

    /// False for a tag that does not exist.
    bool carryOut(std::string_view tag);

    void startTable();
    bool hasRoomFor(int columns, int lines) const;
    void startParagraph();
    void nextCell();
    void openTableCell();
    void closeCellAndTable();
    void defineLine();

    /// One event for each of the ranges that follow. The empty style stands for a frame line.
    template <typename Event>
    void setStyle(int definition, std::string_view style);

    SourceReader& source_;
    TextComposer& text_;
    const EntryHeader& header_;
    Table table_;
    int unfilledSlots_ = 0;  ///< Announced by all tables so far, and still without a "\tcc".
};
