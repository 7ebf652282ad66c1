#pragma once

#include <string>
#include <string_view>

class QString;

/// What the user has typed, in Latin-1. Letters beyond that lose their marks, typographic quotation
/// marks become plain ones, and anything else is left out.
std::string typedBytes(const QString& text);

/// What the user has typed, as a query in the books' encoding. A character that has no code there
/// loses its marks, or else is left out, so that it never stands for others. Quotation marks
/// become plain ones; a phrase has none of its own.
std::string encodedQuery(const QString& text, bool asPhrase);

/// The text as one phrase.
std::string phraseQuery(std::string_view text);

/// Makes each plain word of a query match all words that begin with it. Phrases, fields and
/// numbers after an operator stay as they are. Works on Latin-1 and on the books' encoding.
std::string truncatedQuery(std::string_view query);
