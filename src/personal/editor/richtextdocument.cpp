/*
 * Carries formatted text between a QTextDocument and rich text, with Line as the form in between.
 * richTextOf collects the document's lines and writes a paragraph for each; setRichText has a
 * RichTextReader cut its input into lines, which it then inserts. textFormatOf and charFormatOf
 * translate between Qt's formats and TextFormat, so a new format has to be added to both.
 */
#include "personal/editor/richtextdocument.h"

#include <utility>
#include <vector>

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "personal/editor/richtextsyntax.h"
#include "personal/editor/storabletext.h"
#include "viewer/util/qtext.h"

namespace {

/// A line as the runs of one format that it is made of.
class Line {
public:
    struct Run {
        TextFormat format;
        QString text;
    };

    void append(QChar character, const TextFormat& format) {
        // A run is made just when a character is about to go into it, so no run is empty.
        // endsInWord relies on this when it looks at the last character.
        if (runs_.empty() || runs_.back().format != format) runs_.push_back({format, {}});
        runs_.back().text += character;
    }
    bool isEmpty() const { return runs_.empty(); }
    bool endsInWord() const { return !isEmpty() && runs_.back().text.back() != ' '; }
    const std::vector<Run>& runs() const { return runs_; }

private:
    std::vector<Run> runs_;
};

// The counterpart of textFormatOf. Superscript and subscript are values of one property, so
// subscript would win if both flags were set.
QTextCharFormat charFormatOf(const TextFormat& format) {
    QTextCharFormat result;
    if (format.bold) result.setFontWeight(QFont::Bold);
    if (format.italic) result.setFontItalic(true);
    if (format.underline) result.setFontUnderline(true);
    if (format.red) result.setForeground(Qt::red);
    if (format.superscript) result.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    if (format.subscript) result.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    return result;
}

std::vector<Line> linesOf(const QTextDocument& document) {
    std::vector<Line> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Added before the block's text is looked at, so an empty block still counts as a line and
        // lines.back() is there for the first character.
        lines.emplace_back();
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const TextFormat format = textFormatOf(part.fragment().charFormat());
            for (const QChar character : storableText(part.fragment().text())) {
                if (character == '\n')
                    lines.emplace_back();
                else
                    lines.back().append(character, format);
            }
        }
    }
    return lines;
}

// Reads one text and is then used up, as read moves the lines out. Lines begin at an opening p
// tag; text in front of the first one goes into the line that lines_ starts with.
class RichTextReader {
public:
    explicit RichTextReader(Blanks blanks) : blanks_(blanks) {}

    std::vector<Line> read(std::string_view text) {
        while (!text.empty()) {
            if (text.starts_with('<')) {
                // A tag that readQtRichTag cannot make out is ignored. The call has to move `text`
                // on in that case too, or the loop would not end.
                if (const auto tag = readQtRichTag(text)) apply(*tag);
            } else if (std::string_view name; text.starts_with('&')) {
                readQtRichEntity(text, name);
                for (const QChar character : QString::fromStdU32String(entityText(name)))
                    add(character);
            } else {
                // The text is Latin-1, whose byte values are also the Unicode values. The cast
                // keeps those from 0x80 up from turning negative.
                add(QChar(static_cast<unsigned char>(text.front())));
                text.remove_prefix(1);
            }
        }
        // The break behind the title, and that which ends the last line, begin no line.
        if (lines_.back().isEmpty()) lines_.pop_back();
        // The check is needed because an empty text has just lost its only line. At most one empty
        // line goes at each end: "<p></p><p>A</p>" keeps the empty line in front of A, as only the
        // line from the start of reading is removed.
        if (!lines_.empty() && lines_.front().isEmpty()) lines_.erase(lines_.begin());
        return std::move(lines_);
    }

private:
    void apply(const QtRichTag& tag) {
        // Opening and closing tags alike replace the format. No outer format is remembered, so the
        // end of an inner span does not bring one back.
        if (tag.name == "span") format_ = formatOfSpan(tag.attributes);
        if (tag.name == "p" && tag.opens) lines_.emplace_back();
    }

    void add(QChar character) {
        Line& line = lines_.back();
        if (character == '\n' || character == '\r' ||
            (character == ' ' && blanks_ == Blanks::Collapse)) {
            // A row of white space keeps the format of its first character, which the one blank
            // that may replace it will get.
            if (!gap_) gap_ = format_;
            return;
        }
        // Clears the gap whether or not it is used. With Blanks::Collapse, "ab", two blanks, a
        // newline and "cd" become "ab cd". A newline between two paragraphs leaves nothing, as the
        // new line is still empty and so does not end in a word.
        const auto gap = std::exchange(gap_, std::nullopt);
        if (gap && line.endsInWord() && character != ' ') line.append(' ', *gap);
        line.append(character, format_);
    }

    Blanks blanks_;
    std::vector<Line> lines_{1};
    TextFormat format_;
    std::optional<TextFormat> gap_;  ///< White space that counts only between two words.
};

}  // namespace

TextFormat textFormatOf(const QTextCharFormat& format) {
    // Any weight above normal counts as bold, which includes the 600 that getSpanAttributes
    // writes.
    return {.bold = format.fontWeight() > QFont::Normal,
            .italic = format.fontItalic(),
            .underline = format.fontUnderline(),
            .red = format.foreground().color() == Qt::red,
            .superscript = format.verticalAlignment() == QTextCharFormat::AlignSuperScript,
            .subscript = format.verticalAlignment() == QTextCharFormat::AlignSubScript};
}

std::string richTextOf(const QTextDocument& document) {
    std::string richText;
    for (const Line& line : linesOf(document)) {
        richText += "<p>";
        for (const auto& [format, text] : line.runs()) {
            // Each run gets a new state, so its span is opened without regard to the run before.
            // The end tag is therefore written by hand.
            richText += QtRichFormatState(format).getSpanAttributes();
            richText += escapedRichText(text) + "</span>";
        }
        richText += "</p>";
    }
    return richText;
}

void setRichText(QTextDocument& document, std::string_view richText, Blanks blanks) {
    QTextCursor cursor(&document);
    // Groups the removal and all insertions into a single step for undo.
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();

    bool isFirst = true;
    for (const Line& line : RichTextReader(blanks).read(richText)) {
        // A document keeps one block even when emptied, and the first line goes into that.
        // Breaking before it as well would put an empty line on top. The empty formats keep a new
        // block from taking over those of the block before it.
        if (!std::exchange(isFirst, false)) cursor.insertBlock({}, {});
        for (const auto& [format, text] : line.runs())
            cursor.insertText(text, charFormatOf(format));
    }
    cursor.endEditBlock();
}
