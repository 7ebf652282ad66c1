// Bringing query texts and attribute values into the form of keys.

#include <algorithm>

#include "base/encoding/ucsutf.h"
#include "base/util/ascii.h"
#include "objects/core/hgconst.h"
#include "protocol/localdatabaseprot.h"
#include "search/query/searchvalues.h"

namespace {

constexpr int kStoredKeyForm = kNormIndexKey | kNormKeepOtherAscii;
constexpr std::size_t kLongestKey = 199;

/// What follows the word that ends at `position`, parentheses aside: one character, or two when the
/// second negates.
std::string_view operatorAt(std::string_view text, std::size_t position) {
    // When only parentheses follow, find_first_not_of gives npos; the minimum turns that into the
    // length, so the view becomes empty instead of remove_prefix running past its end.
    text.remove_prefix(std::min(text.find_first_not_of("()", position), text.size()));
    return text.substr(0, text.size() > 1 && text[1] == '!' ? 2 : 1);
}

/// "NAME:A|..." begins with the alternative "A|".
std::string leadingAlternative(std::string_view text) {
    const std::size_t colon = text.find(':');
    const std::size_t bar = text.find('|');
    // Without a colon, `colon` is npos and the last test rejects the text. For "N:A|B" the colon
    // is at 1 and the bar at 3, so two characters from 2 on are taken: "A|", bar included.
    if (colon == 0 || bar == text.npos || bar < colon) return {};
    return std::string(text.substr(colon + 1, bar - colon));
}

}  // namespace

bool LocalDatabaseProt::isvalidSearchChar(char c) {
    return static_cast<unsigned char>(c) >= 0x80 || ascii::isAlnum(c);
}

bool LocalDatabaseProt::getShortSmartSearchText(std::string_view text, std::string& tail) {
    // Scans backwards for the last separator: "ab-cd" gives "cd", and "ab-" gives an empty tail
    // but still true. The first character is not examined, so "-ab" returns false and leaves
    // `tail` as it was.
    for (std::size_t end = text.size(); end > 1; --end) {
        if (isvalidSearchChar(text[end - 1])) continue;
        tail = text.substr(end);
        return true;
    }
    return false;
}

void LocalDatabaseProt::LocalNormalize(std::string& text, std::size_t start) {
    const std::string query = text.substr(0, text.find(C_search_values::kOptionsSeparator));
    // When `start` is at or behind the end of the query, the text stays unchanged, options
    // included; otherwise the options are dropped.
    if (start >= query.size()) return;
    text = query.substr(0, start) +
           C_UCS_UTF::normWord(query.substr(start), kStoredKeyForm, kCharBook);
}

void LocalDatabaseProt::PrepareSearchString(std::string& text) {
    const RString source = text;
    std::string result = leadingAlternative(source);
    std::string field;
    std::string prefix;
    std::string word;
    // The field and prefix carry over to later words: "T=x:a|b" becomes "T=xa|T=xb". A new '='
    // clears the prefix, and words before the first '=' are dropped, except for the leading
    // alternative.
    for (int position = 0; source.gWord(position, " !|&=:()", word);) {
        const std::string_view following = operatorAt(source, position);
        if (following.starts_with('=')) {
            field = word;
            prefix.clear();
        } else if (following.starts_with(':')) {
            prefix = word;
        } else if (!field.empty()) {
            result.append(field).append("=").append(prefix).append(word).append(following);
        }
    }
    text = std::move(result);
}

std::string LocalDatabaseProt::createKeyStrings(std::string_view attribute, std::string& value,
                                                RStringArray& keys) {
    // The caller's value is itself replaced by the normalized, shortened form, and the keys are
    // built from that.
    value = C_UCS_UTF::normWord(value, kStoredKeyForm, kCharBook).substr(0, kLongestKey);
    HgConst::IndexPrepValue(attribute, value, keys);
    return keys.count() > 1 ? value : std::string();
}
