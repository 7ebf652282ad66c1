/*
 * Makes Huffman codes of limited length. Counts become leaves, `TreeBuilder` joins them and
 * reports the order in which nodes left its heap, and that order serves twice: backwards to hand
 * depths from parents to children, and forwards to give the longest words to the rarest symbols
 * when the limit has cut some off. Canonical words follow from the lengths alone, so a decoder
 * that knows the lengths can rebuild them.
 */
#include "storage/compression/huffman.h"

#include <algorithm>
#include <array>

#include "storage/compression/alphabets.h"

namespace pagestream {
namespace {

constexpr int kNoSymbol = -1;
using LeavesPerLength = std::array<int, kMaxCodeBits + 1>;

struct Node {
    int count;
    int symbol = kNoSymbol;
    int depth = 0;
    int parent = 0;
    int length = 0;
};

/// Joins the leaves into a tree. The heap is our own because the way it breaks ties decides which
/// of several equally good codes comes out, and the same page must always give the same stream.
class TreeBuilder {
public:
    explicit TreeBuilder(std::vector<Node>& nodes) : nodes_(nodes) {
        for (std::size_t node = 0; node < nodes_.size(); ++node)
            heap_.push_back(node);
        for (std::size_t place = heap_.size() / 2; place-- > 0;)
            siftDown(place);
    }

    /// All nodes in the order in which they left the heap: the rarest first, the root last.
    std::vector<int> join() {
        std::vector<int> order;
        while (heap_.size() > 1) {
            const int first = heap_.front();
            popTop();
            const int second = heap_.front();
            order.insert(order.end(), {first, second});

            // The joined node enters the heap after its children have left it, so in `order` a
            // parent comes after both. Leaves keep their indices, because nodes are only appended.
            const int joined = nodes_.size();
            nodes_[first].parent = nodes_[second].parent = joined;
            nodes_.push_back({.count = nodes_[first].count + nodes_[second].count,
                              .depth = std::max(nodes_[first].depth, nodes_[second].depth) + 1});
            heap_.front() = joined;
            siftDown(0);
        }
        order.push_back(heap_.front());
        return order;
    }

private:
    bool precedes(int left, int right) const {
        const Node& a = nodes_[left];
        const Node& b = nodes_[right];
        // Equal in count and depth, either node precedes the other: one being sifted down then
        // stays where it is, and of two such children the right one is taken.
        return a.count < b.count || (a.count == b.count && a.depth <= b.depth);
    }

    void popTop() {
        heap_.front() = heap_.back();
        heap_.pop_back();
        siftDown(0);
    }

    void siftDown(std::size_t place) {
        for (std::size_t child; (child = 2 * place + 1) < heap_.size(); place = child) {
            if (child + 1 < heap_.size() && precedes(heap_[child + 1], heap_[child])) ++child;
            if (precedes(heap_[place], heap_[child])) return;
            std::swap(heap_[place], heap_[child]);
        }
    }

    std::vector<Node>& nodes_;
    std::vector<int> heap_;
};

/// One leaf per symbol that occurs, and made-up ones until there are two.
std::vector<Node> leavesFor(std::span<const int> counts) {
    std::vector<Node> leaves;
    for (int symbol = 0; symbol < std::ssize(counts); ++symbol) {
        if (counts[symbol] > 0) leaves.push_back({counts[symbol], symbol});
    }
    while (leaves.size() < 2) {
        const int last = leaves.empty() ? kNoSymbol : leaves.back().symbol;
        // No symbols at all give made-up symbols 0 and 1; a lone 0 gets 1, a lone 1 gets 2 and a
        // lone 5 gets 0.
        leaves.push_back({1, last < 2 ? last + 1 : 0});
    }
    return leaves;
}

/// Makes room for the leaves that were cut off at the limit by moving shallower ones down.
void absorbOverflow(LeavesPerLength& leaves, int overflow, int maxBits) {
    // Each round moves one leaf down and gives it a leaf from the limit as sibling, which frees
    // one word of `maxBits`. Counts 1, 1, 2, 4, 8 under a limit of 3 start with 1, 1 and 3 leaves
    // of lengths 1, 2 and 3 and an overflow of 2; one round makes that 1, 0 and 4, an exact fit.
    for (; overflow > 0; overflow -= 2) {
        int length = maxBits - 1;
        while (leaves[length] == 0)
            --length;
        --leaves[length];
        leaves[length + 1] += 2;
        --leaves[maxBits];
    }
}

void redistribute(std::vector<Node>& nodes, const std::vector<int>& order, LeavesPerLength leaves,
                  int maxBits) {
    int length = maxBits;
    for (const int node : order) {
        if (nodes[node].symbol == kNoSymbol) continue;
        while (leaves[length] == 0)
            --length;
        --leaves[length];
        nodes[node].length = length;
    }
}

void assignLengths(std::vector<Node>& nodes, const std::vector<int>& order, int maxBits) {
    LeavesPerLength leaves{};
    int overflow = 0;
    for (auto place = order.rbegin() + 1; place != order.rend(); ++place) {
        Node& node = nodes[*place];
        // Parents come first in this reversed order, and the root, which is skipped, keeps length
        // 0. Inner nodes beyond the limit count as overflow too.
        node.length = nodes[node.parent].length + 1;
        if (node.length > maxBits) {
            node.length = maxBits;
            ++overflow;
        }
        if (node.symbol != kNoSymbol) ++leaves[node.length];
    }
    if (overflow == 0) return;
    absorbOverflow(leaves, overflow, maxBits);
    redistribute(nodes, order, leaves, maxBits);
}

}  // namespace

CodeLengths huffmanLengths(std::span<const int> counts, int maxBits) {
    std::vector<Node> nodes = leavesFor(counts);
    const std::size_t leafCount = nodes.size();
    assignLengths(nodes, TreeBuilder(nodes).join(), maxBits);

    CodeLengths lengths(counts.size());
    for (const Node& leaf : std::span(nodes).first(leafCount))
        lengths[leaf.symbol] = leaf.length;
    while (lengths.back() == 0)
        lengths.pop_back();
    return lengths;
}

std::vector<std::uint16_t> canonicalWords(std::span<const std::uint8_t> lengths) {
    LeavesPerLength symbols{};
    for (const int length : lengths)
        ++symbols[length];

    // Lengths 2, 1, 3, 3 make the words of 1, 2 and 3 bits start at 0, 10 and 110. The symbols get
    // 10, 0, 110 and 111, stored reversed as 1, 0, 3 and 7.
    std::array<unsigned, kMaxCodeBits + 1> next{};
    for (int length = 2; length <= kMaxCodeBits; ++length)
        next[length] = (next[length - 1] + symbols[length - 1]) << 1;

    std::vector<std::uint16_t> words;
    words.reserve(lengths.size());
    for (const int length : lengths)
        words.push_back(length == 0 ? 0 : reversedBits(next[length]++, length));
    return words;
}

}  // namespace pagestream
