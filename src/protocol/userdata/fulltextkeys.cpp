#include "protocol/userdata/fulltextkeys.h"

#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/encoding/utfutils.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "search/text/wordarray.h"
#include "storage/index/indexformat.h"

namespace {

constexpr std::string_view kBodyMarker = "@0";
constexpr std::size_t kMarkerSize = kBodyMarker.size();
constexpr std::string_view kStyleTag = "\\s";
constexpr int kTitleWeight = 20;
constexpr int kMaxWeight = 255;

std::string withoutMarkup(std::string_view body) {
    std::string text;
    while (!body.empty()) {
        std::size_t markup = 0;
        if (body.front() == '@') markup = body.size() > 1 && ascii::isDigit(body[1]) ? 2 : 1;
        if (body.starts_with(kStyleTag)) markup = std::min(body.find('{'), body.size());

        // The second byte of a character may look like the start of markup.
        unsigned character = 0;
        C_UCS_UTF::getUnicodeCharacterFromUTFString(body, character);
        const std::size_t length = markup > 0 ? markup : std::max(character, 1u);
        text += markup > 0 ? " " : body.substr(0, length);
        body.remove_prefix(std::min(length, body.size()));
    }
    return text;
}

/// The words as a search spells them, which the books have: "STRAẞE" as "STRASSE", and "Haus–Tür"
/// and "l’Etna" as two words. The words of a text stored before go as soon as it changes.
WordArray wordsOf(std::string_view text) {
    WordArray words;
    words.set(
        C_UCS_UTF::normWord(indexedSpelling(text), kNormIndexKey | kNormKeepOtherAscii, kCharBook));
    return words;
}

void appendKeys(const WordArray& words, std::uint32_t type, int weight,
                std::vector<FulltextKey>& keys) {
    for (int index = 0; index < words.getCount(); ++index) {
        int occurrences = 0;
        const char* word = words.getWord(index, &occurrences);
        const int total = std::min(std::min(occurrences, kMaxWeight) * weight, kMaxWeight);
        keys.push_back({word, type, static_cast<std::uint32_t>(total)});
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
    if (titleEnd != text.npos) {
        const std::string body = withoutMarkup(text.substr(titleEnd + kMarkerSize));
        appendKeys(wordsOf(body), FulltextKey::kBodyWord, 1, keys);
    }

    const WordArray title = wordsOf(text.substr(0, titleEnd));
    appendKeys(title, title.getCount() == 1 ? FulltextKey::kOnlyTitleWord : FulltextKey::kTitleWord,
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
