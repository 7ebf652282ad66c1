#pragma once

#include <cstdint>
#include <string_view>

class SourceReader;
class TextComposer;
struct EntryHeader;

/// Reads the "\t" tags of one parse of an entry, and counts the cells of the table begun last.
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
        std::int64_t cellsLeft = 0;
        int columnDefinitions = 0;
        int lineDefinitions = 0;
        int cellIndex = 0;
        bool open = false;
        bool inCell = false;

        bool startsLine() const;
    };

    /// False for a tag that does not exist.
    bool carryOut(std::string_view tag);

    void startTable();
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
};
