#pragma once

#include <set>
#include <string>

#include "bookdb/update/install/updatemerge.h"

class C_FileSystem;

/// Copies the members of a mounted container into folders of `updates::updatesPath`, each at most
/// once. A member that is empty, or whose name leads out of the folder, is refused.
class ContainerUnpacker {
public:
    using Members = updates::Members;

    explicit ContainerUnpacker(C_FileSystem& container) : container_(container) {}

    Members memberNames();
    int existingPackedFiles(const Members& members);

    /// All of them or none.
    bool unpackFiles(const Members& members, const std::string& folder);
    bool unpackFile(const std::string& member, const std::string& folder);

    /// Hands the atlas maps to the edition, up to the first number that is missing.
    void installUpdateMaps(const std::string& folder);

    /// An edition on a USB medium only notes that there are such members.
    bool unpackRemainingFiles(const std::string& folder);

private:
    bool isUnpacked(const std::string& member) const;

    C_FileSystem& container_;
    /// In lower case.
    std::set<std::string> alreadyUnpackedFiles_;
};
