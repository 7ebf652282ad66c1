/*
 * Compares object handles by normalised title for sorting lists.
 */
#include "objects/core/objectnode.h"

#include "objects/core/hgobject.h"

RString ObjectNode::MainKey() const {
    return object ? object->normedTitle() : RString();
}

bool ObjectNode::operator<(const DLListNode& other) const {
    const RString ownKey = MainKey();
    const RString otherKey = static_cast<const ObjectNode&>(other).MainKey();
    // "ab" runs out first and comes before "abc"; the other way round, "c" meets the terminating
    // zero and is not less.
    for (const char *own = ownKey.c_str(), *theirs = otherKey.c_str(); *own; ++own, ++theirs) {
        if (*own != *theirs) {
            return static_cast<signed char>(*own) < static_cast<signed char>(*theirs);
        }
    }
    return true;
}
