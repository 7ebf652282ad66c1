/*
 * Evaluates a parsed query as a stack machine: a term pushes a list of hits, an operator combines
 * the lists on top, and what remains at the end is appended to the caller's hits. A restriction
 * takes part as one more operand. Where the index has no word positions, phrases and nearness
 * weaken to a plain "and", and later items of the query check the candidates against the entries'
 * texts. The term counter and the remembered verdicts run on for the life of the object, so an
 * object is meant for one query on one index.
 */
#include "bookdb/driver/indexquery.h"

#include <algorithm>
#include <ranges>
#include <set>
#include <string_view>
#include <unordered_map>

#include "base/encoding/ucsutf.h"
#include "base/hooks/databasefactory.h"
#include "bookdb/driver/termlookup.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "bookdb/update/updateinfo.h"
#include "bookdb/userbook/objecttext.h"
#include "search/fulltext/staticfulltext.h"
#include "search/query/searchvalues.h"

namespace {

/// The check of a chain of words near each other, each word in it once. Where the index tells the
/// places of words, a word is near itself: a chain that repeats a word asks for it once, not for as
/// many of it in the entry. The span that the chain allows stays as wide as before.
S_search_str withEachWordOnce(const S_search_str& nearby) {
    // These are views into the text of `nearby`, which has to stay unchanged until the new text is
    // joined.
    std::vector<std::string_view> words;
    std::set<std::string> seen;
    std::size_t count = 0;
    for (const auto piece : std::views::split(std::string_view(nearby.text), ' ')) {
        const std::string_view word(piece.begin(), piece.end());
        // Two spaces in a row split off an empty piece, which must not raise the count and so
        // widen the span.
        if (word.empty()) continue;
        ++count;
        // Words with a wildcard are compared as written, the others by their normalised key, so
        // two spellings with one key count as the same word.
        const bool hasWildcard = word.find_first_of("*?") != word.npos;
        if (seen.insert(hasWildcard ? std::string(word)
                                    : C_UCS_UTF::NormUTFWord(word, kNormIndexKey))
                .second)
            words.push_back(word);
    }
    if (words.size() == count) return nearby;

    S_search_str once = nearby;
    once.text.clear();
    for (const std::string_view word : words) {
        if (!once.text.empty()) once.text += ' ';
        once.text += word;
    }
    if (words.size() > 1) {
        // The old span is spread over the fewer gaps and rounded up, so it does not shrink. Four
        // words at distance 5 span 15; if three of them remain, there are two gaps and the
        // distance becomes (15 + 1) / 2 = 8. The product is taken in 64 bits, as it may not fit
        // the 32-bit value. A single remaining word has no gap to divide by and keeps its value.
        const std::int64_t span = static_cast<std::int64_t>(count - 1) * nearby.value;
        const auto gaps = static_cast<std::int64_t>(words.size() - 1);
        once.value = static_cast<std::int32_t>(
            std::clamp<std::int64_t>((span + gaps - 1) / gaps, INT32_MIN, INT32_MAX));
    }
    return once;
}

}  // namespace

// The filter reads the current book here, so the book must be selected before this is built and
// stay selected while it is in use. The database and the index are held by reference and must
// outlive it.
IndexQuery::IndexQuery(HighLevelDataBase& database, SearchedIndex& index, const Settings& settings)
    : database_(database),
      index_(index),
      settings_(settings),
      filter_(database, settings.mediaSearch) {}

void IndexQuery::search_one_index(const C_search_values& query, const S_IndexFile& file,
                                  C_result_list& hits) {
    // Operators follow their operands: for two words joined by "and", both terms push a list
    // before the operator combines them.
    for (const S_search_str& item : query.items) {
        if (item.isTerm()) {
            pushTerm(item);
        } else {
            applyOperator(item);
        }
    }
    if (settings_.restriction) {
        initializeWithOldSearchResults(file);
        operands_.doAnd();
    }
    if (const auto result = operands_.pop()) hits.append(std::move(*result));
}

void IndexQuery::pushTerm(const S_search_str& item) {
    // The word's own list goes first. If there are no parts, or their phrase cannot be parsed, it
    // simply stays on the stack as the term's result.
    lookUp(item);
    const std::string words = staticFullText::wordsAroundApostrophes(item);
    C_search_values phrase;
    if (words.empty() || !phrase.parse_search_values(('"' + words + '"').c_str(), nullptr)) return;

    // The parts stand in the phrase as terms of their own, and their hits then count for the word.
    const int number = termNumber_;
    // `lookUp` raises the counter before using it. For term 3 the counter goes back to 2, so the
    // parts become 3 and 4; it is then set to 3 again, and the next term of the query gets 4 as if
    // there had been no parts.
    termNumber_ = number - 1;
    for (const S_search_str& part : phrase.items) {
        if (part.isTerm()) {
            lookUp(part);
        } else {
            applyOperator(part);
        }
    }
    termNumber_ = number;
    operands_.doOr(static_cast<unsigned>(number));
}

