#pragma once

#include <string>
#include <string_view>

/// The text of a user's own entry with its formatting opened up, as its words are indexed and
/// checked. A command that begins "\s" runs to the next '{', or to the end of the text, and its
/// argument up to its own '}' stands apart from the words around it: the name of a format is no
/// word, nor part of the word behind it, also where the format stands inside another's argument.
/// That includes a superscript or subscript, whose words are the entry's own, where a book's
/// reader would step over them as a book has only marks and exponents there. A link "\s{" and the
/// other braces are left to the reader.
std::string withFormatsOpened(std::string_view text);
