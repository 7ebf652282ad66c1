#pragma once

#include <string>
#include <string_view>

#include "objects/core/objectptr.h"

/// Replaces `text` by the markup of an entry, or of the text behind a remark. False for any other
/// object and on a read error; a remark whose text is gone counts as an empty one.
bool getText(const ObjectPtr& object, std::string& text);

/// The same up to its first NUL; empty when nothing can be read.
std::string objectText(const ObjectPtr& object);

/// Where the mark of exactly this id stands in the text; 0 when it is not there.
int findSGMLIdTextPosition(std::string_view text, std::string_view sgmlId);
int findSGMLIdTextPosition(const ObjectPtr& object, std::string_view sgmlId);

/// The `previewText` of an entry, or of an anchor's target from the anchor's place on.
std::string objectPreviewText(const ObjectPtr& object, int maxLength);
