/*
 * Lists the searches run, as references whose targets are query objects, and makes earlier ones
 * give up their hits. For a new query, the older targets are first swapped for unrun copies; then
 * it becomes the last result and goes to the head. A search is saved as its text, its options and
 * the title it was listed with, from which loading builds an unrun query again.
 */
#include "objects/stored/searchrescollection.h"

#include "config/options/optionssearch.h"
#include "objects/access/localprot.h"
#include "objects/anchors/anchor.h"
#include "objects/collections/querycollection.h"
#include "objects/stored/storedlines.h"

namespace {

constexpr char kSearchLine = 'S';

/// The options without those that do not make a search another one.
COptionsSearch distinguishing(COptionsSearch options) {
    options.setFieldTitleString({});
    options.setOutfileName({});
    options.setMaxOutfileCount(0);
    options.setOutfileSortOrder(0);
    options.setOutfileFields({});
    options.setArtIdList({});
    options.SetSection({});
    return options;
}

}  // namespace

bool SearchResCollection::add(const ObjectPtr& query) {
    if (!query || query->KELVOType() != KELVOType() || isFirstObject(query)) return false;
    // `lastSearchResult_` still holds the previous query during this call, so its hits cannot go
    // before the next line replaces the handle.
    forgetHitsOfEarlierSearches(query);
    lastSearchResult_ = query;
    dropEntriesBeforeCurrent();
    return add(lastSearchResult_, kNoPosition);
}

void SearchResCollection::forgetHitsOfEarlierSearches(const ObjectPtr& newest) {
    LocalProt* local = LocalProt::current();
    if (!local) return;

    // Besides the last search, one opened again from the list has run, though a repetition of the
    // newest is not saved again.
    for (const ObjectPtr& entry : myChildren()) {
        auto* reference = entry.as<Anchor>();
        const ObjectPtr target = reference ? reference->target() : ObjectPtr();
        const auto* query = target.as<QueryCollection>();
        // A query without a found list has nothing to give up. The newest may itself be in the
        // list, when it was opened again from there, and keeps its hits.
        if (!query || !query->foundList() || target == newest) continue;

        const ObjectPtr unrun =
            local->restoreQuery(query->getQueryString(), query->searchOptions());
        if (!unrun) continue;
        // Several entries may share the target, and one left with it would keep the hits alive.
        // The list is a copy, but its handles lead to the same anchors.
        for (const ObjectPtr& other : myChildren()) {
            auto* sameTarget = other.as<Anchor>();
            if (sameTarget && sameTarget->target() == target) sameTarget->setTarget(unrun);
        }
    }
}

bool SearchResCollection::loadObject(std::string_view line) {
    LocalProt* local = LocalProt::current();
    if (!local || !line.starts_with(kSearchLine)) return false;

    // The title is all that follows the second separator, so it may contain further ones.
    const auto textAndRest = splitField(line.substr(1));
    const auto optionsAndTitle = textAndRest ? splitField(textAndRest->second) : std::nullopt;
    if (!optionsAndTitle) return false;

    COptionsSearch options;
    options.readOptionsFromString(optionsAndTitle->first);
    const ObjectPtr query = local->restoreQuery(textAndRest->first, options);
    if (!query) return false;

    const ObjectPtr entry =
        addReference(query->IDString(), true, optionsAndTitle->second, kNoPosition);
    // Ties the entry to this very query, as saving and comparing read the text and options from
    // the target.
    if (auto* reference = entry.as<Anchor>()) reference->setTarget(query);
    return true;
}

bool SearchResCollection::saveObject(std::string& file, const ObjectPtr& object) {
    auto* query = object.as<QueryCollection>();
    if (!query) return false;

    std::string options;
    query->searchOptions().writeOptionsToString(&options);
    appendLine(file, kSearchLine, {query->getQueryString(), options, captionOf(object)});
    return true;
}

// `saveObject` is given the target alone, so the entry that has the title must be looked for.
RString SearchResCollection::captionOf(const ObjectPtr& query) {
    // A search that has not run, or not since the start, has no count of its hits in its title.
    for (const ObjectPtr& entry : myChildren()) {
        auto* reference = entry.as<Anchor>();
        if (reference && reference->target() == query) {
            if (RString caption = reference->realAnchorTitle(); !caption.empty()) return caption;
        }
    }
    return query->Title();
}

// Goes by text and options rather than by id, so a second query object for the same search counts
// as a repetition.
bool SearchResCollection::referenceEqualToObject(const ObjectPtr& entry, const ObjectPtr& object) {
    auto* reference = entry.as<Anchor>();
    const ObjectPtr target = reference ? reference->target() : ObjectPtr();
    const auto* saved = target.as<QueryCollection>();
    const auto* query = object.as<QueryCollection>();
    return saved && query && saved->getQueryString() == query->getQueryString() &&
           distinguishing(saved->searchOptions()) == distinguishing(query->searchOptions());
}
