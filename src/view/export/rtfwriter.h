#pragma once

#include "view/export/exportwriter.h"

/// Writes the body of an RTF document whose font 0 is that of the text and whose colour 1 is red.
class RtfWriter final : public ExportWriter {
public:
    explicit RtfWriter(bool withSpecialCharacters)
        : withSpecialCharacters_(withSpecialCharacters) {}

    /// A letter with marks is written whole where special characters are, with its base letter
    /// for readers that know no Unicode.
    bool takesWholeLetters() const override { return withSpecialCharacters_; }
    void text(char byte) override;
    void latin1(char character) override;
    void special(char16_t character) override;
    void font(Font font) override;
    void open(Span span) override;
    void close(Span span) override;
    void paragraphBreak() override { out_ += "\\par "; }
    void cellGap() override { out_ += "\\tab "; }
    void rowBreak() override { paragraphBreak(); }

private:
    std::string picture(const std::string& fileName) override;

    bool withSpecialCharacters_;
    bool colorOn_ = false;
    bool underlineOn_ = false;
};
