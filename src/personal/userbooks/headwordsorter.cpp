/*
 * Holds the headword keys of a user dictionary in a sorted vector, where the index of a key is the
 * position of its entry. The keys are read from the index file on first use, and later insertions
 * change only the vector. Lookups turn an entry into a position with positionOf and a position
 * into an entry with firstEntryFrom, which passes over erased ones. After startMultipleInsert the
 * order is suspended, and endMultipleInsert must be called before positions mean anything again.
 */
#include "personal/userbooks/headwordsorter.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

#include "bookdb/highleveldatabase.h"
#include "objects/core/objectfactory.h"
#include "protocol/records/recordtext.h"
#include "protocol/userdata/objectkeys.h"
#include "storage/index/keyedfile.h"

namespace {

constexpr std::uint32_t kTypeMask = 0xF0;

/// The keys in front of it are those of relations and relocations.
constexpr std::string_view kLowestHeadword = "0";

// An empty handle matches no key, so positionOf returns -1 for it.
bool isEntryAt(const ObjectPtr& entry, std::uint32_t entryPoint) {
    return entry && static_cast<std::uint32_t>(entry->ID()) == entryPoint;
}

}  // namespace

bool HeadwordSorter::init() {
    // The result is true only for the call that loads the keys, so false can also mean that an
    // earlier call has done it. The callers here ignore it.
    if (std::exchange(loaded_, true)) return false;

    C_LexDescription::IndexFileIterator file;
    keyed_file index;
    if (!database_.FindIndexFile(file, bookId_, kKeyIndex) ||
        index.openForRead(C_LexDescription::getExistingFileName(file->name)) != 0) {
        return false;
    }
    // The keys are appended in index order and not sorted here. insert relies on that order for
    // its binary search.
    for (index.find(kLowestHeadword, SEARCH_GE); index.actState == keyed_file::kPositioned;
         index.get(true, SEARCH_NEXT)) {
        if ((index.actKeyData->flags & kTypeMask) == objectkeys::kHeadword)
            keys_.push_back({std::string(index.key()), index.actKeyData->value});
    }
    return true;
}

bool HeadwordSorter::insert(std::string_view key, std::uint32_t entryPoint) {
    init();
    // A renamed entry has one place, as it has in the index.
    if (sortImmediately_)
        std::erase_if(keys_, [entryPoint](const Key& old) { return old.entryPoint == entryPoint; });
    // Among the keys a, b, b, c a new b gets position 3. During a multiple insert the key is
    // simply appended, which spares a search and a shift for each one.
    const auto place =
        sortImmediately_ ? std::ranges::upper_bound(keys_, key, {}, &Key::text) : keys_.end();
    keys_.insert(place, {std::string(key), entryPoint});
    return true;
}

bool HeadwordSorter::update(std::string_view /*key*/, std::uint32_t /*entryPoint*/) {
    init();
    return true;
}

void HeadwordSorter::endMultipleInsert() {
    // A stable sort leaves equal keys in the order of their insertion, just as single insertions
    // would.
    std::ranges::stable_sort(keys_, {}, &Key::text);
    sortImmediately_ = true;
}

ObjectPtr HeadwordSorter::getPrev(const ObjectPtr& entry) {
    // An entry without a key has position -1, so the search starts at -2 and yields the empty
    // handle.
    return firstEntryFrom(positionOf(entry) - 1, -1);
}

ObjectPtr HeadwordSorter::getNext(const ObjectPtr& entry) {
    const int position = positionOf(entry);
    // Without the test, an entry that has no key would start at 0 and get the first entry as its
    // successor.
    return position < 0 ? ObjectPtr() : firstEntryFrom(position + 1, 1);
}

ObjectPtr HeadwordSorter::getObjectByIdx(int position) {
    // In an empty book the upper limit is -1. The outer max turns it into 0, and both searches
    // then find nothing.
    position = std::max(0, std::min(position, getObjectsCnt() - 1));
    const ObjectPtr following = firstEntryFrom(position, 1);
    return following ? following : firstEntryFrom(position - 1, -1);
}

int HeadwordSorter::getObjectsCnt() {
    init();
    return static_cast<int>(keys_.size());
}

int HeadwordSorter::getObjectIdx(const ObjectPtr& entry) {
    const int position = positionOf(entry);
    return position >= 0 ? position : std::max(getObjectsCnt() - 1, 0);
}

bool HeadwordSorter::isFirst(const ObjectPtr& entry) {
    // The count is asked first because it loads the keys, and because an empty vector has no
    // front.
    return getObjectsCnt() > 0 && isEntryAt(entry, keys_.front().entryPoint);
}

bool HeadwordSorter::isLast(const ObjectPtr& entry) {
    return getObjectsCnt() > 0 && isEntryAt(entry, keys_.back().entryPoint);
}

bool HeadwordSorter::sort(ObjectList& members) {
    std::unordered_map<std::uint32_t, int> positions;
    // If an entry has several keys, emplace keeps the first position, the one that positionOf
    // would find too.
    for (int position = 0; position < getObjectsCnt(); ++position)
        positions.emplace(keys_[position].entryPoint, position);

    // Collections go straight back into the emptied list in their old order. The entries are
    // gathered by position and follow behind them; a multimap keeps a member that occurs twice.
    std::multimap<int, ObjectPtr> entries;
    for (const ObjectPtr& member : std::exchange(members, {})) {
        if (!member) continue;
        if (member->isCollection())
            members.addTail(member);
        else if (const auto known = positions.find(member->ID()); known != positions.end())
            entries.emplace(known->second, member);
    }
    for (const auto& [position, entry] : entries)
        members.addTail(entry);
    return true;
}

int HeadwordSorter::positionOf(const ObjectPtr& entry) {
    init();
    const auto key = std::ranges::find_if(
        keys_, [&entry](const Key& candidate) { return isEntryAt(entry, candidate.entryPoint); });
    return key == keys_.end() ? -1 : static_cast<int>(key - keys_.begin());
}

ObjectPtr HeadwordSorter::firstEntryFrom(int position, int step) const {
    // Walks in the direction of step until a key's entry is not erased or the vector ends. If the
    // entry at position 2 is erased, getNext for position 1 goes on to position 3.
    for (; position >= 0 && position < std::ssize(keys_); position += step) {
        const std::uint32_t id = keys_[position].entryPoint;
        S_key_data newest{.info = static_cast<std::uint32_t>(bookId_)};
        database_.find_key(newest, objectkeys::local(objectkeys::kRelocation, id));
        // By its id, not by its newest record: the protocol follows the relocation.
        if ((newest.flags & kTypeMask) != objectkeys::kErased)
            return id == 0 ? ObjectPtr() : makeObjectById(objectIdIn(bookName_, id));
    }
    return {};
}
