#pragma once

#include <string>
#include <string_view>

class QString;

/// What the user has typed, as the Latin-1 that queries are made of. Letters beyond that lose their
/// marks, typographic quotation marks become plain ones, and anything else matches any character.
std::string typedBytes(const QString& text);

/// The text as one phrase.
std::string phraseQuery(std::string_view text);

/// Makes each plain word of a query match all words that begin with it. Phrases, fields and
/// numbers after an operator stay as they are. Works on Latin-1 and on the books' encoding.
std::string truncatedQuery(std::string_view query);
