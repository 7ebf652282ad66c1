/*
 * Puts operators behind their operands with the help of a stack. A lower operation code binds more
 * tightly, so a new operator first moves the waiting ones with the same or a lower code to the
 * list, down to the first looser one.
 */
#include "search/query/postfixbuilder.h"

#include <algorithm>
#include <utility>

using enum S_search_str::opCode;

void PostfixBuilder::add_str(std::string key, std::string text, int value,
                             S_search_str::opCode op) {
    if (!key.empty())
        append({.key = std::move(key), .text = std::move(text), .value = value, .op = op});
}

void PostfixBuilder::pushOperator(S_search_str item) {
    releaseUpTo(item.op);
    operators_.push_back(std::move(item));
}

bool PostfixBuilder::isNegating() const {
    const auto loose = std::find_if(operators_.rbegin(), operators_.rend(),
                                    [](const S_search_str& item) { return item.op >= opAndNot; });
    return loose != operators_.rend() && loose->op == opAndNot;
}

void PostfixBuilder::filterNegatedOperand(S_search_str filter) {
    const S_search_str::opCode strength = filter.op;
    // For a negated b the list has to read a, b, filter, AND-NOT; behind the AND-NOT the filter
    // would test what is left of a.
    releaseUpTo(opNearbyText);
    append(std::move(filter));
    releaseUpTo(strength);
}

bool PostfixBuilder::closeGroup() {
    releaseUpTo(opOrSeparate);
    if (operators_.empty()) return false;
    operators_.pop_back();
    return true;
}

void PostfixBuilder::releaseUpTo(S_search_str::opCode loosest) {
    while (!operators_.empty() && operators_.back().op <= loosest) {
        append(std::move(operators_.back()));
        operators_.pop_back();
    }
}
