// Opening and closing descriptors, and handing out lists.

#include <algorithm>

#include "base/records/objconst.h"
#include "base/util/numbers.h"
#include "bookdb/highleveldatabase.h"
#include "objects/core/hgobject.h"
#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"
#include "search/results/resultlist.h"

namespace {

// Returning false makes open drop the descriptor and return null. The argument matters only when
// writing; a read finds its text through the object alone.
bool openData(LocalDatabaseProt& protocol, LDBDataFD& data, std::string_view argument) {
    const ObjectPtr& object = data.object;
    if (!object) return false;
    if (data.openMode == OpenMode::WRITE_DATA) {
        return protocol.InitializePutData(object, argument, data);
    }
    // After a write the record in memory still names the old text, which has been blanked.
    if (!object->valid()) object->update();
    // The path has to be read after the update above, or the lookup would use the old record's
    // value.
    return protocol.GetResultID(protocol.getDBName(object), object->attribute(rsPathEq), data);
}

// Only KEY_QUERY uses the argument; the other modes start from list.object. A data mode ends in
// the default branch and fails.
bool openList(LocalDatabaseProt& protocol, LDBListFD& list, std::string_view argument) {
    switch (list.openMode) {
        case OpenMode::CHILDREN: return protocol.getChildren(list.object, list);
        case OpenMode::PARENTS: return protocol.getParents(list.object, list);
        case OpenMode::DESTINATIONS_FOR_SOURCE:
            return protocol.getDestinationsForSource(list.object, list);
        case OpenMode::SOURCES_FOR_DESTINATION:
            return protocol.getSourcesForDestination(list.object, list);
        case OpenMode::KEY_QUERY: return protocol.KeyQuery(argument, list);
        default: return false;
    }
}

// Mode and object are filled in before openData or openList runs, because both read them from the
// descriptor.
template <class Descriptor>
std::unique_ptr<Descriptor> makeDescriptor(const ObjectPtr& object, OpenMode mode) {
    auto descriptor = std::make_unique<Descriptor>();
    descriptor->openMode = mode;
    descriptor->object = object;
    return descriptor;
}

bool isAnchorWithoutSource(const ObjectPtr& object) {
    // Only stored objects can be, so the entries of a book need not be built to find out.
    if (bookid::isPublished(object.getSearchResult()->bookId())) return false;
    if (!object || object->Type() != rsAnchor) return false;
    const RString source = object->Src();
    // Both tests must hold: an anchor whose source does not begin with "0x" stays in the list,
    // whatever number it contains.
    return source.starts_with("0x") && leadingInt(source, 16) == -1;
}

}  // namespace

// A null list gives a count of 0, so receiveObjects hands out nothing for it.
void LDBListFD::setResults(std::shared_ptr<C_result_list> list) {
    results = std::move(list);
    count = results ? static_cast<int>(results->totalResultCount()) : 0;
}

std::unique_ptr<BaseFD> LocalDatabaseProt::open(const ObjectPtr& object, OpenMode mode,
                                                std::string_view argument) {
    // Nothing opens while an update is in progress, and this is checked before the lock is taken.
    if (updateInProgress_) return nullptr;
    const DatabaseLock lock(*this);

    if (mode == OpenMode::READ_DATA || mode == OpenMode::WRITE_DATA) {
        auto data = makeDescriptor<LDBDataFD>(object, mode);
        return openData(*this, *data, argument) ? std::move(data) : nullptr;
    }
    auto list = makeDescriptor<LDBListFD>(object, mode);
    return openList(*this, *list, argument) ? std::move(list) : nullptr;
}

// Takes ownership, so the descriptor is destroyed on return. Only a data descriptor with a writer
// can fail here, when finish does; a list, a reader or a null pointer gives true.
bool LocalDatabaseProt::close(std::unique_ptr<BaseFD> descriptor) {
    const auto* data = dynamic_cast<LDBDataFD*>(descriptor.get());
    return !data || !data->writer || data->writer->finish();
}

// True means only that the descriptor is a list, even if no hits were left to add. Anchors are
// filtered for CHILDREN alone.
bool LocalDatabaseProt::getList(BaseFD& descriptor, long maximum, ObjectList& list) {
    auto* hits = dynamic_cast<LDBListFD*>(&descriptor);
    if (!hits) return false;
    receiveObjects(*hits, list, hits->openMode == OpenMode::CHILDREN, maximum);
    return true;
}

void LocalDatabaseProt::receiveObjects(LDBListFD& descriptor, ObjectList& list, bool filterAnchors,
                                       long maximum) const {
    const long remaining = descriptor.count - descriptor.position;
    if (!descriptor.results || remaining <= 0) return;

    // Hits are numbered from 1, and position is the last one handed out. With count 10, position 4
    // and maximum 3, remaining is 6, first is 5 and position becomes 7, so hits 5, 6 and 7 are
    // read. A negative maximum takes all that remain.
    const int first = descriptor.position + 1;
    descriptor.position += maximum < 0 ? remaining : std::min(maximum, remaining);
    list.reserve(list.count() + descriptor.position - first + 1);
    ListedBook book;
    HitBatch hits(static_cast<std::size_t>(descriptor.position - first + 1));
    for (int number = first; number <= descriptor.position; ++number) {
        S_result hit;
        if (descriptor.results->getKeyData(hit, number) != 0) return;
        HitPtr made = hits.make(hit);
        // A row that has its title is drawn without its object.
        if (const std::string_view stored = descriptor.results->storedTitle(number);
            !stored.empty())
            made->title = titleOfListedEntry(hit, stored, book);

        ObjectPtr object(std::move(made));
        // Relevance is set on every hit, before the filter decides. A filtered anchor still counts
        // towards the maximum, so a call may add fewer objects than it was asked for.
        object.setRelevance(
            C_result_list::integerRelevance(descriptor.results->getNormalizedRelevance(number)));
        // The object is built when something asks for more than the hit, such as its title.
        if (!filterAnchors || !isAnchorWithoutSource(object)) list.addTail(std::move(object));
    }
}
