#pragma once

#include <memory>
#include <string>
#include <string_view>

class GUIWindow;
class ObjectPtr;
class UTFDocument;

/// A document over the global servers, not yet parsed, that takes its pictures from the book of
/// `entry`.
std::unique_ptr<UTFDocument> newEntryDocument(const ObjectPtr& entry, std::string_view markup);

/// All of the markup that a window shows; empty without a document.
std::string wholeMarkup(const GUIWindow& window);
