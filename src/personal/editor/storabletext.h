#pragma once

#include <optional>
#include <string>

class QString;

// The user's texts are stored in the books' encoding, character by character. It has a code for
// every character up to U+4015, except for the few whose codes the books use for others.

/// Whether the books' encoding has a code for the character.
bool isStorableCharacter(char32_t character);

/// The character as the books' encoding can store it: itself, or what it stands for, such as the
/// letters of a ligature or the plain letter of a full-width one, or nothing for a byte order mark.
/// Empty for a character that becomes a '?'.
std::optional<std::u32string> storableSpelling(char32_t character);

enum class Tabs { ToBlanks, Keep };

/// In composed form, each character in its storable spelling or else as a '?', and a blank for a
/// control character other than the line feed.
QString storableText(const QString& text, Tabs tabs = Tabs::ToBlanks);

/// That text in the books' encoding, with the characters of the markup escaped: a title, or a text
/// that is shown as an entry. A bar is shown as the bar that was typed.
std::string storableMarkup(const QString& text, Tabs tabs = Tabs::ToBlanks);

/// The same for a query, where a bar stays the search's choice between words.
std::string storableQuery(const QString& text);

/// The characters that would become a '?', each once.
QString unstorableCharacters(const QString& text);

/// The same for a text that is kept in Latin-1, such as the title of an own book.
QString charactersBeyondLatin1(const QString& text);

/// Such characters for a message that names them: apart from each other and never cut in two, the
/// first `most` of them and an ellipsis for the rest, and those that show nothing on their own,
/// such as a variation selector, a joiner or a combining mark, by their number ("U+FE0F").
QString namedCharacters(const QString& characters, int most);
