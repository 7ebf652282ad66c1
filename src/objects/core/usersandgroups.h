#pragma once

#include "base/strings/rstringarray.h"
#include "objects/core/hgobject.h"

/// What users and groups have in common: a description, and the groups that they are in.
class Principal : public HGObject {
public:
    RString Type() const override { return attribute("TType="); }
    RString desc() const { return attribute("Descr="); }

    /// Sorted, each once.
    const RStringArray& groups() const { return groups_; }

    void update() override;

    /// Takes only the lists from the record; `update` takes the rest.
    void updateAttributes(const Object& record) override;

protected:
    Principal(const Object& record, ObjectKind kind);

private:
    RStringArray groups_;
};

class User : public Principal {
public:
    explicit User(const Object& record);

    RString uName() const { return attribute("UName="); }
    RString home() const { return attribute("Home="); }

    /// Sorted, each once.
    const RStringArray& hosts() const { return hosts_; }

    void updateAttributes(const Object& record) override;

private:
    RStringArray hosts_;
};

class Group : public Principal {
public:
    explicit Group(const Object& record) : Principal(record, ObjectKind::Group) {}
};
