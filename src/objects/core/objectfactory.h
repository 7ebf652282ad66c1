#pragma once

#include <memory>
#include <string_view>

#include "objects/core/hgobject.h"

/// A new object of the class that the record asks for, neither bound to a protocol nor cached. Null
/// when the record names no known kind. Release it into an `ObjectPtr` before use.
std::unique_ptr<HGObject> MakeObject(const Object& record);

/// The cached object with the record's id, which does *not* take the record over, else a new one,
/// bound to the protocol and cached. Objects without an id or with "-1" are never cached.
ObjectPtr makeObject(const Object& record, const ProtPtr& protocol);

/// The cached object of that id, else the one that the protocol has a record for, else the empty
/// handle. Without a protocol the local one is asked, and opened with `id` if there is none yet.
ObjectPtr makeObjectById(std::string_view id, ProtPtr protocol = {});

/// The object cached under exactly this lower-case id, or the empty handle.
ObjectPtr getCachedObjectPtr(std::string_view id);

/// Reads the object's record again where another station may have changed or erased it since, as
/// the administrator may do to a shared user book. Lists and tabs hold their objects for long.
void readAgainIfChangedElsewhere(const ObjectPtr& object);

/// For an id of the scheme "hglocal", or of none, the local protocol, opened now if need be; when
/// that fails the user is told and the handle is null. For any other scheme, `protocol`.
ProtPtr makeProtocolById(std::string_view id, const ProtPtr& protocol = {});

/// Lets go of the history, the saved searches and the folders without saving them, then of the
/// cached objects, and last of the protocols. Nothing does this at exit; call it at shutdown.
void releaseObjectModel();
