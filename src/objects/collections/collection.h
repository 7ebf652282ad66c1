#pragma once

#include <optional>

#include "objects/documents/document.h"

class C_result_list;

/// A document that has members: a book, a chapter, a folder, a query.
class Collection : public Document {
public:
    /// From `getChildCnt`: there are children, but they have not been counted.
    static constexpr int kUncountedChildren = -2;

    explicit Collection(const Object& record, ObjectList members = {});

    /// The name of the collection's class, such as "QueryObject".
    RString CollType() const { return attribute("CollectionType="); }
    RString SubDocs() const { return attribute("Subdocs="); }
    bool isCollection() const override { return true; }

    /// `myChildren`, kept until the members are invalidated, also when there are none.
    /// Copy the list before you change objects while walking it.
    const ObjectList& members();

    /// Forgets the members, so that a refresh does not fetch them either.
    virtual void freeMembers();

    /// Asks the protocol each time. The members of a user book come in its order.
    ObjectList myChildren() override;
    void sortBWBChildren(ObjectList& children);

    /// Both answers are kept until the next `invalidate`.
    int getChildCnt() override;
    bool hasChildren() override;

    /// The hits behind the last listing, or null.
    const std::shared_ptr<C_result_list>& foundList() const { return foundList_; }
    void setFoundList(std::shared_ptr<C_result_list> list) { foundList_ = std::move(list); }

    /// Fetches members that were fetched before again, but no anchors.
    void update() override;
    void invalidate(UpdateAction action) override;

    /// A collection has no neighbours: both give the collection itself.
    ObjectPtr getPrev(const ObjectList* list = nullptr) override;
    ObjectPtr getNext(const ObjectList* list = nullptr) override;

    bool insert(const ObjectPtr& parent, std::string_view fileName = {},
                std::string_view data = {}) override;
    bool moveTo(const ObjectPtr& from, const ObjectPtr& to) override;

protected:
    /// The members as they are kept, without fetching.
    ObjectList& memberList() { return memberList_; }

private:
    ObjectList memberList_;
    /// `memberList_` is the protocol's answer, or was given.
    bool membersHeld_ = false;
    bool membersFetched_ = false;
    std::optional<int> childCount_;
    std::optional<bool> hasChildren_;
    std::shared_ptr<C_result_list> foundList_;
};
