#include "bookdb/driver/termlookup.h"

#include <algorithm>
#include <utility>

#include "base/encoding/utfutils.h"
#include "base/files/safenames.h"
#include "base/strings/stdstringutils.h"
#include "base/util/ascii.h"
#include "bookdb/driver/datekeys.h"
#include "bookdb/driver/wildcardkeys.h"
#include "bookdb/registry/bookfiles.h"
#include "bookdb/registry/lexdescription.h"
#include "config/settings/profile.h"
#include "search/automaton/keylexicon.h"
#include "search/automaton/zmdautomat.h"
#include "search/language/suffix.h"
#include "search/query/searchitem.h"
#include "search/query/wildcardautomaton.h"
#include "search/results/resultlist.h"
#include "storage/files/datafilenames.h"
#include "storage/index/filestamp.h"

namespace {

using KeyRange = SearchedIndex::KeyRange;
using Record = SearchedIndex::Record;

/// The keys of fields and of the user's objects sort before the digits.
constexpr KeyRange kAllWords{"0", KeyRange::End::AtEndOfIndex};
constexpr KeyRange kAllDates{S_search_str::kTimeKeyPrefix, KeyRange::End::AtOtherPrefix};

/// A shorter stem would begin too many other words.
constexpr std::size_t kShortestPrefixStem = 4;
constexpr int kMaxAutomatWords = 1001;

bool beginsWithWildcard(const S_search_str& item) {
    return item.key.empty() && item.wildcards;
}

bool isField(const S_search_str& item) {
    return item.key.starts_with('!');
}

/// A word's key is its base letters and then, from a point on, where its umlauts are.
std::size_t umlautMarksOf(std::string_view key) {
    return std::min(key.find('.'), key.size());
}

}  // namespace

TermLookup::TermLookup(C_LexDescription& registry, SearchedIndex& index, const HitFilter& filter,
                       int termNumber, C_result_list& hits, WildcardKeys* wildcardKeys,
                       std::vector<E_Language>* languagesWithoutSuffixes)
    : registry_(registry),
      index_(index),
      filter_(filter),
      bookId_(registry.Lexicon().id),
      termNumber_(termNumber),
      hits_(hits),
      wildcardKeys_(wildcardKeys),
      languagesWithoutSuffixes_(languagesWithoutSuffixes) {}

void TermLookup::insert(Record record, unsigned matchTypeOffset, int weight) {
    if (!filter_.checkIfReallyInsert(record.data, record.isFromUpdate)) return;
    hits_.insertWithRelevances(record.data, bookId_, matchTypeOffset, termNumber_, weight);
}

void TermLookup::fillResultList(const S_search_str& item) {
    std::string key = item.key;
    index_.removeUmlautNormingForOldIndex(key);
    const bool isScan = beginsWithWildcard(item);
    // The rest of a longer word comes before the marks, so these cannot be part of a prefix.
    std::string marks;
    if (item.op == S_search_str::opPrefixTerm && !isField(item)) {
        marks = key.substr(umlautMarksOf(key));
        key.resize(key.size() - marks.size());
    }
    const KeyRange range{key, item.op == S_search_str::opPrefixTerm ? KeyRange::End::AtOtherPrefix
                                                                    : KeyRange::End::AtOtherKey};

    const auto pattern = item.wildcards.value_or(SpecialWildcards()).foldedForIndex();
    if (isScan) return fillWithLeadingWildcard(pattern, item.value);
    const auto accepts = [&](std::string_view found) {
        if (!found.substr(umlautMarksOf(found)).starts_with(marks)) return false;
        if (item.wildcards) return pattern.matchingString(found);
        return item.wildcardChar != '?' || found.size() == item.key.size() + 1;
    };
    const unsigned matchTypeOffset = isField(item) ? kMatchFieldTerm : 0;
    index_.walk(range, accepts, [&](Record record) {
        // The older indexes keep no match type.
        if (!record.hasWordPosition) record.data.info = 0;
        insert(record, matchTypeOffset, item.value);
    });
}

