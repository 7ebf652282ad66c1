#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// An update is downloaded as a package, an update archive. That brings the container, a compressed
/// packed file system, whose members are the files to install (docs/formats/update-package.md).
namespace updates {

struct UnpackedPackage {
    std::string firstMemberName;
    std::optional<std::string> info;
};

/// Unpacks all members into the folder, or none. Only the files of the container, which is by
/// default the one that the first member belongs to, may take the place of existing files.
std::optional<UnpackedPackage> unpackPackage(const std::string& packagePath,
                                             const std::string& folder, TextRef containerName = {});

/// Whether a container of that base name would be the same files as those of an installed book.
bool collidesWithInstalledBook(std::string_view containerName);

void deleteContainer(const std::string& folder, std::string_view containerName);

}  // namespace updates
