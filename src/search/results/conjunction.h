#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "search/results/resultlist.h"

/// The AND of several result lists, held as the runs of hits that each entry takes from each list.
/// A query of many terms joined by AND merges every term with what the terms before it found; a
/// merged list would copy all of that at every term, while this only adds the new term's runs.
///
/// A NEAR keeps the entries that both operands have, as an AND does, and in most of them, as with a
/// word written many times over, every hit of both. So a NEAR joins the chain too, as a query that
/// joins its words by AND and NEAR in turn needs. Where an entry's hits stand further apart than
/// the terms' distance, its distinct words are kept, and a NEAR that keeps every hit checks only
/// the words it adds against them; only the entries where a NEAR drops hits are merged hit by hit.
///
/// Written out, it holds exactly what `C_result_list::doAnd` and `C_result_list::doNearBy` give,
/// one merge after another, and filters in place between them.
class Conjunction {
public:
    /// Sorts the list into entry order on the way, as a merge does with its operands.
    explicit Conjunction(C_result_list& list);

    /// In every entry of both, the hits of `front` come first. Both are used up.
    static Conjunction merge(Conjunction front, Conjunction back);

    /// Takes `next` in as the right operand of a NEAR.
    void near(C_result_list& next, int distance);

    unsigned totalResultCount() const { return static_cast<unsigned>(count_); }

    /// How many hits its NEARs have gone through one by one, in the entries whose hits stand
    /// further apart than the quick check allows: what such entries cost.
    std::size_t hitsWalked() const { return hitsWalked_; }

    /// Drops the entries whose first hit does not pass, and so all their hits. The others keep
    /// their order, which the next merge sorts into entry order, as it does a new list of them.
    void keepEntries(const std::function<bool(const searchResult&)>& passes);

    /// As a list of its own. Leaves this empty.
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
    /// What the hits of one entry span: places and terms.
    struct Span {
        std::uint32_t lowestWord;
        std::uint32_t highestWord;
        std::uint32_t lowestTerm;
        std::uint32_t highestTerm;

        explicit Span(const searchResult& hit);
        void widen(const Span& other);
        /// Whether every hit is near every other one for a NEAR with this distance.
        bool isNear(int distance) const;
    };
    /// The runs of one entry, linked from `first` to `last`.
    struct Entry {
        std::size_t first;
        std::size_t last;
        std::size_t count;
        Span span;
        /// The first run that a NEAR took from its right operand. A NEAR gives first the hits it
        /// keeps of its left operand, in entry order, and then those of its right one.
        std::size_t rightPart = kNoRun;
        /// Its words in `words_`, once a NEAR found its hits too far apart for the quick check.
        std::size_t words = kNoRun;
    };

    Conjunction() = default;

    /// Links the runs of an entry of both. `sortFront` and `sortBack` tell that a merge sorts the
    /// hits of that side.
    Entry link(const Entry& front, const Entry& back, bool sortFront, bool sortBack, bool near);
    /// Whether a NEAR keeps every hit of both, as it does when each word of one side stands near
    /// a word of the other. Costs what `back` holds, once `front` has its words.
    bool keepsAll(Entry& front, const Entry& back, int distance);
    /// The words of both, where either has them.
    std::size_t joinWords(const Entry& front, const Entry& back);
    void addWords(std::set<std::uint32_t>& to, const Entry& entry);
    /// The hits of an entry of both that a NEAR keeps, in runs of their own; none when it keeps no
    /// hit.
    std::optional<Entry> nearHits(const Entry& front, const Entry& back, int distance);

    const searchResult& firstHit(const Entry& entry) const {
        return hits_[runs_[entry.first].begin];
    }
    /// Takes over the other's hits and runs; answers by how much its run numbers grew.
    std::size_t adopt(Conjunction& other);
    /// Appends the hits of the runs from `first` up to `end` in the order they are written out.
    void appendRuns(std::vector<searchResult>& to, std::size_t first, std::size_t end) const;
    /// Once far more hits are held than the entries still use, writes each part of an entry into a
    /// single run, which frees them.
    void compactIfWasteful();

    /// The hits of every list taken in, also of the entries that were dropped since.
    std::vector<searchResult> hits_;
    std::vector<Run> runs_;
    /// In entry order.
    std::vector<Entry> entries_;
    /// The distinct words of some entries, so that a NEAR need not go through all their hits.
    std::vector<std::set<std::uint32_t>> words_;
    std::size_t count_ = 0;
    std::size_t hitsWalked_ = 0;
    bool needsPostProcessing_ = false;
    /// As the `sorted` of a list: the next merge need not sort the hits of each entry.
    bool sorted_ = true;
};
