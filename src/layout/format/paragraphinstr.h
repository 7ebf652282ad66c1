#pragma once

#include <string>
#include <string_view>

#include "layout/format/formatinstr.h"
#include "markup/style/styleattrs.h"

/// The instructions that paragraphs follow.
class ParagraphInstr : public FormatInstr {
public:
    using FormatInstr::FormatInstr;
};

class BreakLineInstr final
    : public FormatInstrOf<BreakLineInstr, FormatInstr::Type::BreakLine, ParagraphInstr> {
public:
    using FormatInstrOf::FormatInstrOf;

    std::string getData() const override { return "\n"; }
};

class TabInstr : public ParagraphInstr {
public:
    /// The text column of a list item.
    static constexpr std::string_view LEFT_BORDER_TAB = "LeftBorder_vorbel";

    /// The right edge of a list item's counter.
    static constexpr std::string_view LEFT_COUNTER_TAB = "LeftCounter_vorbel";

    /// The next of the regular stops, whatever named ones come before it.
    static constexpr std::string_view EIGHT_TAB = "PRE_TAB";

    TabInstr(int position, std::string_view name, HAlignType alignment)
        : ParagraphInstr(position), name_(name), alignment_(alignment) {}

    const std::string& name() const { return name_; }
    HAlignType alignment() const { return alignment_; }

private:
    std::string name_;
    HAlignType alignment_;
};

/// Defines the named stop where the pen stands.
class TabDefinitionInstr final
    : public FormatInstrOf<TabDefinitionInstr, FormatInstr::Type::TabDefinition, TabInstr> {
public:
    TabDefinitionInstr(int position, std::string_view name, HAlignType alignment,
                       const NumberAttr& number = NumberAttr::UNDEFINED)
        : FormatInstrOf(position, name, alignment), number_(number) {}

    /// The place that a style sheet asked for. Layout does not consult it.
    const NumberAttr& number() const { return number_; }

private:
    NumberAttr number_;
};

/// Moves the pen to the named stop, or without a name to the next one.
class TabUseInstr : public FormatInstrOf<TabUseInstr, FormatInstr::Type::TabUse, TabInstr> {
public:
    using FormatInstrOf::FormatInstrOf;
};

/// Moves the pen to the named stop and lets the following lines start there. Without a name they
/// start at the paragraph's left bound again.
class TabLeftBorderInstr final
    : public FormatInstrOf<TabLeftBorderInstr, FormatInstr::Type::TabLeftBorder, TabUseInstr> {
public:
    using FormatInstrOf::FormatInstrOf;
};
