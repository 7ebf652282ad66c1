#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class ExternCollection;
class ObjectPtr;

// The lines of the collections' files: a letter for the kind, then fields with a separator between
// them. See docs/formats/collections.md.

void appendLine(std::string& file, char kind, std::initializer_list<std::string_view> fields);

/// The text before and behind the first separator; empty without one.
std::optional<std::pair<std::string_view, std::string_view>> splitField(std::string_view text);

/// Whether the object is a document other than a collection, as the history and folders list them.
bool isEntryDocument(const ObjectPtr& object);

/// Appends the line that refers to a document. False for any other object.
bool appendDocumentLine(std::string& file, const ObjectPtr& object);

/// Appends the reference that such a line describes, and returns it. Empty for any other line.
ObjectPtr loadDocumentLine(ExternCollection& collection, std::string_view line);
