#include "protocol/userdata/fulltextkeys.h"

#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/userbook/userbookindex.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "search/text/wordarray.h"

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

void addFulltextKeys(const S_key_data& object, const std::vector<FulltextKey>& keys) {
    UserBookIndex index = fulltextIndexOf(object);
    for (const auto& [word, type, weight] : keys)
        index.put(word, {type, weight, object.value}, false);
}

void removeFulltextKeys(const S_key_data& object) {
    fulltextIndexOf(object).removeIf(
        [&object](const S_key_data& record) { return record.value == object.value; });
}
