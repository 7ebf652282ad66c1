/*
 * Drops one reference and deletes the object at zero, never letting the count go negative.
 */
#include "view/refcounted.h"

void RefCounted::unref() const {
    if (refCount_ > 0) --refCount_;
    if (refCount_ == 0) delete this;
}
