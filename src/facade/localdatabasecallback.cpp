/*
 * Holds the one registration through which engine code reaches the user interface.
 */
#include "facade/localdatabasecallback.h"

LocalDatabaseCallback::LocalDatabaseCallback() {
    if (!pCallbackObject_) pCallbackObject_ = this;
}

LocalDatabaseCallback::~LocalDatabaseCallback() {
    // A later instance was not registered, so its end leaves the first one in place.
    if (pCallbackObject_ == this) pCallbackObject_ = nullptr;
}

bool showGlobalResult(const ObjectPtr& object) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    return callback && callback->showResult(object, {}, {}, {});
}
