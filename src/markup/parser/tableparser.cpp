/*
 * Turns the two-letter table tags into events, which pass through the text composer's writer so
 * that pending text stays ahead of them. A tag is dispatched by its letters and changes the state
 * of the current table, which later tags build on: the column definitions decide where lines
 * begin, and the cells left decide whether a cell tag opens a cell or ends the table. After a
 * complete tag the composer is told whether text may stand at this place. A table of a refused
 * size queues paragraphs instead of table events.
 */
#include "markup/parser/tableparser.h"

#include <charconv>
#include <limits>
#include <optional>

#include "base/hooks/messagefactory.h"
#include "layout/table/tableinstr.h"
#include "markup/actions/styleevents.h"
#include "markup/actions/tableevents.h"
#include "markup/actions/textevents.h"
#include "markup/events/sourcereader.h"
#include "markup/parser/entryheader.h"
#include "markup/parser/textcomposer.h"

namespace {

constexpr std::string_view kWhiteSpace = " \r\n";

/// The letters that table tags begin with. Any other one is passed over in silence.
constexpr std::string_view kTagInitials = "acefl";

/// From the outermost to the innermost.
constexpr std::string_view kTableStyles[] = {"Table", "Center", "Middle"};

struct StyleTag {
    std::string_view tag;
    std::string_view style;
};

constexpr StyleTag kColumnStyles[] = {
    {"cl", "Left"}, {"cm", "Center"}, {"cr", "Right"}, {"fl", ""}};
constexpr StyleTag kLineStyles[] = {{"lt", "Top"}, {"lm", "Middle"}, {"lb", "Bottom"}, {"fu", ""}};

/// 0 without digits; the highest number for one that is too long.
int readNumber(SourceReader& source) {
    const std::string_view digits = source.takeWhile("0123456789");
    // `from_chars` leaves the number alone when the value does not fit, so 99999999999 yields the
    // preset maximum.
    int number = digits.empty() ? 0 : std::numeric_limits<int>::max();
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

struct TableHeader {
    std::optional<int> columns;
    std::optional<int> lines;
    bool automatic = false;

    // A count of 0 is present too; its validity is checked later, in `hasRoomFor`.
    bool isComplete() const { return columns && lines; }
};

TableHeader readHeader(SourceReader& source) {
    TableHeader header;
    source.skip();
    // "\tcn3\tln2" ends the loop with 3 columns and 2 lines, and the order of the two is free. An
    // unknown item ends it as well, and has then been consumed.
    while (!header.isComplete()) {
        source.takeWhile(kWhiteSpace);
        source.skip();
        const std::string_view item = source.take(3);
        if (item == "tcn") {
            header.columns = readNumber(source);
        } else if (item == "tln") {
            header.lines = readNumber(source);
        } else if (item == "tau") {
            header.automatic = true;
        } else {
            break;
        }
    }
    // The loop stops at the second count, so a "\tau" right behind it is taken here.
    if (!header.automatic) header.automatic = source.accept("\\tau");
    return header;
}

/// Whether the cell that begins here only lends its room to a neighbour.
bool isExpandedCell(SourceReader ahead) {
    // The reader is a copy, so the "\ted" or "\ter" seen here is still carried out later as a tag
    // of its own.
    ahead.takeWhile(kWhiteSpace);
    return ahead.accept("\\te");
}

}  // namespace

bool TableParser::Table::startsLine() const {
    // A column definition describes a border between columns, so there is one more than cells.
    const int cellsPerLine = columnDefinitions == 1 ? columns : columnDefinitions - 1;
    // Four definitions make lines of three cells, so cells 3 and 6, counted from 0, begin a new
    // line. The first cell never does. A single definition falls back on the header's column
    // count, which also keeps the divisor from being 0.
    return cellIndex != 0 && cellIndex % cellsPerLine == 0;
}

void TableParser::parseTableTag() {
    const std::string_view tag = source_.take(2);
    if (tag.size() < 2) return;

    const int first = static_cast<unsigned char>(tag[0]);
    const int second = static_cast<unsigned char>(tag[1]);
    const char* id = header_.id.c_str();
    // A misplaced tag is reported, yet still carried out below.
    if (!table_.open && first != 'a') {
        messageFactory()->logError(
            "%s - table must start with \\ta instead of unexpected  \\t%c (%d)\n", id, first,
            first);
    } else if (table_.open && first == 'a') {
        messageFactory()->logError("%s - table contains unexpected  \\t%c (%d)\n", id, first,
                                   second);
    }

    if (!carryOut(tag) && kTagInitials.find(tag[0]) != std::string_view::npos) {
        messageFactory()->logError("%s - table contains wrong characters \\t%c%c (%d)\n", id, first,
                                   second, second);
    }
    // A refused table counts as being in a cell from its start, so its text is kept.
    text_.setBetweenCells(table_.open && !table_.inCell);
}

bool TableParser::carryOut(std::string_view tag) {
    for (const StyleTag& known : kColumnStyles) {
        if (known.tag != tag) continue;
        // The count so far names the definition, so a style belongs to the last "\tcd" before it.
        setStyle<SetColumnStyleEvent>(table_.columnDefinitions, known.style);
        return true;
    }
    for (const StyleTag& known : kLineStyles) {
        if (known.tag != tag) continue;
        setStyle<SetLineStyleEvent>(table_.lineDefinitions, known.style);
        return true;
    }

    if (tag == "ab") {
        startTable();
    } else if (tag == "cc") {
        nextCell();
    } else if (tag == "cd") {
        ++table_.columnDefinitions;
    } else if (tag == "ld") {
        defineLine();
    } else if (tag == "ed" || tag == "er") {
        if (!table_.refused) text_.events().add<ExpandCellEvent>(tag == "er");
    } else {
        // The counts of a table start are consumed by `readHeader`; met elsewhere they have no
        // effect, but they are known tags.
        return tag == "cn" || tag == "ln";
    }
    return true;
}

void TableParser::startTable() {
    const TableHeader header = readHeader(source_);
    // Nothing has been queued yet, and the state of the table before stays as it was.
    if (!header.isComplete()) return;
    if (!hasRoomFor(*header.columns, *header.lines)) {
        startParagraph();
        table_ = {.lines = *header.lines, .open = true, .inCell = true, .refused = true};
        return;
    }

    text_.endWordAndParagraph();
    for (const std::string_view style : kTableStyles) {
        text_.events().add<StartStyleEvent>(style);
    }
    text_.events().add<StartTableEvent>(*header.columns, *header.lines, header.automatic);
    table_ = {.columns = *header.columns,
              .lines = *header.lines,
              .cellsLeft = *header.columns * *header.lines,
              .open = true};
    // Cells that a table never fills stay in this sum after the next table has replaced it.
    unfilledSlots_ += table_.cellsLeft;
}

/// Slots take memory as soon as they are announced, so all tables of an entry share one limit.
bool TableParser::hasRoomFor(int columns, int lines) const {
    // The product is formed only after `isValidSize` has accepted the two factors.
    return TableSizeInstr::isValidSize(columns, lines) &&
           unfilledSlots_ + columns * lines <= TableSizeInstr::kMaxSlots;
}

void TableParser::startParagraph() {
    text_.endWordAndParagraph();
    text_.events().add<StartParagraphEvent>();
}

void TableParser::nextCell() {
    if (table_.refused) {
        // The first cell uses the paragraph that `startTable` has opened.
        if (table_.cellIndex++ > 0) startParagraph();
    } else if (table_.cellsLeft > 0) {
        --table_.cellsLeft;
        --unfilledSlots_;
        openTableCell();
    } else {
        // With 2 columns and 3 lines, six "\tcc" open cells and the seventh ends the table.
        source_.skip();
        closeCellAndTable();
    }
}

void TableParser::openTableCell() {
    EventWriter& events = text_.events();
    // An expanded cell got no start event, so it gets no end event here.
    if (table_.inCell) {
        text_.endWordAndParagraph();
        events.add<EndTableCellEvent>();
    }
    if (table_.startsLine()) events.add<StartTableLineEvent>();
    // Expanded cells count too, or the following lines would begin too late.
    ++table_.cellIndex;

    table_.inCell = !isExpandedCell(source_);
    if (!table_.inCell) return;
    events.add<StartTableCellEvent>();
    events.add<StartParagraphEvent>();
    // Bold and italic must not carry over from the cell before.
    text_.setSwitch(TextComposer::Switch::Bold, false);
    text_.setSwitch(TextComposer::Switch::Italic, false);
}

void TableParser::closeCellAndTable() {
    if (!table_.open) {
        messageFactory()->logError("%s - closing cell and table that was not open\n",
                                   header_.id.c_str());
    }
    EventWriter& events = text_.events();
    text_.endWordAndParagraph();
    events.add<EndTableCellEvent>();
    events.add<EndTableEvent>();
    // In reverse, so that the style opened last is closed first.
    for (auto style = std::rbegin(kTableStyles); style != std::rend(kTableStyles); ++style) {
        events.add<EndStyleEvent>(*style);
    }
    events.add<StartParagraphEvent>();
    table_.open = false;
}

void TableParser::defineLine() {
    ++table_.lineDefinitions;
    // There is one border more than lines: 2 lines allow 3 definitions, and the fourth is
    // reported.
    if (table_.lineDefinitions - 1 <= table_.lines) return;
    messageFactory()->logError("%s - table has more lines defs \\tld than specified linenr=%d\n",
                               header_.id.c_str(), table_.lineDefinitions);
}

template <typename Event>
void TableParser::setStyle(int definition, std::string_view style) {
    // "1-3,5" makes two events, one for 1 to 3 and one for 5 to 5.
    do {
        const int first = readNumber(source_);
        const int last = source_.accept("-") ? readNumber(source_) : first;
        // The ranges of a refused table are read all the same, or they would be left in the
        // source.
        if (!table_.refused)
            text_.events().add<Event>(definition, first, last, style, style.empty());
    } while (source_.accept(","));
}
