/*
 * Keeps the nodes linked between two sentinels that are members of the list, so linking and
 * unlinking need no special case at the ends. Every insertion ends in insertAfter and every
 * removal in remove, which keep count_ in step with the links. Sorting collects the node pointers
 * in a binary heap, empties the list and appends the nodes again, least first.
 */
#include "base/containers/dllist.h"

#include <algorithm>
#include <vector>

namespace {

using Nodes = std::vector<DLListNode*>;

bool less(const DLListNode* left, const DLListNode* right) {
    return *left < *right;
}

// Not the standard library's heap: the order in which equal nodes come out is what users see in
// their lists, and it depends on every single move.
void siftDown(Nodes& heap, std::size_t parent) {
    // The children of heap[p] are heap[2p+1] and heap[2p+2]. An empty heap ends the loop at once,
    // which takeLeast relies on after taking the last node.
    for (std::size_t left; (left = 2 * parent + 1) < heap.size();) {
        const std::size_t right = left + 1;
        std::size_t least = less(heap[left], heap[parent]) ? left : parent;
        // The right child wins only if it is strictly less than both others. With parent 5 and
        // children 3 and 3, the left one moves up.
        if (right < heap.size() && less(heap[right], heap[parent]) &&
            (least == parent || less(heap[right], heap[left]))) {
            least = right;
        }
        if (least == parent) return;
        std::swap(heap[parent], heap[least]);
        parent = least;
    }
}

DLListNode* takeLeast(Nodes& heap) {
    DLListNode* least = heap.front();
    heap.front() = heap.back();
    heap.pop_back();
    siftDown(heap, 0);
    return least;
}

}  // namespace

DLList::DLList() {
    head_.next_ = &tail_;
    tail_.previous_ = &head_;
}

// The outermost nodes point at the sentinels inside the other list, so its links cannot simply be
// copied. Each node is relinked, and the other list is left empty but usable.
DLList::DLList(DLList&& other) noexcept : DLList() {
    splice(other);
}

DLList& DLList::operator=(DLList&& other) noexcept {
    if (this == &other) return *this;
    free();
    splice(other);
    return *this;
}

DLListNode* DLList::operator[](int index) const {
    if (index < 0 || index >= count_) return nullptr;
    // With 5 nodes, index 2 takes two steps from the first node, and index 3 takes one step back
    // from the last.
    const bool backwards = index > count_ / 2;
    DLListNode* node = backwards ? tail_.previous_ : head_.next_;
    for (int steps = backwards ? count_ - 1 - index : index; steps > 0; --steps) {
        node = backwards ? node->previous_ : node->next_;
    }
    return node;
}

void DLList::insertAfter(DLListNode* node, DLListNode* reference) {
    node->previous_ = reference;
    // This must be read before reference->next_ is overwritten below, or the rest of the list
    // would be lost.
    node->next_ = reference->next_;
    node->next_->previous_ = node;
    reference->next_ = node;
    ++count_;
}

void DLList::insertBefore(DLListNode* node, DLListNode* reference) {
    insertAfter(node, reference->previous_);
}

void DLList::insertAt(DLListNode* node, int index) {
    // In an empty list, or with an index past the end, there is no follower and the node goes
    // before the tail sentinel.
    DLListNode* follower = (*this)[std::max(index, 0)];
    insertBefore(node, follower ? follower : &tail_);
}

DLListNode* DLList::removeHead() {
    DLListNode* node = getFirst();
    if (node) remove(node);
    return node;
}

DLListNode* DLList::removeTail() {
    DLListNode* node = getLast();
    if (node) remove(node);
    return node;
}

void DLList::remove(DLListNode* node) {
    node->previous_->next_ = node->next_;
    node->next_->previous_ = node->previous_;
    --count_;
}

void DLList::splice(DLList& other) {
    // Without this check the loop would move the list's own head to its tail for ever.
    if (this == &other) return;
    while (DLListNode* node = other.removeHead())
        addTail(node);
}

void DLList::free() {
    while (DLListNode* node = removeHead())
        delete node;
}

void DLList::sort() {
    Nodes heap;
    heap.reserve(count_);
    for (DLListNode* node = getFirst(); node; node = node->nextInList())
        heap.push_back(node);
    if (std::is_sorted(heap.begin(), heap.end(), less)) return;

    for (DLListNode* node : heap)
        remove(node);
    // Nodes from size / 2 on have no children. With 5 nodes the loop visits parents 1 and 0, and
    // testing before the decrement ends it despite the unsigned type.
    for (std::size_t parent = heap.size() / 2; parent-- > 0;)
        siftDown(heap, parent);
    while (!heap.empty())
        addTail(takeLeast(heap));
}
