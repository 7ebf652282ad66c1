/*
 * Runs a search and either shows its hits through the local callback or hands the query object
 * back to the caller. The showing path first turns down a search in the current entry when no
 * window can be searched, then logs the text, makes the query and passes it on. The returning path
 * neither logs nor needs a callback, but prenormalizes the text.
 */
#include "base/encoding/utfutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/log/logfile.h"
#include "facade/busycursor.h"
#include "facade/databasesearchinterface.h"
#include "facade/localdatabasecallback.h"
#include "facade/query/queryobject.h"
#include "objects/stored/searchrescollection.h"

namespace {

/// The search takes its domain from the last result's object, which may not have been built yet.
void buildLastSearchResult() {
    if (const SearchResCollection* searches = theGlobalSearchResult()) {
        searches->lastSearchResult().getHGObject();
    }
}

}  // namespace

bool DatabaseSearchInterface::search(TextRef text, const COptionsSearch& options,
                                     bool textIsEncoded, bool allowRussianKeyboard) {
    return searchAndShow(text, options, textIsEncoded, allowRussianKeyboard).shown;
}

DatabaseSearchInterface::SearchOutcome DatabaseSearchInterface::searchAndShow(
    TextRef text, const COptionsSearch& options, bool textIsEncoded, bool allowRussianKeyboard) {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    const bool isInCurrentEntry = options.getSearchRange() == kRangeCurrentEntry;
    // A missing callback counts as a window that cannot be searched, so this range gets the
    // message in both cases.
    if (isInCurrentEntry && !(callback && callback->isCurrentWindowSearchable())) {
        messageFactory()->ErrorMsg(
            static_cast<int>(databaseFactory()->getIDS_NO_TEXT_SEARCHABLE()));
        return {};
    }
    // This has to come before the query is made, because the search reads its domain from that
    // object.
    if (options.getSearchRange() == kRangeLastResult) buildLastSearchResult();

    // Created after the check above, so the error message appears without it; it then lasts until
    // the hits have been shown.
    const BusyCursor busy;
    if (LogFile::isEnabled()) logSearchInfos(text);
    const ObjectPtr query =
        QueryObject::query(text, options, true, textIsEncoded, allowRussianKeyboard, false);
    // Reached without a callback only for the other ranges, and only after the query has been made
    // and logged.
    if (!callback) return {};
    if (isInCurrentEntry) return {.shown = callback->searchInCurrentWindow()};
    return {.shown = callback->showResults(query), .foundNothing = query.isEmpty()};
}

ObjectPtr DatabaseSearchInterface::searchAndReturnObject(TextRef text,
                                                         const COptionsSearch& options,
                                                         bool textIsEncoded,
                                                         bool allowRussianKeyboard) {
    const BusyCursor busy;
    return QueryObject::query(prenormalizeSearchString(text), options, true, textIsEncoded,
                              allowRussianKeyboard, false);
}

void DatabaseSearchInterface::logSearchInfos(std::string_view text) {
    if (text.empty()) {
        LogFile::log("S\t\n");
    } else {
        // A string view need not end in a null character, which `%s` relies on, hence the copy.
        LogFile::log("S\t\"%s\"\n", std::string(text).c_str());
    }
    LogFile::incrementCnt();
}
