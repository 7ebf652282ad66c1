#include "view/export/markupwalker.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "base/encoding/bookcode.h"
#include "base/util/numbers.h"
#include "markup/events/sourcereader.h"
#include "markup/parser/characters.h"
#include "markup/parser/picturereference.h"
#include "view/export/exportwriter.h"
#include "view/export/plaintextwriter.h"
#include "view/styles/specialcharacters.h"

namespace {

using Span = ExportWriter::Span;

constexpr std::string_view kLineEnds = "\r\n";
constexpr std::string_view kDigits = "0123456789";

/// Deeper tags still pair with their braces, but have no effect: the output has readers too.
constexpr std::size_t kMaxDepth = 32;

/// The table tags that ranges of columns or lines follow.
constexpr std::string_view kRangeTags[] = {"cl", "cm", "cr", "fl", "lt", "lm", "lb", "fu"};

/// A tag that waits for its closing brace.
struct OpenTag {
    enum class Kind { Span, Anchor, Table };

    Kind kind;
    std::optional<Span> span{};
    std::size_t outputStart = 0;
};

/// As it starts, it serves the cells of a piece of markup that lacks its table's header.
struct Table {
    int columns = 0;
    std::optional<int> lines{};
    int column = -1;  ///< Counted from 1.
    std::int64_t cells = 0;
    bool braced = false;
    bool inHeader = false;  ///< Up to the first cell.

    bool isFull() const { return lines && cells == std::int64_t{columns} * *lines; }

    /// Without braces or a size it is no table, and may never get a cell.
    bool hidesText() const { return inHeader && (braced || (lines && columns > 0)); }
};

class MarkupWalker {
public:
    MarkupWalker(std::string_view markup, ExportWriter& writer)
        : source_(markup), writer_(writer) {}

    void run() {
        readAll();
        while (!open_.empty()) {
            closeTag();
        }
    }

    void continueFrom(std::string_view before);

private:
    void readAll() {
        while (!source_.atEnd()) {
            readToken();
        }
    }

    bool isInside(OpenTag::Kind kind) const { return !open_.empty() && open_.back().kind == kind; }

    void readToken();
    void readCharacter();
    void readTwoByteCharacter(int lead);
    void readShortTag();
    void readLongTag();
    void readSpan(Span span);
    void endUnclosedAnchor();
    void readAnchorTarget();
    void readBlockTag();
    void readTableTag();
    void nextCell();
    bool nextIsCharacter() const;
    void skipCharacter() { source_.skip(bookcode::isLead(source_.peek()) ? 2 : 1); }
    void skipArgument();
    void skipToBrace();
    void closeTag();

