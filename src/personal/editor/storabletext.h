#pragma once

#include <optional>
#include <string>

class QString;

// The user's texts are stored in Latin-1.

/// The character itself, or a plain spelling of typographic punctuation and the euro sign. Empty
/// for any other character.
std::optional<std::string> storableCharacter(char32_t character);

enum class Tabs { ToBlanks, Keep };

/// With a '?' for each character that cannot be stored, and a blank for a control character other
/// than the line feed.
std::string storableText(const QString& text, Tabs tabs = Tabs::ToBlanks);

/// The characters that would become a '?', each once.
QString unstorableCharacters(const QString& text);
