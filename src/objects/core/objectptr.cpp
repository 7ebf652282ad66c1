/*
 * Counts the holders of an object and builds objects from search hits on demand. A hit's record
 * goes through makeObject, so handles with the same hit end up sharing the cached object.
 * Assignments swap with a temporary, whose destructor then lets go of the old object through
 * unrefObj, where the cache may be told to drop its entry too.
 */
#include "objects/core/objectptr.h"

#include "objects/access/localprot.h"
#include "objects/core/objectcache.h"
#include "objects/core/objectfactory.h"

ObjectPtr::ObjectPtr(HGObject* object) : object_(object) {
    Resource::ref(object_);
}

ObjectPtr::ObjectPtr(HitPtr hit) : hit_(std::move(hit)) {}

ObjectPtr::ObjectPtr(const ObjectPtr& other)
    : object_(other.object_), hit_(other.hit_), relevance_(other.relevance_) {
    Resource::ref(object_);
}

// Each assignment releases the old object last, as that object may own the source or this handle.

ObjectPtr& ObjectPtr::operator=(const ObjectPtr& other) {
    ObjectPtr(other).swap(*this);
    return *this;
}

ObjectPtr& ObjectPtr::operator=(ObjectPtr&& other) noexcept {
    ObjectPtr(std::move(other)).swap(*this);
    return *this;
}

ObjectPtr& ObjectPtr::operator=(HGObject* object) {
    ObjectPtr replacement(object);
    replacement.relevance_ = relevance_;
    replacement.swap(*this);
    return *this;
}

ObjectPtr::~ObjectPtr() {
    unrefObj();
}

S_result* ObjectPtr::getSearchResult() const {
    if (hit_) return hit_.get();
    return object_ ? object_->getSearchResult() : nullptr;
}

bool ObjectPtr::operator==(const ObjectPtr& other) const {
    if (hit_ && other.hit_) return *hit_ == *other.hit_;
    return getHGObject() == other.getHGObject();
}

const ObjectPtr& ObjectPtr::nullObject() {
    static const ObjectPtr empty;
    return empty;
}

HGObject* ObjectPtr::build() const {
    LocalProt* local = LocalProt::current();
    if (!hit_ || !local) return nullptr;

    Object record = local->recordOfHit(hit_);
    if (record.empty()) return nullptr;
    if (record.back() != '\n') record += '\n';

    ObjectPtr made = makeObject(record, local);
    // Takes over the reference that the temporary handle counted, so the count stays as it is.
    object_ = std::exchange(made.object_, nullptr);
    // Lets handles that hold only the object answer getSearchResult as well.
    if (object_) object_->hit_ = hit_;
    return object_;
}

void ObjectPtr::swap(ObjectPtr& other) noexcept {
    std::swap(object_, other.object_);
    std::swap(hit_, other.hit_);
    std::swap(relevance_, other.relevance_);
}

void ObjectPtr::unrefObj() {
    const HGObject* object = std::exchange(object_, nullptr);
    if (!object) return;

    // Read before the release, as a sole holder's object may be gone afterwards. At 2 the other
    // holder keeps it alive for evict, which checks whether that is the cache. The handle evicted
    // comes through here with a count of 1 and goes no further.
    const bool oneOtherHolder = object->holderCount() == 2;
    object->unref();
    if (!oneOtherHolder || !HGObject::enablePreEmptyCachedObjects_) return;

    ObjPtrUStringTree& cache = HGObject::cachedObjects();
    if (cache.cacheAlive()) cache.evict(*object);
}
