#pragma once

#include <string_view>

#include "base/records/object.h"
#include "storage/index/keydata.h"

// The keys under which an object is found by its attributes: each word, and for a title the
// headword. `object` is their key data; `attribute` comes with its equals sign.

/// Goes from the keys of the old record's value to those of the new one's. Either record may be
/// empty. After a failure the old keys are still there.
[[nodiscard]] bool PutAttribute(const S_key_data& object, const Object& record,
                                std::string_view attribute, const Object& oldRecord);
void removeAttribute(const S_key_data& object, const Object& record, std::string_view attribute);

/// The same for all attributes that are indexed, which is only the title.
[[nodiscard]] bool putObjectAttributesToIndex(const S_key_data& object, const Object& record,
                                              const Object& oldRecord = {});
void removeObjectAttributesFromIndex(const S_key_data& object, const Object& record);
