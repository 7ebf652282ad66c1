/*
 * Writes bare text: fonts and spans keep the base's empty handlers, and only blanks, tabs and line
 * ends remain of the layout.
 */
#pragma once

#include "view/export/exportwriter.h"

class PlainTextWriter final : public ExportWriter {
public:
    using ExportWriter::ExportWriter;

    void text(char byte) override {
        if (byte != '\r') latin1(byte == '~' ? ' ' : byte);
    }
    void latin1(char character) override {
        appendCharacter(out_, static_cast<unsigned char>(character));
    }
    void special(char16_t character) override {
        if (isUtf8()) return appendCharacter(out_, character);
        /* In Latin-1 a long dash becomes a hyphen, and a character without a spelling adds
           nothing. */
        out_ += spelledOut(character);
    }
    void paragraphBreak() override { out_ += lineEnd(); }
    void cellGap() override { out_ += '\t'; }
    void rowBreak() override { paragraphBreak(); }
    void indent() override { out_ += '\t'; }
};
