#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "personal/editor/formatstates.h"

class QString;

// The pieces of rich text, which is HTML in Latin-1 with a numeric entity for each character beyond
// Latin-1. A reader moves `text` behind what it has looked at, also when that was malformed.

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

/// What an entity stands for, a character in its storable spelling; "?" for one that is not known,
/// and for a character that cannot be stored.
std::u32string entityText(std::string_view name);

/// The characters that the decimal entities of the text stand for, in order.
std::u32string referencedCharacters(std::string_view text);

/// Latin-1 text with '&', '<' and '>' as entities.
std::string escapedRichText(std::string_view text);

/// Any text so, with an entity for each character beyond Latin-1 as well.
std::string escapedRichText(const QString& text);

/// HTML whose '&', '<' and '>' are its own, as rich text.
std::string richTextOfHtml(const QString& html);

/// Any weight counts as bold, and any colour as red.
TextFormat formatOfSpan(std::string_view attributes);
