#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "objects/core/objectptr.h"
#include "objects/core/updateaction.h"

/// Handles by id. The one instance, `HGObject::cachedObjects()`, keeps one object per id for as
/// long as somebody else holds that object.
class ObjPtrUStringTree {
public:
    ~ObjPtrUStringTree();

    /// False, leaving `found` alone, when the id is not there.
    bool find(std::string_view id, ObjectPtr& found) const;
    bool remove(std::string_view id, ObjectPtr& removed);

    /// Replaces an entry of the same id.
    void insert(std::string_view id, ObjectPtr object);

    /// Removes the entry under the object's id, provided that it holds this very object.
    void evict(const HGObject& object);
    void evictIf(const std::function<bool(const ObjectPtr&)>& isUnwanted);

    /// Invalidates every object, in the order of the ids.
    void invalidate(UpdateAction action);

    void clear();
    bool empty() const { return entries_.empty(); }

    /// False once destruction has begun.
    bool cacheAlive() const { return alive_; }

private:
    std::map<std::string, ObjectPtr, std::less<>> entries_;
    bool alive_ = true;
};
