// What the engine asks of the main window.

#include "app/articles/articletabs.h"
#include "app/search/bookbar.h"
#include "app/search/hitlist.h"
#include "app/search/searchcontroller.h"
#include "app/window/kelvowidget.h"
#include "facade/objects/attributes.h"
#include "viewer/article/tolvaneviewercontainer.h"
#include "viewer/sound/soundplayer.h"

// Fails only when the tabs give no article for the entry. An empty search text, or an anchor
// without a position, still leaves the entry shown and answers true.
bool KelvoWidget::showResult(const ObjectPtr& entry, const ObjectPtr& anchor,
                             std::string_view searchText,
                             const std::vector<int>& /*wordPositions*/) {
    TolvaneViewerContainer* article = tabs_->showEntry(entry);
    if (!article) return false;

    if (!searchText.empty()) article->markSearchResults(searchText);
    int from = 0;
    int to = 0;
    // Only a successful call makes `from` and `to` count; otherwise the article is left without a
    // selection from here.
    if (objectAnchorTextPosition(anchor, from, to)) article->selectRange(from, to);
    return true;
}

bool KelvoWidget::showResults(const ObjectPtr& results) {
    return search_->showResults(results);
}

void KelvoWidget::updateCollectionTrees(const ObjectPtr& object, UpdateAction action, bool flag) {
    emit collectionChanged(object, action, flag);
}

void KelvoWidget::updateBookDeskButtons() {
    bookBar_->rebuild();
}

bool KelvoWidget::playLinkedFile(std::string_view fileName) {
    return QTSoundPlayer().play(getCurrentTextobject(), fileName);
}

ObjectPtr KelvoWidget::getCurrentTextobject() {
    return tabs_->currentEntry();
}

// The interface wants a reference, so a static stands in, which outlives the call. All calls share
// it: what one caller assigns to it, the next one finds.
ObjectPtr& KelvoWidget::getCurrentObj() {
    static ObjectPtr none;
    return none;
}

// An empty query counts as incremental whatever the list holds.
bool KelvoWidget::isIncrementalSearch() {
    return hitList_->query().isEmpty() || hitList_->isAlphabetical();
}

int KelvoWidget::countLinesInCurrentIncrementalSearch() {
    return hitList_->visibleLines();
}

// Without a current article the answer is false, and the query is not encoded at all.
bool KelvoWidget::searchInCurrentWindow() {
    TolvaneViewerContainer* article = tabs_->current();
    // In the books' encoding, which keeps the letters beyond Latin-1 that they hold, such as "ł".
    return article && article->localSearchEncoded(search_->encodedQuery());
}
