/*
 * Attaches the index of a book's update and shortens search keys for indexes without word
 * positions.
 */
#include "bookdb/driver/searchedindex.h"

#include <algorithm>

void SearchedIndex::continueIn(const std::string& updatePath) {
    update_ = std::make_unique<keyed_file>();
    if (update_->openForRead(updatePath) != 0) update_.reset();
}

void SearchedIndex::removeUmlautNormingForOldIndex(std::string& key) const {
    // "a.b" becomes "a"; without a dot, `find` gives npos and the minimum keeps the full length.
    if (!hasWordPositions()) key.resize(std::min(key.find('.'), key.size()));
}
