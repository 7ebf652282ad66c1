/*
 * Lets a full-text search run on and passes its further hits to a browser window. `continueSearch`
 * opens a display, `updateSearchResults` takes over new hits, and `searchFinished` ends the run.
 * `display_` ties the query to its display and is 0 while no search runs on.
 */
#include "bookdb/highleveldatabase.h"
#include "facade/localdatabasecallback.h"
#include "facade/query/hitobjects.h"
#include "facade/query/queryobject.h"

bool QueryObject::ownsCurrentDisplay() const {
    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    return display_ != 0 && callback && callback->getFulltextSearchDisplay() == display_;
}

bool QueryObject::continueSearch() {
    if (!continueSearchAllowed_) return false;
    // A second call starts nothing new and only tells whether the display is still this query's.
    if (display_ != 0) return ownsCurrentDisplay();

    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    if (!callback || !foundList() || !HighLevelDataBase::continue_search(foundList().get())) {
        return false;
    }
    // The callback has one current display, so a query that owned the old one no longer passes
    // `ownsCurrentDisplay`.
    if (callback->getFulltextSearchDisplay() != 0) callback->destroyFulltextSearchDisplay();
    display_ = callback->createFulltextSearchDisplay(this);
    return display_ != 0;
}

void QueryObject::updateSearchResults() {
    const int known = queryResultsCnt();
    if (HighLevelDataBase::get_res_cnt(foundList().get()) <= known) return;

    if (!results_) results_.emplace();
    // Only hits from `known` on are added: with 20 known and 35 found, 15 objects.
    appendList(*results_, objectsOfList(foundList(), known));
    // The sorted results lack the new hits and must be built again.
    sorted_ = {};

    LocalDatabaseCallback* callback = LocalDatabaseCallback::instance();
    if (callback && browser_) callback->updateFulltextSearch(browser_);
}

void QueryObject::searchFinished(bool flag) {
    // A report that comes after another query's display took over is ignored.
    if (!ownsCurrentDisplay()) return;
    display_ = 0;
    HighLevelDataBase::continue_set_search_values(foundList().get(), true, false);
    updateSearchResults();
    if (results_ && results_->empty() && browser_) {
        LocalDatabaseCallback::instance()->abortFulltextSearch(browser_, flag);
    }
}

bool QueryObject::registerBrowser(void* window) {
    if (browser_) return false;
    browser_ = window;
    return browser_ != nullptr;
}

bool QueryObject::unregisterBrowser(void* window) {
    // For a window that is not the registered one, the answer is true only if none is registered.
    if (window != browser_) return browser_ == nullptr;
    if (ownsCurrentDisplay()) LocalDatabaseCallback::instance()->destroyFulltextSearchDisplay();
    browser_ = nullptr;
    return true;
}
