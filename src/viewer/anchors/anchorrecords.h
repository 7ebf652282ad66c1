#pragma once

#include <string>
#include <vector>

#include "base/records/object.h"
#include "objects/core/objectlist.h"

class AtomDocument;

// Between the anchor records of a shown document (docs/formats/anchor-records.md) and objects.

/// The "SubType=" of the speaker symbol's anchor.
inline constexpr std::string_view kLinkedSound = "LinkedSound";

/// The markup that an anchor covers; empty when it has no range.
std::string anchorText(const Object& record, const AtomDocument& document);

/// Whether the record is that of a link in the entry's own markup, not of a stored anchor.
bool isMarkupLink(const Object& record);

/// Whether the anchor only carries information, and is never activated.
bool isInfoAnchor(const RString& record);

/// The empty handle when the record names no object. A link is titled by the text that it covers.
ObjectPtr getAnchorObjectPtr(const Object& record, const AtomDocument& document);
ObjectPtr getFirstAnchorObjectPtr(const std::vector<RString>& records,
                                  const AtomDocument& document);
ObjectList getAnchorObjectList(const std::vector<RString>& records, const AtomDocument& document);

/// The records of the stored anchors that show in an entry's text, as a document takes them.
std::string externalAnchorRecords(const ObjectPtr& entry);
