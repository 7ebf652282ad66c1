#pragma once

#include <cstddef>
#include <memory>

/// The base of everything that goes into a `DLList`. A node is in one list at a time. Copying a
/// node does not copy its place in a list.
class DLListNode {
public:
    DLListNode() = default;
    DLListNode(const DLListNode&) {}
    DLListNode& operator=(const DLListNode&) { return *this; }
    virtual ~DLListNode() = default;

    /// The order of `DLList::sort`.
    virtual bool operator<(const DLListNode&) const { return false; }

    /// The bare links, which at the ends of the list lead to its sentinels.
    DLListNode* getNextNode() const { return next_; }
    DLListNode* getPrevNode() const { return previous_; }

    /// The neighbours in the list, null at its ends. A removed node keeps its old links.
    DLListNode* nextInList() const { return next_ && next_->next_ ? next_ : nullptr; }
    DLListNode* previousInList() const {
        return previous_ && previous_->previous_ ? previous_ : nullptr;
    }

private:
    friend class DLList;

    DLListNode* next_ = nullptr;
    DLListNode* previous_ = nullptr;
};

/// An intrusive doubly linked list. It owns the nodes that are linked into it; a removed node
/// belongs to the caller. Most code uses the typed form, `GenDLList`.
class DLList {
public:
    DLList();
    DLList(DLList&& other) noexcept;
    DLList& operator=(DLList&& other) noexcept;
    ~DLList() { free(); }

    int count() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    /// Null when there is no such node. Indexing walks from the nearer end.
    DLListNode* getFirst() const { return head_.nextInList(); }
    DLListNode* getLast() const { return tail_.previousInList(); }
    DLListNode* operator[](int index) const;

    void addHead(DLListNode* node) { insertAfter(node, &head_); }
    void addTail(DLListNode* node) { insertBefore(node, &tail_); }

    /// `reference` may be a sentinel.
    void insertAfter(DLListNode* node, DLListNode* reference);
    void insertBefore(DLListNode* node, DLListNode* reference);

    /// Makes the node element number `index`, or the first or last when that is out of range.
    void insertAt(DLListNode* node, int index);

    /// Unlink without deleting. Null when the list is empty.
    DLListNode* removeHead();
    DLListNode* removeTail();

    /// The node must be in this list.
    void remove(DLListNode* node);

    /// Moves all nodes of another list to the end of this one.
    void splice(DLList& other);

    /// Deletes all nodes.
    void free();

    /// Sorts ascending. Equal nodes may change places, unless the list was in order already.
    void sort();

private:
    DLListNode head_;
    DLListNode tail_;
    int count_ = 0;
};

/// A `DLList` of one node class. `for (Node& node : list)` walks it; the loop must not remove the
/// node it stands on. As with a container of pointers, a constant list does not make its nodes
/// constant.
template <class Node>
class GenDLList : public DLList {
public:
    class Iterator {
    public:
        using value_type = Node;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(Node* node = nullptr) : node_(node) {}
        Node& operator*() const { return *node_; }
        Node* operator->() const { return node_; }
        Iterator& operator++() {
            node_ = getNext(node_);
            return *this;
        }
        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Node* node_;
    };

    Iterator begin() const { return Iterator(getFirst()); }
    Iterator end() const { return Iterator(); }

    /// Null when there is no such node.
    Node* getFirst() const { return typed(DLList::getFirst()); }
    Node* getLast() const { return typed(DLList::getLast()); }
    static Node* getNext(const Node* node) { return typed(node->nextInList()); }
    static Node* getPrev(const Node* node) { return typed(node->previousInList()); }
    Node* operator[](int index) const { return typed(DLList::operator[](index)); }

    using DLList::addHead;
    using DLList::addTail;

    /// Both return the node, which the list now owns.
    template <class Derived>
    Derived* addHead(std::unique_ptr<Derived> node) {
        DLList::addHead(static_cast<Node*>(node.get()));
        return node.release();
    }
    template <class Derived>
    Derived* addTail(std::unique_ptr<Derived> node) {
        DLList::addTail(static_cast<Node*>(node.get()));
        return node.release();
    }

    Node* removeHead() { return typed(DLList::removeHead()); }
    Node* removeTail() { return typed(DLList::removeTail()); }

    /// As the removing operations, with the ownership in the type: a dropped result is deleted.
    std::unique_ptr<Node> takeHead() { return std::unique_ptr<Node>(removeHead()); }
    std::unique_ptr<Node> takeTail() { return std::unique_ptr<Node>(removeTail()); }
    std::unique_ptr<Node> take(Node* node) {
        remove(node);
        return std::unique_ptr<Node>(node);
    }

private:
    static Node* typed(DLListNode* node) { return static_cast<Node*>(node); }
};
