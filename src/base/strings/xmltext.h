#pragma once

#include <string>

/// Both handle the five predefined entities.
void XMLEscape(std::string& text);
void XMLUnescape(std::string& text);

/// Takes the next element off the front of `text`. `attributes` is unescaped, `content` is not.
/// False when there is no element, its tag is not closed, or its closing tag is missing (which
/// empties `text`). Comments and nested elements of the same name are not understood.
bool getNextXMLElement(std::string& text, std::string& name, std::string& content,
                       std::string& attributes);