    SourceReader source_;
    ExportWriter& writer_;
    std::vector<OpenTag> open_;
    Table table_;
};

void MarkupWalker::readToken() {
    if (source_.accept("@")) return readShortTag();
    if (source_.accept("\\")) return readLongTag();
    if (!open_.empty() && source_.accept("}")) return closeTag();
    if (isInside(OpenTag::Kind::Anchor) && source_.accept(";")) return readAnchorTarget();
    if (table_.hidesText()) return skipCharacter();
    readCharacter();
}

/// A piece of an entry goes on in the table and the braces that the markup before it opened, so
/// that its cells keep their places, its closing braces are not taken for text, and what is raised
/// or lowered stays so.
void MarkupWalker::continueFrom(std::string_view before) {
    PlainTextWriter ignored;
    MarkupWalker reader(before.substr(0, before.find('\0')), ignored);
    reader.readAll();
    table_ = reader.table_;
    open_ = std::move(reader.open_);
    for (OpenTag& tag : open_) {
        tag.outputStart = 0;
        if (tag.span) writer_.open(*tag.span);
    }
}

void MarkupWalker::readCharacter() {
    const int byte = source_.get();
    if (bookcode::isLead(byte)) return readTwoByteCharacter(byte);
    // A bar escaped with the lead byte or the at sign stands for itself.
    if (byte == '|') return writer_.latin1(static_cast<char>(kMiddleDot));
    writer_.text(byte == '\n' ? ' ' : static_cast<char>(byte));
}

void MarkupWalker::readTwoByteCharacter(int lead) {
    const int trail = source_.get();
    if (trail == SourceReader::kEnd) return;
    if (lead == bookcode::kLatin1Lead) return writer_.latin1(static_cast<char>(trail));

    long code = bookcode::decode(lead, trail);
    if (code <= 0) return;
    if (!writer_.takesWholeLetters()) code = baseLetterOf(code);
    const char16_t character = realCharacter(static_cast<char16_t>(code));
    if (character > 0xFF) return writer_.special(character);
    writer_.latin1(static_cast<char>(character));
}

void MarkupWalker::readShortTag() {
    if (source_.peek() == 'C') {
        source_.skip(-1);
        return writer_.headerLine(source_.takeUntil(kLineEnds));
    }
    const int tag = source_.get();
    if (tag >= '0' && tag <= '7') return writer_.font(static_cast<ExportWriter::Font>(tag));
    if (tag == '8' || tag == '9' || tag == 'S' || tag == SourceReader::kEnd) return;
    writer_.escaped(static_cast<char>(tag));
}

/// The backslash of an unknown tag is dropped, and the rest is text.
void MarkupWalker::readLongTag() {
    if (source_.accept("\\")) {
        source_.takeWhile(kLineEnds);
        return writer_.paragraphBreak();
    }
    if (source_.rest().starts_with("s{") || source_.rest().starts_with("S{")) endUnclosedAnchor();
    if (source_.accept("sub")) return readSpan(Span::Subscript);
    if (source_.accept("sup")) return readSpan(Span::Superscript);
    if (source_.accept("s")) return readSpan(Span::Link);
    if (source_.accept("u")) return readSpan(Span::Underline);
    if (source_.accept("S{")) return open_.push_back({OpenTag::Kind::Anchor, {}, writer_.size()});
    if (source_.accept("S")) return;
    if (source_.accept("w") || source_.accept("F")) return skipArgument();
    if (source_.accept("e")) return readBlockTag();
    if (source_.accept("t")) return readTableTag();
}

bool MarkupWalker::nextIsCharacter() const {
    return !source_.atEnd() &&
           std::string_view("@\\}").find(source_.rest()[0]) == std::string_view::npos;
}

/// Without a brace, the tag holds for one character.
void MarkupWalker::readSpan(Span span) {
    const bool braced = source_.accept("{");
    if (!braced && !nextIsCharacter()) return;

    open_.push_back({OpenTag::Kind::Span});
    if (open_.size() <= kMaxDepth) {
        open_.back().span = span;
        writer_.open(span);
    }
    if (braced) return;
    readCharacter();
    closeTag();
}

void MarkupWalker::closeTag() {
    const OpenTag tag = open_.back();
    open_.pop_back();
    if (tag.span) writer_.close(*tag.span);
    if (tag.kind == OpenTag::Kind::Table) table_.inHeader = false;
}

/// Anchors do not nest. One that stayed open would take the next ";" of the text for its own.
void MarkupWalker::endUnclosedAnchor() {
    if (isInside(OpenTag::Kind::Anchor)) closeTag();
}

/// From the first ";" of an anchor to its brace.
void MarkupWalker::readAnchorTarget() {
    if (source_.accept(".I")) {
        if (const std::optional<PictureReference> picture = readPictureReference(source_)) {
            writer_.insertPicture(open_.back().outputStart, picture->name);
        }
    }
    skipToBrace();
}

/// Leaves the brace unread.
void MarkupWalker::skipToBrace() {
    while (!source_.atEnd() && source_.peek() != '}') {
        const int byte = source_.get();
        if (byte == '@' || bookcode::isLead(byte)) source_.skip();
    }
}

void MarkupWalker::skipArgument() {
    if (source_.accept("{")) {
        skipToBrace();
        source_.skip();
    } else if (nextIsCharacter()) {
        skipCharacter();
    }
}

void MarkupWalker::readBlockTag() {
    const int tag = source_.get();
    if (tag == 'b') skipArgument();
    if (tag == 'b' || tag == 'k' || tag == 'y') writer_.indent();
}

void MarkupWalker::readTableTag() {
    const std::string_view tag = source_.take(2);
    if (tag == "ab") {
        table_ = {.column = 0, .braced = source_.accept("{"), .inHeader = true};
        if (table_.braced) open_.push_back({OpenTag::Kind::Table});
    } else if (tag == "cc") {
        nextCell();
    } else if (tag == "cn" || tag == "ln") {
        const int number = leadingInt(source_.takeWhile(kDigits));
        if (table_.inHeader && tag == "cn") table_.columns = number;
        if (table_.inHeader && tag == "ln") table_.lines = number;
    } else if (std::ranges::count(kRangeTags, tag) > 0) {
        source_.takeWhile("0123456789,-");
    }
    if (table_.inHeader) source_.takeWhile(" \r\n");
}

void MarkupWalker::nextCell() {
    // The tag behind the last cell closes the table, with the byte that stands for its brace.
    if (table_.isFull() && !table_.braced && (nextIsCharacter() || source_.peek() == '}'))
        source_.skip();
    table_.inHeader = false;
    ++table_.cells;

    if (table_.column >= 1 && table_.column < table_.columns) writer_.cellGap();
    if (++table_.column <= table_.columns) return;
    table_.column = 1;
    writer_.rowBreak();
}

}  // namespace

void walkMarkup(std::string_view markup, ExportWriter& writer, std::string_view before) {
    MarkupWalker walker(markup.substr(0, markup.find('\0')), writer);
    if (!before.empty()) walker.continueFrom(before);
    walker.run();
}
