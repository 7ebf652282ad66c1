/*
 * Turns a list of hits into objects by handing it, with the number to skip, to the local database
 * protocol; without one the result is empty.
 */
#include "facade/query/hitobjects.h"

#include "protocol/descriptors.h"
#include "protocol/localdatabaseprot.h"

ObjectList objectsOfList(std::shared_ptr<C_result_list> hits, int skipped) {
    LDBListFD descriptor;
    descriptor.openMode = OpenMode::KEY_QUERY;
    descriptor.setResults(std::move(hits));
    descriptor.position = skipped;

    ObjectList objects;
    if (auto* local = LocalDatabaseProt::GetProtocol()) local->getList(descriptor, -1, objects);
    return objects;
}
