/*
 * Decides whether typed text is too long for the alphabetical list and, if so, prepares the
 * searches that replace it. The text is first stripped of characters that a query cannot use, and
 * the length of what remains is compared with the configured limit. The caller's options are then
 * reduced to a plain search, from which one stage is copied for each kind of search switched on in
 * the settings. Stages are stored in the order in which they are to be tried.
 */
#include "protocol/query/implicitsearch.h"

#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/strings/stringutils.h"
#include "config/options/optionswindows.h"
#include "protocol/localdatabaseprot.h"

namespace {

constexpr unsigned char kFirstHighByte = 0x80;
constexpr unsigned char kFirstLeadByte = 0xA0;

struct FilteredText {
    std::string text;
    int characters = 0;
};

/// Drops what means nothing in a query.
FilteredText filtered(std::string_view typed) {
    // Bytes from firstLead upwards start a two-byte character. Bytes 0x80 to 0x9F therefore count
    // as single characters unless the text is taken for Russian.
    const unsigned char firstLead = isRussianUTFString(typed) ? kFirstHighByte : kFirstLeadByte;
    FilteredText result;
    int pendingBlanks = 0;
    while (!typed.empty()) {
        const char first = typed.front();
        const bool isPair = static_cast<unsigned char>(first) >= firstLead;
        const std::string_view character = typed.substr(0, isPair ? 2 : 1);
        typed.remove_prefix(character.size());

        // Blanks are held back until another character is kept, so leading and trailing ones
        // vanish while inner ones survive and are counted. If letters are accepted, " ab  c "
        // becomes "ab  c" with 5 characters.
        if (first == ' ') {
            if (!result.text.empty()) ++pendingBlanks;
        } else if (LocalDatabaseProt::isvalidSearchChar(first) ||
                   isSpecialSearchStringCharacter(first)) {
            result.text.append(pendingBlanks, ' ').append(character);
            result.characters += std::exchange(pendingBlanks, 0) + 1;
        }
    }
    return result;
}

// Works on a copy, so the caller's options stay as they are. Whatever is not reset here, such as
// the search range, carries over into the stages.
COptionsSearch plainHeadwordSearch(COptionsSearch options) {
    for (const auto setter : {
             &COptionsSearch::setIncrementalSearch,
             &COptionsSearch::setFullTextSearch,
             &COptionsSearch::setPhoneticSearch,
             &COptionsSearch::setCaseSensitiveSearch,
             &COptionsSearch::setSpecialRemarks,
             &COptionsSearch::setSpecialCatchwords,
             &COptionsSearch::setSpecialLinks,
             &COptionsSearch::setSpecialPens,
             &COptionsSearch::setSpecialBookmarks,
             &COptionsSearch::setWholeSpecials,
             &COptionsSearch::setSearchInAdditions,
             &COptionsSearch::setDoubleClickActivation,
             &COptionsSearch::setRelevanceFeedbackSearch,
         }) {
        (options.*setter)(false);
    }
    options.setFieldString({});
    options.setFieldTitleString({});
    return options;
}

}  // namespace

bool ImplicitSearch::isEnabled() {
    const COptionsWindows* settings = optionsWindows();
    return settings && settings->getImplicitSearch() &&
           (settings->getImplicitHeaderSearch() || settings->getImplicitFullTextSearch() ||
            settings->getImplicitPhoneticSearch());
}

std::optional<ImplicitSearch> ImplicitSearch::replacing(std::string_view typed,
                                                        const COptionsSearch& options) {
    if (!isEnabled()) return std::nullopt;
    const COptionsWindows& settings = *optionsWindows();
    FilteredText query = filtered(typed);
    // The limit itself still belongs to the list: with a limit of 5, five characters show the list
    // and six start the searches.
    if (query.characters <= settings.getImplicitMaxIncremental()) return std::nullopt;

    ImplicitSearch search{query.text, {}};
    COptionsSearch plain = plainHeadwordSearch(options);
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) {
        // Must come before the stages are copied from plain, so that each of them gets the level.
        plain.setSmart3Level(kSmartLevelFirst);
        LocalDatabaseProt::getShortSmartSearchText(query.text, search.query);
    }

    // isEnabled has checked the same three settings, so at least one stage is added.
    if (settings.getImplicitHeaderSearch()) search.stages.push_back(plain);
    if (settings.getImplicitFullTextSearch()) {
        search.stages.emplace_back(plain).setFullTextSearch(true);
    }
    if (settings.getImplicitPhoneticSearch()) {
        search.stages.emplace_back(plain).setPhoneticSearch(true);
    }
    return search;
}
