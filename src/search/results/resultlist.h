#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "search/results/searchresult.h"
#include "storage/index/keydata.h"

struct RelevanceParameters;
struct S_result;

/// The hits of one query. A list is filled with one hit for each occurrence of a term, merged with
/// the lists of other terms, and at last condensed to one hit for each entry.
///
/// Hits are numbered from 1.
class C_result_list {
public:
    /// The `implicitSearchMarker` of a search that the program widened on its own.
    static constexpr std::int32_t kImplicitSearch = -1;

    C_result_list() = default;
    C_result_list(const C_result_list&) = default;
    C_result_list(C_result_list&&) = default;
    C_result_list& operator=(const C_result_list&) = default;
    C_result_list& operator=(C_result_list&&) = default;
    virtual ~C_result_list() = default;

    // ---- The kind of search

    void init(bool phonetic, bool fullText);
    void setRelevanceSearch(bool on) { relevanceSearch = on; }

    bool isRelevanceSearch() const { return relevanceSearch; }
    bool isFullTextSearch() const { return fullTextSearch; }
    bool isPhoneticSearch() const { return phoneticSearch; }
    bool isImplicitSearch() const { return implicitSearchMarker == kImplicitSearch; }
    virtual bool isIncrementalSearch() const { return false; }

    /// Whether a hit came from one of the user's own books, where it may have been erased since.
    bool postProcessingNecessary() const { return needsPostProcessing; }

    /// 0 or `kImplicitSearch`. An incremental list keeps its number of lines here.
    std::int32_t implicitSearchMarker = 0;

    // ---- Adding hits at the end. The result is 0 when a hit was added.

    int insert(searchResult hit);

    /// The record's `info` is the book.
    int insert(const S_key_data& key, float relevance);

    /// The same with relevance 1, but -1 when the *last* hit is of the same entry.
    virtual int insertIfNotDuplicate(const S_key_data& key);

    /// For a record as it comes from a book's index, where `info` is the match type. A weight of 0
    /// means 100.
    virtual int insertWithRelevances(const S_key_data& key, int lexId, unsigned matchTypeOffset,
                                     int argumentNumber, int weightPercent);

    /// Adds the other list's hits and word hits. Hand over a list that is no longer needed with
    /// `std::move`: that saves the copy.
    void append(C_result_list other);

    // ---- Reading

    virtual unsigned totalResultCount() const { return static_cast<unsigned>(hits.size()); }

    /// False when there is no such hit.
    virtual bool getSearchResult(searchResult& hit, unsigned number) const;

    /// Fills in key flags, book, entry point and word number, and answers 0; -1 when there is no
    /// such hit. Only an incremental list has a `text` to give.
    virtual int getKeyData(S_key_data& key, unsigned number, std::string* text = nullptr) const;

    /// The title that the hit's book stores for it, where the list has read it already; else
    /// empty. Valid until the list changes.
    virtual std::string_view storedTitle(unsigned /*number*/) const { return {}; }

    /// Valid until the list changes. Empty for an incremental list.
    std::span<const searchResult> allHits() const { return hits; }

    /// 0 when there is no such hit.
    float getRelevance(unsigned number) const;

    /// From 0.01 to 1; -1 when there is no such hit.
    float getNormalizedRelevance(unsigned number) const;
    static float getNormalizedRelevanceValue(float relevance);

    /// In percent, at most 100; -1 stays -1.
    static int integerRelevance(float relevance);

    /// Where the terms stand in an entry of a ranked list, ascending. Leaves `positions` alone for
    /// any other entry.
    void getWordPositions(std::vector<int>& positions, const S_result& entry) const;

    // ---- Removing

    void markAsDeleted(int number);
    void removeDeleted();

    /// Keeps the hits for which `keeps` holds, in their order. As in a new list of them, the next
    /// merge or condensing sorts them into entry and word order.
    template <class Keeps>
    void keepHits(Keeps keeps) {
        std::erase_if(hits, [&keeps](const searchResult& hit) { return !keeps(hit); });
        sorted = false;
    }

    // ---- Merging. The result replaces the hits of this list, which must not be an operand. The
    // operands may be sorted on the way.

    /// All hits of the entries that are in both lists.
    C_result_list& doAnd(C_result_list& first, C_result_list& second);

    /// All hits of both. Unless `argumentNumber` is 0, they all count as hits of that term.
    C_result_list& doOr(const C_result_list& first, const C_result_list& second,
                        unsigned argumentNumber);
    /// The same, taking over the hits of `first` in place of copying them. `firstIsNumbered` tells
    /// that they all count as hits of `argumentNumber` already.
    C_result_list& doOr(C_result_list&& first, const C_result_list& second, unsigned argumentNumber,
                        bool firstIsNumbered);

    /// The hits of `first` in the entries that `second` lacks.
    void doAndNot(C_result_list& first, C_result_list& second);

    /// The hits that stand near one of the other list: within `distance` words for neighbouring
    /// terms of the query, within twice that for terms two apart, and so on.
    void doNearBy(C_result_list& first, C_result_list& second, int distance);

    /// The hits that stand in the order of their terms, and no further apart than these.
    C_result_list& doPhrase(C_result_list& first, C_result_list& second);

    /// The hits of `first`. Where `second` has a hit on the same word, the two are added up.
    void doChangeRelevance(C_result_list& first, C_result_list& second);

    // ---- Condensing to one hit for each entry, by book and entry point. The result is always 0.

    /// Keeps the first hit.
    int RemoveDuplicatesSimply();

    /// Rates each entry with the selected method and keeps the occurrences for `getWordPositions`.
    /// `wordCount` is the query's `relevantWords`. Only the log in `parameters` is written.
    int RemoveDuplicatesAndComputeRelevanceCounts(unsigned wordCount,
                                                  RelevanceParameters& parameters);

    /// The most relevant first; stable.
    void sortRelevances();

    /// For the whole program. See `RelevanceMethod`; an unknown number selects Tulm.
    static void setRelevanceMethod(int method);

private:
    friend class Conjunction;
    friend class NearChain;

    const searchResult* hitAt(unsigned number) const;
    void sortIntoEntryOrder();
    void startMerge(const C_result_list& first, const C_result_list& second, std::size_t room);
    /// The end of an OR: appends the other's hits and numbers those from `numberFrom` on.
    C_result_list& addAlternatives(const C_result_list& other, unsigned argumentNumber,
                                   std::size_t numberFrom);

    std::vector<searchResult> hits;
    /// The occurrences behind ranked hits, by book and entry point.
    std::vector<searchResult> wordHits;
    bool fullTextSearch = false;
    bool phoneticSearch = false;
    bool needsPostProcessing = false;
    bool relevanceSearch = false;
    /// The hits need no sorting into entry order.
    bool sorted = false;
};
