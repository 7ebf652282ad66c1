#pragma once

#include <string>
#include <string_view>

class QString;

/// What the user has typed or pasted, in Latin-1. Every kind of blank is a plain one, and so is a
/// dash, '«', '÷' or another character that divides words where encodedQuery takes it as one; a
/// ligature or a full-width letter is spelt as the letters it stands for, the capital sharp s and
/// the long s as ß and s, letters beyond Latin-1 lose their marks, typographic quotation marks
/// become plain ones, and anything else is left out, as is a word that encodedQuery leaves out.
std::string typedBytes(const QString& text);

/// What the user has typed or pasted, as a query in the books' encoding. Every kind of blank is a
/// plain one, and so is each other sign that divides words in the books, such as a dash, an arrow,
/// '«', '÷' or '²', unless it is a quotation mark or stands next to a wildcard or in a field's
/// value after ':', where it is kept as typed; it is left out where no word stands on both sides,
/// so that "«Haus», Tür" is "Haus, Tür". A word of signs alone, such as the comma of
/// "Fisch , Meer" or a ':' without a field's name, is left out too, but not an operator, a
/// wildcard or a weight. The capital sharp s and the long s are ß and s, as
/// the books spell them. A character that has no code there is
/// spelt as the characters it stands for, such as a ligature's letters, or loses its marks, or else
/// is left out, so that it never stands for others. Quotation marks become plain ones; a phrase has
/// none of its own.
std::string encodedQuery(const QString& text, bool asPhrase);

/// The text as one phrase.
std::string phraseQuery(std::string_view text);

/// Makes each plain word of a query in the books' encoding match all words that begin with it.
/// Phrases, fields and numbers after an operator stay as they are, and so does a word whose letters
/// all fold to nothing, such as "ə", which matches no word.
std::string truncatedQuery(std::string_view query);
