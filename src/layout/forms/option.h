#pragma once

#include <string>
#include <utility>

#include "layout/format/formatinstr.h"

/// One choice of an option list.
struct Option {
    std::string text{};   ///< What the user sees.
    std::string value{};  ///< What is submitted.
    bool selected = false;

    // Carried from the definition to the control, unread.
    bool flag = false;
    std::string furtherText{};
    std::string secondFurtherText{};

    bool operator==(const Option&) const = default;
};

/// Begins the next option of an option list. The words behind it become the option's text.
struct DefOptionInstr final : FormatInstrOf<DefOptionInstr, FormatInstr::Type::DefOption> {
    explicit DefOptionInstr(Option option) : FormatInstrOf(0), option(std::move(option)) {}

    Option option;
};
