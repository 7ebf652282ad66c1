#pragma once

#include <string>
#include <string_view>

/// How `abbreviationText` treats what it meets.
struct AbbreviationTextOptions {
    /// Otherwise the text ends with its first line.
    bool joinLines = false;
    /// Drops '(' at the start and ')' at the end.
    bool removeBrackets = false;
};

/// The first 100 Latin-1 characters of a marked-up text, without its commands, its punctuation and
/// the blanks around it. A style code before a word sets `kind`.
std::string abbreviationText(std::string_view markup, AbbreviationTextOptions options, int& kind);

/// The kind of text that the character behind an '@' selects, or -1.
int kindOfStyleCode(char code);
