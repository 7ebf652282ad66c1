/*
 * Builds users and groups from a record and turns its repeated fields into lists, which are
 * emptied and refilled with each new record.
 */
#include "objects/core/usersandgroups.h"

Principal::Principal(const Object& record, ObjectKind kind) : HGObject(record) {
    setKind(kind);
    Principal::updateAttributes(record);
}

void Principal::update() {
    if (!attributesStale()) {
        if (!flagged(OBJECT_GONE)) setValid(true);
        return;
    }
    if (!protocol()) return;

    setValid(true);
    const Object record = fetchRecord();
    if (record.empty()) {
        setValid(false);
        return;
    }
    HGObject::updateAttributes(record);
    // Virtual, so a user refills its hosts as well; the base is called by name above because these
    // overrides take only the lists.
    updateAttributes(record);
}

void Principal::updateAttributes(const Object& record) {
    groups_.free();
    record.fields("Group=", groups_);
}

User::User(const Object& record) : Principal(record, ObjectKind::User) {
    User::updateAttributes(record);
}

void User::updateAttributes(const Object& record) {
    Principal::updateAttributes(record);
    hosts_.free();
    record.fields("Host=", hosts_);
}
