#pragma once

#include <string>
#include <vector>

#include "search/query/searchitem.h"

/// Brings terms and operators, given in the order of the query's text, into postfix order. Terms go
/// straight to the list; operators wait on a stack for their right operand.
class PostfixBuilder {
public:
    explicit PostfixBuilder(std::vector<S_search_str>& items) : items_(items) {}

    bool hasItems() const { return !items_.empty(); }

    void append(S_search_str item) { items_.push_back(std::move(item)); }

    /// Appends a term, unless its key is empty.
    void add_str(std::string key, std::string text, int value, S_search_str::opCode op);

    /// Releases the waiting operators that bind at least as tightly, then lets this one wait.
    void pushOperator(S_search_str item);
    void pushOperator(S_search_str::opCode op) { pushOperator({.op = op}); }

    /// Whether what comes now belongs to the right operand of an AND-NOT in the same group.
    bool isNegating() const;

    /// Completes the right operand of that AND-NOT with a filter, and releases the operators that
    /// the filter would have released as an operator.
    void filterNegatedOperand(S_search_str filter);

    void openGroup() { operators_.push_back({.op = S_search_str::opOpenGroup}); }
    /// False when no group was open.
    bool closeGroup();

    /// Releases all waiting operators.
    void flush() { releaseUpTo(S_search_str::opOpenGroup); }

private:
    void releaseUpTo(S_search_str::opCode loosest);

    std::vector<S_search_str>& items_;
    std::vector<S_search_str> operators_;
};