void TermLookup::fillWithLeadingWildcard(const SpecialWildcards& pattern, int weight) {
    const std::string patternText = pattern.getWildcardString();
    const std::vector<std::string>* known =
        wildcardKeys_ ? wildcardKeys_->find(index_.path(), patternText) : nullptr;
    std::vector<std::string> keys;
    if (known || lexiconKeys(pattern, keys)) {
        for (const std::string& key : known ? *known : keys) {
            index_.walk(
                {key, KeyRange::End::AtOtherKey}, [](std::string_view) { return true; },
                [&](const Record& record) { insert(record, 0, weight); });
        }
    } else {
        index_.walk(
            kAllWords, [&](std::string_view key) { return pattern.matchingString(key); },
            [&](const Record& record) {
                if (keys.empty() || keys.back() != record.key) keys.emplace_back(record.key);
                insert(record, 0, weight);
            });
    }
    if (wildcardKeys_ && !known) wildcardKeys_->keep(index_.path(), patternText, std::move(keys));
}

bool TermLookup::lexiconKeys(const SpecialWildcards& pattern, std::vector<std::string>& keys) {
    // The lexicon holds the keys of the book's own indexes, not those that an update has added.
    const std::string& book = registry_.Lexicon().shortName;
    if (index_.hasUpdate() || !ascii::equalsIgnoringCase(baseNameOf(index_.path()), book) ||
        !staysInsideFolder(book)) {
        return false;
    }
    const std::optional<WildcardAutomaton> automaton = WildcardAutomaton::of(pattern);
    if (!automaton) return false;

    bool isTooMany = false;
    const auto keep = [&](std::string_view key) {
        keys.emplace_back(key);
        isTooMany = keys.size() > kMaxAutomatWords;
        return !isTooMany;
    };
    // Every key that a pattern with a literal end matches ends so.
    const unsigned last = pattern.count() - 1;
    const std::string ending = pattern.count() > 0 && pattern.getWildcardPart(last) == 0
                                   ? pattern.getNormalizedPart(last)
                                   : std::string();
    // The book maker writes the lexicon after the index. One older than the index belongs to an
    // earlier state of the book, installed or written over since, and may lack its keys.
    const std::optional<IndexFileStamp> indexStamp = IndexFileStamp::of(index_.path());
    if (!indexStamp) return false;
    const auto lexiconOf = [&](const char* extension) -> std::shared_ptr<const KeyLexicon> {
        const std::string path = GetFullReadFileName(book, extension, "DATA");
        const std::optional<IndexFileStamp> stamp = IndexFileStamp::of(path);
        if (!stamp || stamp->modified < indexStamp->modified) return nullptr;
        return KeyLexicon::open(path);
    };
    const auto endings = ending.empty() ? nullptr : lexiconOf(KeyLexicon::kEndingsExtension);
    if (endings) {
        endings->matchEnding(
            ending, [&](std::string_view key) { return !automaton->matches(key) || keep(key); });
    } else {
        const auto lexicon = lexiconOf(KeyLexicon::kExtension);
        if (!lexicon) return false;
        lexicon->match(*automaton, keep);
    }
    // Looking up each of very many keys costs more than the walk over the index.
    if (isTooMany) keys.clear();
    // Keys found by their endings come in the order of these.
    std::ranges::sort(keys);
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return !isTooMany;
}

bool TermLookup::chooseSuffixRules() {
    const E_Language language = registry_.Lexicon().language;
    const bool isMissing =
        languagesWithoutSuffixes_ &&
        std::ranges::find(*languagesWithoutSuffixes_, language) != languagesWithoutSuffixes_->end();
    const bool hasRules = !isMissing && registry_.suffixRules().SetLanguage(language);
    if (!hasRules && !isMissing && languagesWithoutSuffixes_)
        languagesWithoutSuffixes_->push_back(language);
    return hasRules;
}

void TermLookup::searchWithRemovedSuffixes(S_search_str item) {
    // The value of a field is no word: theme 1 is not the beginning of theme 12.
    if (isField(item)) return;

    C_Suffix& suffixes = registry_.suffixRules();
    // Without a table of its language no ending is removed.
    const bool hasRules = chooseSuffixRules();
    index_.removeUmlautNormingForOldIndex(item.key);
    std::string stem = item.key.substr(0, umlautMarksOf(item.key));
    const std::string marks = item.key.substr(stem.size());
    for (int step = 0; hasRules && suffixes.Remove(stem, C_Suffix::kFromTable, 1, step); ++step) {
        item.key = stem + marks;
        fillResultList(item);
    }

    if (item.op != S_search_str::opExactTerm || stem.size() < kShortestPrefixStem) return;
    item.op = S_search_str::opPrefixTerm;
    fillResultList(item);
}

