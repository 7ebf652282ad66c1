#include "protocol/userdata/fulltextkeys.h"

#include <algorithm>
#include <map>
#include <set>

#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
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

WordArray wordsOf(std::string_view text) {
    WordArray words;
    words.set(C_UCS_UTF::normWord(text, kNormIndexKey | kNormKeepOtherAscii, kCharBook));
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

UserBookIndex fulltextIndexOf(const S_key_data& object) {
    return {*LocalDatabaseProt::LocalDB, static_cast<int>(object.info), kFulltextIndex,
            FILE_READWRITE};
}

S_key_data recordOf(const S_key_data& object, const FulltextKey& key) {
    return {.flags = key.type, .info = key.weight, .value = object.value};
}

/// The flags that are the type; the others are the index's own.
constexpr std::uint32_t kTypeFlags = 0xF8;

bool sameTypeAndWeight(const S_key_data& stored, const S_key_data& wanted) {
    return (stored.flags & kTypeFlags) == (wanted.flags & kTypeFlags) && stored.info == wanted.info;
}

/// As the index stores the word.
std::string storedKey(std::string_view word) {
    return std::string(word.substr(0, indexformat::kMaxKeyLength));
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
    HgConst::IndexPrepValue(HgConst::rsTitle, title, words);

    std::vector<FulltextKey> keys;
    for (const RString& word : words)
        keys.push_back({ascii::uppered(word), FulltextKey::kBodyWord, weight});
    return keys;
}

NewFulltextKeys::~NewFulltextKeys() {
    if (added_.empty()) return;
    UserBookIndex index = fulltextIndexOf(object_);
    for (const std::string& word : added_)
        index.remove(word, object_.value);
}

bool NewFulltextKeys::add(const std::vector<FulltextKey>& keys) {
    // A book without a full-text index, or with one that cannot be opened, is searched without.
    UserBookIndex index = fulltextIndexOf(object_);
    if (!index.isOpen()) return true;
    const auto isOurs = [this](const S_key_data& record) { return record.value == object_.value; };
    std::set<std::string> seen;
    for (const FulltextKey& key : keys) {
        if (!seen.insert(key.word).second) continue;
        if (std::ranges::any_of(index.recordsOf(key.word), isOurs)) continue;
        // A put that fails halfway may have stored the word all the same.
        added_.push_back(key.word);
        if (!index.put(key.word, recordOf(object_, key), false)) return false;
    }
    return true;
}

void settleFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys, bool old) {
    UserBookIndex index = fulltextIndexOf(object);
    if (!index.isOpen()) return;

    // The last key of a word is the one it keeps: its title word after its body word.
    std::map<std::string, S_key_data> wanted;
    for (const FulltextKey& key : keys)
        wanted[storedKey(key.word)] = recordOf(object, key);

    // A word whose record has changed gets a new one. The index updates the key's first record
    // in place when it is the entry's; otherwise the new one goes behind the old, which then has
    // to go as well. Only a word whose new record is in place loses its old one.
    std::map<std::string, bool> settled;
    for (const auto& [word, record] : wanted) {
        const std::vector<S_key_data> stored = index.recordsOf(word);
        const bool isSame = std::ranges::any_of(stored, [&record](const S_key_data& each) {
            return each.value == record.value && sameTypeAndWeight(each, record);
        });
        settled[word] = isSame || index.put(word, record, false);
    }
    if (!old) return;

    index.removeKeysIf([&](std::string_view key, const S_key_data& record) {
        if (record.value != object.value) return false;
        const auto found = wanted.find(std::string(key));
        if (found == wanted.end()) return old;
        return settled[found->first] && !sameTypeAndWeight(record, found->second);
    });
}
