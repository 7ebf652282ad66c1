/*
 * Unpacks members of a container into a folder, each at most once per unpacker. Members pass
 * through `unpackFiles`, which stages a whole batch and commits it at the end. The names of
 * committed members go into a shared set, in lower case, and later calls skip what is in it. So
 * maps or chosen files can be unpacked first and the rest afterwards.
 */
#include "bookdb/update/install/containerunpacker.h"

#include <algorithm>

#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/util/ascii.h"
#include "bookdb/update/install/stagedfiles.h"
#include "bookdb/update/install/updatepaths.h"
#include "storage/packed/filesystem.h"

ContainerUnpacker::Members ContainerUnpacker::memberNames() {
    Members names;
    // The walk is complete before callers look up members by name in the same container.
    for (bool more = container_.findFirst(); more; more = container_.findNext())
        names.push_back(container_.FileName());
    return names;
}

int ContainerUnpacker::existingPackedFiles(const Members& members) {
    return static_cast<int>(std::ranges::count_if(
        members, [this](const std::string& member) { return container_.FindFile(member); }));
}

bool ContainerUnpacker::unpackFiles(const Members& members, const std::string& folder) {
    StagedFiles files;
    for (const std::string& member : members) {
        // Goes by the name alone: a member unpacked to one folder is not unpacked again to
        // another.
        if (isUnpacked(member)) continue;
        // One name that leads out of the folder, or that the container lacks, fails the batch
        // before anything is committed.
        if (!staysInsideFolder(member) || !container_.FindFile(member) ||
            !files.add(container_, updates::updatesPath(member, {}, folder))) {
            return false;
        }
    }
    if (!files.commit()) return false;

    // Recorded only after the commit, so a failed batch can be tried again.
    for (const std::string& member : members)
        alreadyUnpackedFiles_.insert(ascii::lowered(member));
    return true;
}

bool ContainerUnpacker::unpackFile(const std::string& member, const std::string& folder) {
    return unpackFiles({member}, folder);
}

void ContainerUnpacker::installUpdateMaps(const std::string& folder) {
    for (int number = 1;; ++number) {
        const std::string member = std::to_string(number) + ".update_map";
        // The first number that cannot be unpacked ends the series: with maps 1, 2 and 4, the
        // fourth is not inserted.
        if (!unpackFile(member, folder)) return;
        databaseFactory()->insertMapFromFile(updates::updatesPath(member, {}, folder).c_str());
    }
}

bool ContainerUnpacker::unpackRemainingFiles(const std::string& folder) {
    const Members members = memberNames();
    // A container without members counts as incomplete.
    bool complete = !members.empty();
    for (const std::string& member : members) {
        if (!databaseFactory()->runsFromUSBMedium()) {
            // The call stands before `&&`, so the remaining members are still tried after one has
            // failed.
            complete = unpackFile(member, folder) && complete;
        } else if (!isUnpacked(member) && container_.FindFile(member) &&
                   container_.FileSize() > 0) {
            updates::rememeberThatMediaWasNotInstalled();
        }
    }
    return complete;
}

bool ContainerUnpacker::isUnpacked(const std::string& member) const {
    return alreadyUnpackedFiles_.contains(ascii::lowered(member));
}