void IndexQuery::lookUp(const S_search_str& item) {
    // The list is pushed before anything is looked up, so a term without hits still leaves an
    // empty operand for the operator that expects one.
    TermLookup lookup(database_, index_, filter_, ++termNumber_, *operands_.createNewList(),
                      settings_.wildcardKeys, settings_.languagesWithoutSuffixes);
    switch (item.op) {
        case S_search_str::opTimeRange: return lookup.fillResultListWithTimeRange(item);
        case S_search_str::opExactTime: return lookup.fillResultListWithExactTime(item);
        case S_search_str::opBirthday: return lookup.fillResultListWithBirthday(item);
        default: break;
    }
    // If the automat does not take the item, the lookup goes on below with the same list.
    if (databaseFactory()->supportQR7MXDatabaseFeatures() &&
        lookup.searchThroughAutomat(item, settings_.phonetic)) {
        return;
    }
    if (settings_.truncated) return lookup.fillTruncated(item);
    lookup.fillResultList(item);
}

void IndexQuery::applyOperator(const S_search_str& item) {
    // Without word positions, the index gives candidates and their texts decide.
    const bool hasPositions = index_.hasWordPositions();
    switch (item.op) {
        case S_search_str::opAnd: return operands_.doAnd();
        case S_search_str::opAndNot: return operands_.doAndNot();
        case S_search_str::opChangeRelevance: return operands_.doChangeRelevance();
        case S_search_str::opPhrase: return hasPositions ? operands_.doPhrase() : operands_.doAnd();
        case S_search_str::opNear:
            return hasPositions ? operands_.doNearby(item.value) : operands_.doAnd();
        case S_search_str::opNearbyText:
            // With word positions, `doNearby` has already settled this, so the texts need not be
            // read.
            if (!hasPositions) postProcessLiteral(withEachWordOnce(item));
            return;
        case S_search_str::opLiteral:
            // Case is checked in the text even where the index knows the positions of words.
            if (!hasPositions || item.value & S_search_str::kCaseSensitive)
                postProcessLiteral(item);
            return;
        // The counter falls back to the number of the joined term: after an "or" with value 2, the
        // next term is 3.
        case S_search_str::opOr: termNumber_ = item.value; return operands_.doOr(item.value);
        case S_search_str::opOrSeparate:
            // A half-typed query can have more of these than terms.
            termNumber_ = std::max(termNumber_ - 1, 0);
            return operands_.doOr(0);
        default: return;
    }
}

void IndexQuery::postProcessLiteral(const S_search_str& item) {
    // Kind and value belong to the key, since the same words can pass one check and fail another.
    // Entries are told apart by entry point alone, which is enough within one book.
    auto& verdicts = verdicts_[{item.op, item.value, item.text}];
    operands_.keepEntriesOfTop([&](const searchResult& hit) {
        // An entry with twenty hits is read once, and its hits stay or go together.
        const auto [verdict, isNew] = verdicts.try_emplace(hit.entryPoint);
        if (isNew) verdict->second = entryContains(item, hit);
        return verdict->second;
    });
}

bool IndexQuery::entryContains(const S_search_str& item, const searchResult& hit) {
    S_result entry(hit.keyFlags, hit.lexId, hit.entryPoint);
    // If the object has texts of its own, one match among them is enough and the entry data is not
    // consulted.
    if (const auto texts = userbook::textsOfObject(database_, entry); !texts.empty()) {
        return std::ranges::any_of(texts, [&item](const std::string& text) {
            return staticFullText::postProcessSearch(item, text.c_str());
        });
    }

    const char* text = database_.getEntryData(&entry);
    if (!text) {
        // `HitFilter` may have replaced the physical number of the hit by the one it is shown
        // under, so a failed read is tried again with the physical one. If that gives no text
        // either, the entry is dropped.
        entry.value = database_.getMediaIndex()->findPhyiscalEntrpt(hit.entryPoint);
        text = database_.getEntryData(&entry);
    }
    return text && staticFullText::postProcessSearch(item, text);
}

void IndexQuery::initializeWithOldSearchResults(const S_IndexFile& file) {
    // Pushed even if no earlier hit qualifies: the "and" that follows then has an empty list to
    // work with and lets nothing through.
    C_result_list& earlier = *operands_.createNewList();
    // The indexes of a book with a single data file are never told their range.
    const bool hasRange = file.firstEntry != 0 && file.lastEntry != 0;
    // The book's own key index also leads to the entries that an update has changed.
    const UpdateInfo* updates = database_.Lexicon().updateInfo.get();

    const C_result_list& restriction = *settings_.restriction;
    const std::uint32_t bookId = database_.Lexicon().id;
    // Results are numbered from 1, so the last number equals the count.
    for (unsigned number = 1; number <= restriction.totalResultCount(); ++number) {
        S_key_data hit;
        if (restriction.getKeyData(hit, number) != 0 || hit.info != bookId) continue;
        if (!hasRange || file.holds(hit.value) ||
            (updates && updates->isUpdateEntryPoint(hit.value)))
            earlier.insert(hit, restriction.getRelevance(number));
    }
}
