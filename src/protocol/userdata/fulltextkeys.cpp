#include "protocol/userdata/fulltextkeys.h"

#include <algorithm>
#include <unordered_map>

#include "base/encoding/bookcode.h"
#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "search/text/formatsopened.h"
#include "search/text/wordarray.h"
#include "search/text/wordextractor.h"
#include "storage/index/indexformat.h"

namespace {

constexpr std::string_view kBodyMarker = "@0";
constexpr std::size_t kMarkerSize = kBodyMarker.size();
constexpr int kTitleWeight = 20;
constexpr int kMaxWeight = 255;
constexpr int kNoBreakSpace = 0xA0;

struct CountedWord {
    std::string word;
    int occurrences = 0;
    bool isPart = true;  ///< Only ever a part of a word parted at its signs.
};

/// The text without the letters that fold to nothing, such as "ạ" or those of phonetics, which a
/// search finds in a word as typed: "Hạnoi" stays the one word "HNOI" that it has always been.
std::string withoutUnfoldedLetters(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    while (!text.empty()) {
        const auto [length, character] = bookcode::firstCharacter(text);
        const bool isUnfolded = character >= 0 && character != kNoBreakSpace &&
                                character != bookcode::kHalfBlank &&
                                bookCharacterKind(character) == BookCharacter::kDivider;
        if (!isUnfolded) kept += text.substr(0, length);
        text.remove_prefix(length);
    }
    return kept;
}

/// The distinct words as a book holds the same text, in the order they first appear: spelt as a
/// search spells them, so that "STRAẞE" is "STRASSE" and "Haus–Tür" and "l’Etna" are two words,
/// and read as a book's entry is read, so that "O'Neill", "don't" and "a.b" are one word each and
/// markup is left out. A word with signs inside also keeps its parts, the words that it was found
/// by before, so that "Neill" and "Etna" still find "O'Neill" and "l'Etna". The words of a text
/// stored before go as soon as it changes.
std::vector<CountedWord> wordsOf(std::string_view text) {
    std::vector<CountedWord> words;
    std::unordered_map<std::string, std::size_t> places;
    const auto count = [&](std::string form, bool isPart) {
        const auto [place, isNew] = places.try_emplace(form, words.size());
        if (isNew) words.push_back({std::move(form)});
        CountedWord& counted = words[place->second];
        ++counted.occurrences;
        counted.isPart &= isPart;
    };
    const std::string read = withFormatsOpened(withoutUnfoldedLetters(indexedSpelling(text)));
    WordExtractor extractor(read);
    for (std::string word; extractor.extractWord(word) > 0;) {
        std::string form = C_UCS_UTF::NormUTFWord(word, kNormIndexKey);
        if (form.empty()) continue;
        WordArray parts;
        parts.set(C_UCS_UTF::normWord(word, kNormIndexKey | kNormKeepOtherAscii, kCharBook));
        count(std::move(form), false);
        if (parts.getCount() < 2) continue;
        for (int index = 0; index < parts.getCount(); ++index)
            count(parts.getWord(index), true);
    }
    return words;
}

void appendKeys(const std::vector<CountedWord>& words, std::uint32_t type, int weight,
                std::vector<FulltextKey>& keys) {
    for (const auto& [word, occurrences, isPart] : words) {
        const int total = std::min(std::min(occurrences, kMaxWeight) * weight, kMaxWeight);
        // A part is never a title's only word.
        const std::uint32_t kind =
            isPart && type == FulltextKey::kOnlyTitleWord ? FulltextKey::kTitleWord : type;
        keys.push_back({word, kind, static_cast<std::uint32_t>(total)});
    }
}

UserBookIndex fulltextIndexOf(const S_key_data& object, FILE_ACCESS access) {
    return {*LocalDatabaseProt::LocalDB, static_cast<int>(object.info), kFulltextIndex, access};
}

/// What the index keeps of a record's type; the other flags are its own.
constexpr std::uint32_t kTypeFlags = indexformat::kLastingFlags;

bool sameTypeAndWeight(const S_key_data& stored, const S_key_data& wanted) {
    return (stored.flags & kTypeFlags) == (wanted.flags & kTypeFlags) && stored.info == wanted.info;
}

}  // namespace

