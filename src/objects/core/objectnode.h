#pragma once

#include "base/containers/dllist.h"
#include "base/strings/rstring.h"
#include "objects/core/objectptr.h"

/// A handle as a node of a `DLList`, ordered by its object's title.
class ObjectNode : public DLListNode {
public:
    explicit ObjectNode(ObjectPtr handle) : object(std::move(handle)) {}

    /// The normalised title; empty when the object cannot be built.
    RString MainKey() const;

    /// True also for equal keys, so this is no order for `std::sort`. Bytes above 127 come first.
    bool operator<(const DLListNode& other) const override;

    ObjectPtr object;
};
