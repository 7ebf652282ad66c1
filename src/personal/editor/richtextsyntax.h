#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "personal/editor/formatstates.h"

// The pieces of rich text, which is HTML in Latin-1. A reader moves `text` behind what it has
// looked at, also when that was malformed.

struct QtRichTag {
    std::string name;  ///< In lower case.
    bool opens = true;
    std::string_view attributes;
};

/// Skips white space and comments.
void skipws(std::string_view& text);

std::optional<QtRichTag> readQtRichTag(std::string_view& text);

/// `name` is set even when the semicolon is missing, which answers false.
bool readQtRichEntity(std::string_view& text, std::string_view& name);

/// The offset behind the next opening or closing tag of that name.
std::optional<std::size_t> findQtRichEditTag(std::string_view text, std::string_view name);

/// What an entity stands for, in Latin-1; "?" for one that is not known.
std::string entityText(std::string_view name);

/// Latin-1 text with '&', '<' and '>' as entities.
std::string escapedRichText(std::string_view text);

/// Any weight counts as bold, and any colour as red.
TextFormat formatOfSpan(std::string_view attributes);
