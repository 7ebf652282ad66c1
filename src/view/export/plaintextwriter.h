#pragma once

#include "view/export/exportwriter.h"

class PlainTextWriter final : public ExportWriter {
public:
    void text(char byte) override {
        if (byte != '\r') latin1(byte == '~' ? ' ' : byte);
    }
    void latin1(char character) override { out_ += character; }
    void special(char16_t character) override { out_ += spelledOut(character); }
    void paragraphBreak() override { out_ += "\r\n"; }
    void cellGap() override { out_ += '\t'; }
    void rowBreak() override { paragraphBreak(); }
    void indent() override { out_ += '\t'; }
};
