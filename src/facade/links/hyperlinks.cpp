// Following a link that is given by its text.

#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/log/logfile.h"
#include "base/util/ascii.h"
#include "base/util/latin1.h"
#include "bookdb/highleveldatabase.h"
#include "config/options/optionssearch.h"
#include "facade/databasesearchinterface.h"
#include "protocol/localdatabaseprot.h"

namespace {

// Used for the query of a link and for a rule number alike, so both reach the search in the same
// notation.
constexpr unsigned kSearchableText = kTextKeepNotation | kTextJoinersToBlanks | kTextDropBars;
constexpr std::string_view kRulesBook = "TZ1";
constexpr int kLastBookId = 255;

bool isSuperscript(int c) {
    return c == U'¹'_l1 || c == U'²'_l1 || c == U'³'_l1;
}

bool isOpeningBracket(int c) {
    return c == '(' || c == '<';
}

/// Answers how many it has taken off the text.
int skipAtMost(std::string_view& text, int count, bool (*fits)(int)) {
    int skipped = 0;
    for (; skipped < count && !text.empty() && fits(static_cast<unsigned char>(text.front()));
         ++skipped) {
        text.remove_prefix(1);
    }
    return skipped;
}

/// As in "12", "3a" or "(7²bc)".
bool isRuleNumber(std::string_view text) {
    // An '@' goes together with the character after it, and several such pairs may stand in front.
    while (text.size() >= 2 && text.front() == '@')
        text.remove_prefix(2);
    skipAtMost(text, 1, isOpeningBracket);

    // Two digits take no letters after them, one digit up to three. "(7²bc)" loses its bracket,
    // the 7, the ² and "bc", and the ")" left over is a permitted end. "12a" fails because the "a"
    // remains, and "123" because of its third digit.
    const int digits = skipAtMost(text, 2, ascii::isDigit);
    if (digits == 0) return false;
    skipAtMost(text, 1, isSuperscript);
    if (digits == 1) skipAtMost(text, 3, ascii::isAlpha);
    return text.empty() || text.find_first_of("()<> ,;") == 0;
}

bool showTarget(const SearchInfo& link, const ObjectPtr& source) {
    const ObjectPtr anchor = DatabaseSearchInterface::getObjectFromEntryPoint(link, source);
    // Any book name that begins with this code gets the message of its own when the book is not
    // installed, instead of an attempt to show the anchor.
    if (ascii::startsWithIgnoringCase(link.book, kRulesBook) &&
        LocalDatabaseProt::getLexId(link.book) < 0) {
        messageFactory()->ErrorMsg(
            static_cast<int>(databaseFactory()->getIDS_RULES_BOOK_NOT_INSTALLED()));
        return false;
    }
    return DatabaseSearchInterface::browse(anchor);
}

/// Of the user's options a link takes only where to search.
COptionsSearch optionsForLink(const COptionsSearch& user, std::string_view book) {
    if (databaseFactory()->hyperlinkUseGlobalSearchOptions()) return user;

    COptionsSearch options;
    options.setActiveBookTableId(user.getActiveBookTableId());
    options.setWholeSpecials(user.isWholeSpecials());
    if (databaseFactory()->supportQR7MXDatabaseFeatures()) {
        // This edition takes neither the range nor the current book from the user: its links
        // search the full text of the current book.
        options.setFullTextSearch(true);
        options.setSearchRange(kRangeCurrentBook);
    } else {
        options.setSearchRange(user.getSearchRange());
        options.setCurrentBook(user.getCurrentBook());
    }

    // A book named in the link overrides the range chosen above, for either kind of edition. It
    // has no effect where the global options apply, since those were returned at the start.
    if (!book.empty()) {
        options.setSearchRange(kRangeCurrentBook);
        options.setCurrentBook(book);
        options.setWholeSpecials(false);
    }
    return options;
}

std::string searchableText(const SearchInfo& link) {
    const unsigned dots = databaseFactory()->cleanTruncatedHyperlinks() ? kTextDropMiddleDot : 0;
    return UtfUtils::normalizeUTFText(link.searchText, kSearchableText | dots);
}

}  // namespace

// More than a test: when the text is a rule number and the source's book has an entry for its
// rules, that entry is opened with the number as search text. False leaves the caller free to
// treat the text as an ordinary link.
bool DatabaseSearchInterface::isRulesLink(std::string_view text, const ObjectPtr& source) {
    if (!isRuleNumber(text)) return false;
    const int bookId = LocalDatabaseProt::getLexId(source);
    if (bookId < 0 || bookId > kLastBookId) return false;

    const std::string title = LocalDatabaseProt::LocalDB->GetSpecialSearchSpecs(bookId);
    return !title.empty() && browse(LocalDatabaseProt::findEntry(bookId, title),
                                    UtfUtils::normalizeUTFText(text, kSearchableText), {});
}

bool DatabaseSearchInterface::searchTruncatedHyperlink(std::string_view text, bool doubleClick,
                                                       const ObjectPtr& source,
                                                       const COptionsSearch& options,
                                                       bool external) {
    if (isRulesLink(text, source)) return true;
    const std::optional<SearchInfo> link = analyzeSearchInfo(text);
    if (!link) return false;
    // An entry point settles the matter. If its target cannot be shown, the answer is false and no
    // search for the text follows.
    if (link->entryPoint != 0) return showTarget(*link, source);
    if (link->searchText.empty()) return false;

    const std::string query = searchableText(*link);
    COptionsSearch linkOptions =
        optionsForLink(options, LocalDatabaseProt::trimLine(link->book, true, true));
    linkOptions.setTruncatedSearch(true);
    linkOptions.setDoubleClickActivation(doubleClick);
    LogFile::log("HL\t\"%s\"\n", std::string(text).c_str());

    if (databaseFactory()->supportQR7MXDatabaseFeatures()) {
        databaseFactory()->doExternalSearch(query.c_str(), external, &linkOptions);
        return true;
    }
    // A result that was shown but found nothing does not count as success, and the search below
    // gets its turn.
    if (const SearchOutcome first = searchAndShow(query, linkOptions, true, false);
        first.shown && !first.foundNothing) {
        return true;
    }

    LogFile::log("HL\tRepeat with fulltext-search\n");
    // The second attempt differs from the first in this option alone. Range, book and truncation
    // stay as the link set them.
    linkOptions.setFullTextSearch(true);
    return search(query, linkOptions, true);
}
