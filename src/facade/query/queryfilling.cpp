/*
 * Gives a query hits that its own search did not find. A caller may start a list, insert hits and
 * end it; only the end turns the found list into results. A media search instead walks the book's
 * media index and takes over the permitted entries in one go.
 */
#include "base/hooks/databasefactory.h"
#include "bookdb/highleveldatabase.h"
#include "bookdb/meta/mediaindex.h"
#include "facade/query/queryobject.h"
#include "protocol/localdatabaseprot.h"
#include "search/results/resultlist.h"

namespace {

/// The one title whose media can be listed without a search.
constexpr int kFastMediaBook = 200;
constexpr int kAllMediaTypes = -1;

std::string_view orDefaultBook(std::string_view book) {
    return book.empty() ? DatabaseFactory::defaultDBName() : book;
}

/// Null when the book is not installed.
MediaIndex* mediaIndexOf(std::string_view book) {
    HighLevelDataBase* database = LocalDatabaseProt::LocalDB;
    // The database must be positioned on the book first, because getMediaIndex() is not told which
    // one is meant.
    return database && database->PositionToLexicon(book) ? database->getMediaIndex() : nullptr;
}

}  // namespace

bool QueryObject::newResultListStart() {
    if (results_) return false;
    setFoundList(std::make_shared<C_result_list>());
    foundList()->setRelevanceSearch(true);
    return true;
}

bool QueryObject::newResultInsert(const S_key_data& key, float relevance) {
    return foundList() && foundList()->insert(key, relevance) == 0;
}

bool QueryObject::newResultListEnd() {
    if (!foundList()) return false;
    takeResultsFromFoundList();
    return true;
}

bool QueryObject::doMediaSearch() {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures()) return false;

    auto hits = std::make_shared<C_result_list>();
    const std::string_view book = orDefaultBook(options_.getCurrentBook());
    if (MediaIndex* media = mediaIndexOf(book)) {
        const int bookId = LocalDatabaseProt::getLexId(book);
        // The selection is stored in the index, so it has to be set before the walk begins. Entry
        // 0 ends the walk.
        media->setMediaTypeAndCategory(options_.getSearchMediaRanges(),
                                       options_.getSearchMediaCategory());
        for (int entry = media->getFirstMedia(); entry != 0; entry = media->getNextMedia()) {
            if (media->isForbiddenEntryPoint(entry)) continue;
            hits->insert(S_result(kTextData, bookId, entry), 1.0f);
        }
    }
    // A book without a media index still gives an empty list and true; false means only that the
    // features are lacking.
    setFoundList(std::move(hits));
    takeResultsFromFoundList();
    return true;
}

bool QueryObject::canUseFastMediaSearch(const COptionsSearch& options, std::string_view text) {
    return text.empty() && options.isExtendeMediaSearch() &&
           LocalDatabaseProt::getLexId(options.getCurrentBook()) == kFastMediaBook;
}

int getMediaCount(int types, std::string_view book) {
    MediaIndex* media = mediaIndexOf(orDefaultBook(book));
    // A book that is not installed counts as one without media.
    return media ? media->getMediaCount(types) : 0;
}

int getTotalMediaCount(std::string_view book) {
    return getMediaCount(kAllMediaTypes, book);
}