std::vector<FulltextKey> fulltextKeysOfEntry(std::string_view text) {
    std::vector<FulltextKey> keys;
    if (text.size() < kMarkerSize) return keys;
    text.remove_prefix(kMarkerSize);

    const std::size_t titleEnd = text.find(kBodyMarker);
    if (titleEnd != text.npos)
        appendKeys(wordsOf(text.substr(titleEnd + kMarkerSize)), FulltextKey::kBodyWord, 1, keys);

    const std::vector<CountedWord> title = wordsOf(text.substr(0, titleEnd));
    const bool isOnlyWord = std::ranges::count(title, false, &CountedWord::isPart) == 1;
    appendKeys(title, isOnlyWord ? FulltextKey::kOnlyTitleWord : FulltextKey::kTitleWord,
               kTitleWeight, keys);
    return keys;
}

std::vector<FulltextKey> fulltextKeysOfTitle(std::string_view title, std::uint32_t weight) {
    RStringArray words;
    HgConst::IndexPrepValue(HgConst::rsTitle, indexedSpelling(title), words);

    std::vector<FulltextKey> keys;
    for (const RString& word : words)
        keys.push_back({ascii::uppered(word), FulltextKey::kBodyWord, weight});
    return keys;
}

NewFulltextKeys::NewFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys)
    : object_(object) {
    // The last key of a word is the one it keeps: its title word after its body word.
    for (const auto& [word, type, weight] : keys) {
        const auto [each, isNew] = words_.try_emplace(word.substr(0, indexformat::kMaxKeyLength));
        each->second.record = {.flags = type, .info = weight, .value = object.value};
        if (isNew) inOrder_.push_back(each);
    }
}

NewFulltextKeys::~NewFulltextKeys() {
    if (kept_ || !index_) return;
    for (const auto& [word, each] : words_) {
        if (each.added) index_->remove(word, object_.value);
    }
}

bool NewFulltextKeys::add() {
    index_.emplace(*LocalDatabaseProt::LocalDB, static_cast<int>(object_.info), kFulltextIndex,
                   FILE_READWRITE);
    if (!index_->isOpen()) {
        index_.reset();
        return !fulltextIndexOf(object_, FILE_READ).isOpen();
    }
    const auto isOurs = [this](const S_key_data& record) { return record.value == object_.value; };
    for (const Words::iterator word : inOrder_) {
        Word& each = word->second;
        if (std::ranges::any_of(index_->recordsOf(word->first), isOurs)) continue;
        // A put that fails halfway may have stored the word all the same.
        each.added = true;
        if (!index_->put(word->first, each.record, false)) return false;
        each.settled = true;
    }
    return true;
}

void NewFulltextKeys::settle(bool old) {
    if (!index_) return;

    // A word whose record has changed gets a new one. The index updates the key's first record in
    // place when it is the entry's; otherwise the new one goes behind the old, which then has to go
    // as well. Only a word whose new record is in place loses its old one.
    for (auto& [word, each] : words_) {
        if (each.added) continue;
        const S_key_data& record = each.record;
        const std::vector<S_key_data> stored = index_->recordsOf(word);
        const bool isSame = std::ranges::any_of(stored, [&record](const S_key_data& other) {
            return other.value == record.value && sameTypeAndWeight(other, record);
        });
        each.settled = isSame || index_->put(word, record, false);
    }
    if (!old) return;

    index_->removeKeysIf([this](std::string_view key, const S_key_data& record) {
        if (record.value != object_.value) return false;
        const auto found = words_.find(std::string(key));
        if (found == words_.end()) return true;
        return found->second.settled && !sameTypeAndWeight(record, found->second.record);
    });
}
