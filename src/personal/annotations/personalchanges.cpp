/*
 * Passes both kinds of report through `announce`, which updates the trees for each touched object
 * before it emits `articleChanged`; only `stored` notifies the backup, and does so first.
 */
#include "personal/annotations/personalchanges.h"

#include "personal/backup/backup.h"
#include "personal/tree/qtcollectiontree.h"

PersonalChanges& PersonalChanges::instance() {
    static PersonalChanges changes;
    return changes;
}

void PersonalChanges::stored(std::initializer_list<ObjectPtr> touched, const ObjectPtr& article) {
    Backup::modifiedPersonalData();
    announce(touched, article);
}

void PersonalChanges::deleted(const ObjectPtr& catalog, const ObjectPtr& article) {
    announce({catalog}, article);
}

void PersonalChanges::announce(std::initializer_list<ObjectPtr> touched, const ObjectPtr& article) {
    for (const ObjectPtr& object : touched)
        QtCollectionTree::updateAllTrees(object);
    // With a null article the trees are still updated, but no signal goes out.
    if (article) emit instance().articleChanged(article);
}
