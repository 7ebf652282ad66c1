/*
 * Reduces a stored title to its headword, builds search keys from titles, and finds a key in the
 * section of a book's contents that belongs to the chosen list. The format of the contents and one
 * special book number decide the variant used.
 */
#include "facade/headwords/headwordtitles.h"

#include "base/encoding/ucsutf.h"
#include "facade/headwords/incsearchresults.h"
#include "storage/hierarchy/specialtitles.h"

namespace {

/// The book whose titles carry their headword between guillemets.
constexpr int kTesmar12 = 212;

}  // namespace

void cleanTesmar3Title(std::string& title) {
    for (std::size_t at = 0; at + 1 < title.size(); ++at) {
        const char code = title[at + 1];
        // Cutting also ends the loop, as `at + 1` then exceeds the size: "ab@Cx" is cut at 2 to
        // "ab".
        if (title[at] == '@' && (code == 'C' || (code >= '0' && code <= '7'))) title.resize(at);
    }
}

std::string headwordOfTitle(const C_KelvoBaseHierarchy& contents, int bookId, std::string title) {
    if (contents.isTesmar3()) {
        cleanTesmar3Title(title);
    } else {
        cleanSpecialTitle(title);
    }
    // Without the move, the conditional expression would copy the title.
    return bookId == kTesmar12 ? createTesmar12Header(title) : std::move(title);
}

std::string normalizeTitle(const C_KelvoBaseHierarchy& contents, std::string_view title, int flags,
                           std::size_t maxLength) {
    std::string key =
        C_UCS_UTF::normWord(title, flags, kCharBook, false, contents.stopCharacters().c_str());
    if (key.size() > maxLength) key.resize(maxLength);
    return key;
}

C_KelvoBaseHierarchy::PredefinedCollections getDesiredSearchRange(int hierarchyType) {
    switch (hierarchyType) {
        case IncSearchResults::kFirstWordList: return C_KelvoBaseHierarchy::kFirstWordList;
        case IncSearchResults::kSecondWordList: return C_KelvoBaseHierarchy::kSecondWordList;
        // `kHeadwords` and unknown values land here.
        default: return C_KelvoBaseHierarchy::kMainSection;
    }
}

HierarchyNode findHeadword(const C_KelvoBaseHierarchy& contents, int bookId, int hierarchyType,
                           std::string_view key) {
    // Assigned on each call, before the search, so that no earlier book's setting carries over.
    tesmar12A = bookId == kTesmar12;
    return contents.findDocumentNode(key, {}, getDesiredSearchRange(hierarchyType));
}
