/*
 * Counts holders inside the object itself; the release that brings the count to zero deletes it,
 * so nothing may touch it afterwards.
 */
#include "objects/core/resource.h"

const Resource* Resource::ref() const {
    ++count_;
    return this;
}

void Resource::unref() const {
    if (count_ > 0) --count_;
    if (count_ == 0) delete this;
}

void Resource::ref(const Resource* resource) {
    if (resource) resource->ref();
}

void Resource::unref(const Resource* resource) {
    if (resource) resource->unref();
}
