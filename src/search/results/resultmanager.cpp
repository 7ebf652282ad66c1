#include "search/results/resultmanager.h"

#include <utility>

unsigned ResultManager::Operand::totalResultCount() const {
    if (conjunction) return conjunction->totalResultCount();
    return nearChain ? nearChain->totalResultCount() : list->totalResultCount();
}

C_result_list& ResultManager::Operand::written() {
    if (conjunction) {
        list = conjunction->writeOut();
        conjunction.reset();
    }
    if (nearChain) {
        list = nearChain->writeOut();
        nearChain.reset();
    }
    return *list;
}

bool ResultManager::Operand::isChain() const {
    return conjunction || fromAnd;
}

Conjunction ResultManager::Operand::intoConjunction() && {
    return conjunction ? std::move(*conjunction) : Conjunction(written());
}

C_result_list* ResultManager::top() {
    if (operands_.empty()) return nullptr;
    // The caller may change the hits.
    operands_.back().argumentNumber.reset();
    return &operands_.back().written();
}

ResultManager::Operand ResultManager::popOperand() {
    Operand operand = std::move(operands_.back());
    operands_.pop_back();
    return operand;
}

std::unique_ptr<C_result_list> ResultManager::pop() {
    if (operands_.empty()) return nullptr;
    Operand operand = popOperand();
    operand.written();
    return std::move(operand.list);
}

void ResultManager::push(std::unique_ptr<C_result_list> list) {
    if (!list) return;
    Operand operand;
    operand.list = std::move(list);
    operands_.push_back(std::move(operand));
}

void ResultManager::replaceTop(std::unique_ptr<C_result_list> list) {
    pop();
    push(std::move(list));
}

C_result_list* ResultManager::createNewList() {
    push(std::make_unique<C_result_list>());
    return top();
}

void ResultManager::keepEntriesOfTop(const std::function<bool(const searchResult&)>& passes) {
    if (operands_.empty()) return;
    Operand& operand = operands_.back();
    operand.argumentNumber.reset();
    if (operand.conjunction) return operand.conjunction->keepEntries(passes);
    if (operand.fromNear) {
        // A chain of NEARs filtered after each term, as a case-sensitive query gives, stays a
        // chain, so that each filter costs what the entries cost.
        if (!operand.nearChain) operand.nearChain.emplace(*operand.list);
        return operand.nearChain->keepEntries(passes);
    }
    operand.written().keepHits(passes);
}

template <class Merge>
void ResultManager::mergeTopLists(Merge merge) {
    if (size() < 2) return;
    Operand second = popOperand();
    Operand first = popOperand();
    merge(*createNewList(), first.written(), second.written());
}

void ResultManager::doAnd() {
    if (size() < 2) return;
    Operand larger = popOperand();
    Operand smaller = popOperand();
    if (larger.totalResultCount() < smaller.totalResultCount()) std::swap(smaller, larger);
    if (smaller.totalResultCount() == 0) {
        operands_.push_back(std::move(smaller));
    } else if (!smaller.isChain() && !larger.isChain()) {
        createNewList()->doAnd(smaller.written(), larger.written());
        operands_.back().fromAnd = true;
    } else {
        // The third term of a chain, and every one after it.
        Operand chain;
        chain.conjunction = Conjunction::merge(std::move(smaller).intoConjunction(),
                                               std::move(larger).intoConjunction());
        operands_.push_back(std::move(chain));
    }
}

void ResultManager::doOr(unsigned argumentNumber) {
    if (size() < 2) return;
    Operand second = popOperand();
    Operand first = popOperand();
    const bool firstIsNumbered = argumentNumber != 0 && first.argumentNumber == argumentNumber;
    createNewList()->doOr(std::move(first.written()), second.written(), argumentNumber,
                          firstIsNumbered);
    if (argumentNumber != 0) operands_.back().argumentNumber = argumentNumber;
}

void ResultManager::doAndNot() {
    mergeTopLists([](auto& result, auto& first, auto& second) { result.doAndNot(first, second); });
}

void ResultManager::doNearby(int distance) {
    if (size() < 2) return;
    Operand second = popOperand();
    Operand first = popOperand();
    if (first.isChain()) {
        // A chain of ANDs goes on through a NEAR, as a query does that joins its words by AND and
        // NEAR in turn.
        if (!first.conjunction) first.conjunction.emplace(first.written());
        first.conjunction->near(second.written(), distance);
        first.argumentNumber.reset();
        operands_.push_back(std::move(first));
        return;
    }
    if (first.fromNear) {
        if (!first.nearChain) first.nearChain.emplace(*first.list);
        if (!first.nearChain->tryExtend(second.written(), distance)) {
            // Its hits stand too far apart to be taken in as they are. Trying again would cost a
            // pass over all its hits at every step, while a conjunction merges only the entries
            // that lose hits.
            first.conjunction.emplace(first.written());
            first.conjunction->near(second.written(), distance);
            first.argumentNumber.reset();
        }
        operands_.push_back(std::move(first));
        return;
    }
    createNewList()->doNearBy(first.written(), second.written(), distance);
    operands_.back().fromNear = true;
}

void ResultManager::doPhrase() {
    mergeTopLists([](auto& result, auto& first, auto& second) { result.doPhrase(first, second); });
}

void ResultManager::doChangeRelevance() {
    mergeTopLists(
        [](auto& result, auto& first, auto& second) { result.doChangeRelevance(first, second); });
}
