#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "search/results/resultlist.h"

/// A chain of NEARs, each with the result of the one before as its left operand, as long as every
/// hit of both operands stays in the entries that both have. A word written many times over gives
/// such a chain; merged lists would sort and copy all that the chain has found at every term, while
/// this only adds the new term's hits.
///
/// Written out, it holds exactly what `C_result_list::doNearBy` one merge after another gives.
class NearChain {
public:
    /// From the result of a NEAR.
    explicit NearChain(C_result_list& list);

    /// Adds `next` as the right operand of a NEAR, when it is sure that all hits stay. False, and
    /// nothing changed but the order of `next`, otherwise.
    bool tryExtend(C_result_list& next, int distance);

    unsigned totalResultCount() const { return static_cast<unsigned>(count_); }

    /// Keeps the entries whose hits pass, asking `passes` about one hit of each entry. A NEAR
    /// joins the hits of each entry alone, so the chain goes on as if the entries dropped had
    /// never been in its operands.
    void keepEntries(const std::function<bool(const searchResult&)>& passes);

    /// As a list of its own. Leaves this empty.
    std::unique_ptr<C_result_list> writeOut();

private:
    /// What the hits of one entry span: places and terms.
    struct Entry {
        std::int32_t lexId;
        std::uint32_t entryPoint;
        std::uint32_t lowestWord;
        std::uint32_t highestWord;
        std::uint32_t lowestTerm;
        std::uint32_t highestTerm;
        std::size_t count;
        /// One of its hits.
        searchResult hit;
    };

    NearChain() = default;

    bool isKept(const searchResult& hit) const;
    /// Writes out and starts again when most hits held are no longer used.
    void compactIfWasteful();

    /// All hits of the operands so far. Those before `lastBegin_` are written out in entry order,
    /// the last operand's after them.
    std::vector<searchResult> hits_;
    std::size_t lastBegin_ = 0;
    /// Otherwise the hits are those of the list it was made from, unchanged.
    bool changed_ = false;
    /// In entry order: where the hits are kept.
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    bool needsPostProcessing_ = false;
};
