#pragma once

#include <string>
#include <string_view>
#include <utility>

/// One output format. `walkMarkup` tells it what an entry holds, and it collects the result.
class ExportWriter {
public:
    /// Latin-1 drops or spells out the characters that it lacks, and ends lines with CR LF. UTF-8
    /// keeps every character whole, and ends lines with LF.
    enum class Encoding { Latin1, Utf8 };

    /// What a tag with braces encloses.
    enum class Span { Subscript, Superscript, Underline, Link };

    /// The values are the digits of the short tags.
    enum class Font : char {
        Plain = '0',
        Title = '1',
        Italic = '2',
        BoldItalic = '3',
        Bold = '4',
        ColorOn = '5',
        ColorOff = '6',
        Keyword = '7',  ///< Bold on screen.
    };

    explicit ExportWriter(Encoding encoding = Encoding::Latin1) : encoding_(encoding) {}
    virtual ~ExportWriter() = default;

    /// Whether a letter with marks comes as itself, rather than as its base letter.
    virtual bool takesWholeLetters() const { return encoding_ == Encoding::Utf8; }

    std::string takeText() { return std::move(out_); }
    std::size_t size() const { return out_.size(); }

    /// A byte of running text, in which "~" stands for a blank. It is never a line feed.
    virtual void text(char byte) = 0;

    /// A Latin-1 character of running text that stands for itself.
    virtual void latin1(char character) = 0;

    /// A character that an at sign has robbed of its meaning in the markup.
    virtual void escaped(char character) { latin1(character); }

    /// A character beyond Latin-1; without its marks if it is a composed letter, unless the writer
    /// takes whole letters.
    virtual void special(char16_t character) = 0;

    virtual void font(Font) {}

    /// Always in pairs, properly nested.
    virtual void open(Span) {}
    virtual void close(Span) {}

    virtual void paragraphBreak() = 0;
    virtual void cellGap() = 0;
    virtual void rowBreak() = 0;

    /// The start of an indented block, or a tab stop in it.
    virtual void indent() {}

    /// The whole line, from its "@C" on.
    virtual void headerLine(std::string_view) {}

    /// Puts a picture before its caption, which began when `size` was `position`.
    void insertPicture(std::size_t position, std::string_view fileName) {
        out_.insert(position, picture(std::string(fileName)));
    }

protected:
    /// The no-break space of the markup, and its unit separator.
    static bool standsForBlank(char byte) { return byte == '~' || byte == '\x1F'; }

    /// How a format without special characters spells the dashes and the ligature; empty for
    /// others.
    static std::string_view spelledOut(char16_t character) {
        if (character == u'–' || character == u'—') return "-";
        if (character == u'Œ') return "OE";
        return character == u'œ' ? "oe" : "";
    }

    virtual std::string picture(const std::string& /*fileName*/) { return {}; }

    bool isUtf8() const { return encoding_ == Encoding::Utf8; }
    std::string_view lineEnd() const { return isUtf8() ? "\n" : "\r\n"; }

    /// One byte in Latin-1, which must then hold the character.
    void appendCharacter(std::string& out, char32_t character) const;

    std::string out_;

private:
    Encoding encoding_;
};
