#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "search/results/resultlist.h"

/// The operand stack on which the items of a query are evaluated. It owns its lists.
class ResultManager {
public:
    /// Null when the stack is empty.
    C_result_list* top() const { return lists.empty() ? nullptr : lists.back().get(); }
    std::unique_ptr<C_result_list> pop();
    std::size_t size() const { return lists.size(); }

    /// Null is not pushed.
    void push(std::unique_ptr<C_result_list> list);
    /// Just pushes when the stack is empty.
    void replaceTop(std::unique_ptr<C_result_list> list);
    /// Pushes an empty list.
    C_result_list* createNewList();

    // Each replaces the two top lists, of which the upper is the right operand, by their merge (see
    // `C_result_list`). With fewer lists nothing happens: a half-typed query is no error.

    void doAnd();
    void doOr(unsigned argumentNumber);
    void doAndNot();
    void doNearby(int distance);
    void doPhrase();
    void doChangeRelevance();

private:
    template <class Merge>
    void mergeTopLists(Merge merge);

    std::vector<std::unique_ptr<C_result_list>> lists;
};
