/*
 * Takes and gives up one count of a protocol through Resource, so copies of a handle share the
 * protocol's lifetime.
 */
#include "objects/access/protptr.h"

#include "objects/access/baseprot.h"

ProtPtr::ProtPtr(BaseProt* protocol) : protocol_(protocol) {
    Resource::ref(protocol_);
}

ProtPtr::~ProtPtr() {
    Resource::unref(protocol_);
}
