#pragma once

#include <string>

// The built-in German texts, in Latin-1, by string id. The ids that code uses have names in
// messageids.h. No text has the id 0, which stands for "no message".

/// The static text of the id; null when there is none.
const char* findMessageText(int id);

/// False, with `text` unchanged, when the id has no text.
bool loadStringFromResources(std::string& text, int id);
bool loadString(std::string& text, int id);

/// Empty when the id has no text.
std::string loadString(int id);

/// Fills the printf placeholders of the id's text. Always true: an id without text gives the empty
/// string.
bool formatString(std::string& text, int id, ...);
