#pragma once

#include <cstddef>
#include <utility>

#include "objects/core/hit.h"

class HGObject;

/// The counted handle through which objects travel. It holds an object, the hit under which the
/// object was found, or both. A handle made from a hit builds its object on first use and keeps it;
/// copies made before that build on their own, and meet again in the object cache.
///
///     if (auto* anchor = handle.as<Anchor>()) show(anchor->Position());
///
/// A pointer taken from a handle is good for as long as some handle holds the object.
class ObjectPtr {
public:
    static constexpr int kNoRelevance = -1;

    ObjectPtr() = default;
    ObjectPtr(std::nullptr_t) {}
    ObjectPtr(HGObject* object);
    explicit ObjectPtr(HitPtr hit);

    ObjectPtr(const ObjectPtr& other);
    ObjectPtr(ObjectPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr)),
          hit_(std::move(other.hit_)),
          relevance_(std::exchange(other.relevance_, kNoRelevance)) {}
    ObjectPtr& operator=(const ObjectPtr& other);
    ObjectPtr& operator=(ObjectPtr&& other) noexcept;

    /// Drops the hit but keeps the relevance.
    ObjectPtr& operator=(HGObject* object);

    ~ObjectPtr();

    /// The object, built now if need be. Null when it cannot be built; the next call tries again.
    HGObject* getHGObject() const { return object_ ? object_ : build(); }
    HGObject* operator->() const { return getHGObject(); }

    /// Whether there is an object. This builds it; `isEmpty` does not.
    explicit operator bool() const { return getHGObject() != nullptr; }

    /// The object if there is one and it is a `Kind`, else null.
    template <class Kind>
    Kind* as() const {
        return dynamic_cast<Kind*>(getHGObject());
    }

    /// The object if it has been built already.
    HGObject* heldObject() const { return object_; }

    /// Holds neither object nor hit.
    bool isEmpty() const { return !object_ && !hit_; }

    /// The handle's hit, else that of its object, else null.
    S_result* getSearchResult() const;

    int getRelevance() const { return relevance_; }
    void setRelevance(int relevance) { relevance_ = relevance; }

    /// Two handles with hits are compared by these, without building anything; all others by their
    /// objects. Handles that yield no object are equal.
    bool operator==(const ObjectPtr& other) const;

    static const ObjectPtr& nullObject();

private:
    HGObject* build() const;
    void swap(ObjectPtr& other) noexcept;

    /// Releases the object, and evicts it from the cache if only that is left holding it.
    void unrefObj();

    mutable HGObject* object_ = nullptr;
    mutable HitPtr hit_;
    int relevance_ = kNoRelevance;
};
