#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "search/results/resultlist.h"

/// The AND of several result lists, held as the runs of hits that each entry takes from each list.
/// A query of many terms joined by AND merges every term with what the terms before it found; a
/// merged list would copy all of that at every term, while this only adds the new term's runs.
///
/// Written out, it holds exactly what `C_result_list::doAnd` one merge after another gives.
class Conjunction {
public:
    /// Sorts the list into entry order on the way.
    explicit Conjunction(C_result_list& list);

    /// In every entry of both, the hits of `front` come first. Both are used up.
    static Conjunction merge(Conjunction front, Conjunction back);

    unsigned totalResultCount() const { return static_cast<unsigned>(count_); }

    /// Drops the entries whose first hit does not pass, and so all their hits. The hits that each
    /// entry keeps are then taken in word order, as those of a new list that a merge sorts.
    void keepEntries(const std::function<bool(const searchResult&)>& passes);

    /// As a list of its own, in entry order. Leaves this empty.
    std::unique_ptr<C_result_list> writeOut();

private:
    static constexpr auto kNoRun = static_cast<std::size_t>(-1);

    /// Hits of one entry from one list, in `hits_`.
    struct Run {
        std::size_t begin;
        std::size_t size;
        std::size_t next = kNoRun;
        /// The last run of those, from this one on, whose hits are written out in word order.
        std::size_t sortedUpTo = kNoRun;
    };
    /// The runs of one entry, linked from `first` to `last`.
    struct Entry {
        std::size_t first;
        std::size_t last;
        std::size_t count;
    };

    Conjunction() = default;

    const searchResult& firstHit(const Entry& entry, std::size_t runOffset) const {
        return hits_[runs_[entry.first + runOffset].begin];
    }
    /// Takes over the other's hits and runs; answers by how much its run numbers grew.
    std::size_t adopt(Conjunction& other);
    /// Once far more hits are held than the entries still use, writing out frees them.
    void compactIfWasteful();

    /// The hits of every list taken in, also of the entries that were dropped since.
    std::vector<searchResult> hits_;
    std::vector<Run> runs_;
    /// In entry order.
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
    bool needsPostProcessing_ = false;
};
