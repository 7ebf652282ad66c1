#pragma once

#include "layout/format/formatline.h"
#include "layout/lines/alignedatomline.h"

class TabInstr;

/// A line of a paragraph, which follows tabs and aligns its atoms.
class ParagraphLine final : public AlignedAtomLine {
public:
    ParagraphLine(FormatLineRef format, const LineStart& start, const FormatInstr* lastInstr,
                  int left);

    /// The bounds and stops in force at the pen.
    const FormatLineRef& formatLine() const { return format_; }

    /// `following` is the paragraph's next instruction, if it has one.
    void insertInstr(GUICanvas& canvas, const FormatInstr& instr, const FormatInstr* following,
                     FormatLineList& list);

    /// Moves the text behind a right or centred tab into place, now that its width is known.
    void closeInstrInLine();

    /// Justifies, centres or right-aligns the line.
    void reformatLine(const AtomAlignment& alignment);

private:
    void changeFormatLine(FormatLine wanted, FormatLineList& list);
    std::optional<Tab> useTab(const TabInstr& instr);
    void setLeftBorder(const TabInstr& instr, FormatLineList& list);
    void defineTab(GUICanvas& canvas, const TabInstr& instr, FormatLineList& list);
    void justify(int free);
    void shiftFrom(std::size_t first, int distance);

    FormatLineRef format_;
    std::optional<Tab>
        openTab_;  ///< The right or centred stop that the text at the pen belongs to.
    const FormatInstr* followingInstr_ = nullptr;
};
