#pragma once

#include <vector>

#include "view/refcounted.h"

class FormElementBase;

class FormNotifyGroupMember {
public:
    virtual void memberChangedValue(FormElementBase& changed) = 0;

protected:
    ~FormNotifyGroupMember() = default;
};

/// Controls that hear of each other's changes, as the radio buttons of one name do. A member must
/// leave before it is destroyed.
class FormNotifyGroup : public RefCounted {
public:
    void join(FormNotifyGroupMember& member) { members_.push_back(&member); }
    void leave(const FormNotifyGroupMember& member) { std::erase(members_, &member); }

    /// Tells all members, also the one that has changed.
    void notifyGroupMembers(FormElementBase& changed) {
        for (FormNotifyGroupMember* member : members_) {
            member->memberChangedValue(changed);
        }
    }

private:
    std::vector<FormNotifyGroupMember*> members_;
};
