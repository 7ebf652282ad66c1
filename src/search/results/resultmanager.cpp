#include "search/results/resultmanager.h"

#include <utility>

std::unique_ptr<C_result_list> ResultManager::pop() {
    if (lists.empty()) return nullptr;
    std::unique_ptr<C_result_list> list = std::move(lists.back());
    lists.pop_back();
    return list;
}

void ResultManager::push(std::unique_ptr<C_result_list> list) {
    if (list) lists.push_back(std::move(list));
}

void ResultManager::replaceTop(std::unique_ptr<C_result_list> list) {
    pop();
    push(std::move(list));
}

C_result_list* ResultManager::createNewList() {
    push(std::make_unique<C_result_list>());
    return top();
}

template <class Merge>
void ResultManager::mergeTopLists(Merge merge) {
    if (size() < 2) return;
    const auto second = pop();
    const auto first = pop();
    merge(*createNewList(), *first, *second);
}

void ResultManager::doAnd() {
    if (size() < 2) return;
    auto larger = pop();
    auto smaller = pop();
    if (larger->totalResultCount() < smaller->totalResultCount()) std::swap(smaller, larger);
    if (smaller->totalResultCount() == 0) {
        push(std::move(smaller));
    } else {
        createNewList()->doAnd(*smaller, *larger);
    }
}

void ResultManager::doOr(unsigned argumentNumber) {
    mergeTopLists([&](auto& result, auto& first, auto& second) {
        result.doOr(first, second, argumentNumber);
    });
}

void ResultManager::doAndNot() {
    mergeTopLists([](auto& result, auto& first, auto& second) { result.doAndNot(first, second); });
}

void ResultManager::doNearby(int distance) {
    mergeTopLists(
        [&](auto& result, auto& first, auto& second) { result.doNearBy(first, second, distance); });
}

void ResultManager::doPhrase() {
    mergeTopLists([](auto& result, auto& first, auto& second) { result.doPhrase(first, second); });
}

void ResultManager::doChangeRelevance() {
    mergeTopLists(
        [](auto& result, auto& first, auto& second) { result.doChangeRelevance(first, second); });
}