void TermLookup::fillTruncated(const S_search_str& item) {
    if (isWordThenLongerWords(item)) return fillWordAndLongerWords(item);
    fillResultList(item);
    searchWithRemovedSuffixes(item);
}

bool TermLookup::isWordThenLongerWords(const S_search_str& item) {
    // A word with umlaut marks is not the first of the keys that begin like it, and an update's
    // index is walked after the book's, so that both would come in another order.
    const bool isPlainWord = item.op == S_search_str::opExactTerm && !isField(item) &&
                             !item.wildcards && item.wildcardChar != '?' && !index_.hasUpdate() &&
                             item.key.find('.') == std::string::npos &&
                             item.key.size() >= kShortestPrefixStem;
    if (!isPlainWord) return false;
    std::string stem = item.key;
    return !chooseSuffixRules() ||
           !registry_.suffixRules().Remove(stem, C_Suffix::kFromTable, 1, 0);
}

void TermLookup::fillWordAndLongerWords(const S_search_str& item) {
    // The word is the first key that begins with it. Its look-up of its own and then that of the
    // words that begin with it each found its values: they stand in the list twice, as before.
    const unsigned start = hits_.totalResultCount();
    bool isPastWord = false;
    const auto repeatWord = [&] {
        isPastWord = true;
        const unsigned end = hits_.totalResultCount();
        searchResult hit;
        for (unsigned number = start + 1; number <= end && hits_.getSearchResult(hit, number);
             ++number) {
            hits_.insert(hit);
        }
    };
    index_.walk(
        {item.key, KeyRange::End::AtOtherPrefix}, [](std::string_view) { return true; },
        [&](Record record) {
            if (!isPastWord && record.key != item.key) repeatWord();
            if (!record.hasWordPosition) record.data.info = 0;
            insert(record, 0, item.value);
        });
    if (!isPastWord) repeatWord();
}

bool TermLookup::searchThroughAutomat(const S_search_str& item, bool phonetic) {
    // The lexicon holds the book's words as they are written, in capitals.
    const bool expandsWildcard = bookid::isPublished(bookId_) && beginsWithWildcard(item);
    if (!expandsWildcard && (!phonetic || isField(item))) return false;
    if (!ZMDautomat::open(registry_.Lexicon().shortName)) return false;

    ZMDautomat::automatMatchingStrings.clear();
    if (expandsWildcard) {
        std::string pattern = UtfUtils::utfcharacters2ansi(item.text);
        makeUpperLatin1(pattern);
        ZMDautomat::automat().match_string(pattern, ZMDautomat::wildcard_find_callback);
    } else {
        const std::string word = UtfUtils::normUCS1WordWithUmlauts(item.text);
        ZMDautomat::automatMatchingStrings.insert(word);
        ZMDautomat::getPhoneticMatches(
            word, getProfileInt("Settings", "PhoneticFlags", ZMDautomat::kPhoneticMatches));
    }
    searchForAutomatWordList();
    return true;
}

void TermLookup::searchForAutomatWordList() {
    int count = 0;
    for (const std::string& word : std::exchange(ZMDautomat::automatMatchingStrings, {})) {
        if (++count > kMaxAutomatWords) break;
        S_search_str item{.key = word};
        C_UCS_UTF::normAnsiSearchWord(item.key);
        fillResultList(item);
    }
}

void TermLookup::fillResultListWithTimeRange(const S_search_str& item) {
    const TimeRange asked(item.key);
    index_.walk(
        kAllDates, [&](std::string_view key) { return asked.overlaps(key); },
        [this](const Record& record) { insert(record, kMatchFieldTerm, 0); });
}

void TermLookup::fillResultListWithExactTime(const S_search_str& item) {
    S_search_str term = item;
    term.key = withoutUnknownDateParts(item.key);
    term.op = term.key == item.key ? S_search_str::opExactTerm : S_search_str::opPrefixTerm;
    fillResultList(term);
}

void TermLookup::fillResultListWithBirthday(const S_search_str& item) {
    const Birthday asked(item.key);
    if (!asked.isValid()) return;
    index_.walk(
        kAllDates, [&](std::string_view key) { return asked.matchCount(key) > 0; },
        [&](const Record& record) {
            for (int count = asked.matchCount(record.key); count > 0; --count)
                insert(record, kMatchFieldTerm, 0);
        });
}
