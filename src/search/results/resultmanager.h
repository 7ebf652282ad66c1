#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "search/results/conjunction.h"
#include "search/results/nearchain.h"
#include "search/results/resultlist.h"

/// The operand stack on which the items of a query are evaluated. It owns its lists.
///
/// A query may be long: a link or a stored search is not cut to the search line's length. So a
/// chain of ANDs, ORs or NEARs, or of ANDs and NEARs in turn, costs what its terms' hits cost, not
/// that times the number of terms.
class ResultManager {
public:
    /// Null when the stack is empty. The list may be changed.
    C_result_list* top();
    std::unique_ptr<C_result_list> pop();
    std::size_t size() const { return operands_.size(); }

    /// Null is not pushed.
    void push(std::unique_ptr<C_result_list> list);
    /// Just pushes when the stack is empty.
    void replaceTop(std::unique_ptr<C_result_list> list);
    /// Pushes an empty list.
    C_result_list* createNewList();

    /// Keeps those hits of the top list whose entry passes. `passes` is asked about each entry's
    /// first hit, or about every hit: it must give the same answer for all hits of an entry. A
    /// chain of ANDs stays a chain, so that filtering after each of its terms costs what the
    /// entries cost, not what their hits cost.
    void keepEntriesOfTop(const std::function<bool(const searchResult&)>& passes);

    // Each replaces the two top lists, of which the upper is the right operand, by their merge (see
    // `C_result_list`). With fewer lists nothing happens: a half-typed query is no error.

    void doAnd();
    void doOr(unsigned argumentNumber);
    void doAndNot();
    void doNearby(int distance);
    void doPhrase();
    void doChangeRelevance();

private:
    struct Operand {
        /// Null while `conjunction` or `nearChain` holds the hits.
        std::unique_ptr<C_result_list> list;
        std::optional<Conjunction> conjunction;
        std::optional<NearChain> nearChain;
        /// The list is the result of an AND, so another AND makes a chain; the same for NEAR.
        bool fromAnd = false;
        bool fromNear = false;
        /// Every hit counts as a hit of this term (see `doOr`).
        std::optional<unsigned> argumentNumber;

        /// An AND or a NEAR goes on with `conjunction`.
        bool isChain() const;
        unsigned totalResultCount() const;
        /// Writes out a chain.
        C_result_list& written();
        Conjunction intoConjunction() &&;
    };

    Operand popOperand();

    template <class Merge>
    void mergeTopLists(Merge merge);

    std::vector<Operand> operands_;
};
