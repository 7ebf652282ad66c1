#pragma once

#include "view/export/exportwriter.h"

/// Writes the body of an HTML page. No byte of an entry gets into it unescaped.
class HtmlWriter final : public ExportWriter {
public:
    explicit HtmlWriter(std::string_view imageDirectory, Encoding encoding = Encoding::Latin1)
        : ExportWriter(encoding), imageDirectory_(imageDirectory) {}

    /// The text of the headings so far, escaped.
    const std::string& title() const { return title_; }

    void text(char byte) override;
    void latin1(char character) override;
    void escaped(char character) override;
    void special(char16_t character) override;
    void font(Font font) override;
    void open(Span span) override;
    void close(Span span) override;
    void paragraphBreak() override;
    void cellGap() override { out_ += '\t'; }
    void rowBreak() override;
    void headerLine(std::string_view line) override;

private:
    std::string picture(const std::string& fileName) override;
    void switchFont(Font font);
    void appendEscaped(std::string& out, char32_t character) const;
    /// To the text, and to the title while a heading is open.
    void put(char32_t character);

    std::string imageDirectory_;
    std::string title_;
    Font font_ = Font::Plain;
};
