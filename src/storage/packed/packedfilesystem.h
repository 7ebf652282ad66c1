#pragma once

#include <optional>
#include <string>
#include <string_view>

class FileDescriptor;

/// Unpacks an update archive (docs/formats/update-archive.md).
class PackedFileSystem {
public:
    virtual ~PackedFileSystem() = default;

    /// Writes each member into the folder under its name in lower case, in place of a file of that
    /// name. Stops at the first member that is damaged, cannot be written or would lie outside the
    /// folder, and tells the user which: a file that cannot be written is named as such, not the
    /// archive as damaged. The members before it stay.
    bool unpack(const std::string& archiveName, const std::string& targetFolder);

    /// The information text of the archive last unpacked, if it has one.
    const std::optional<std::string>& getInfoString() const { return info_; }

    /// The first member that this object has unpacked, spelled as in the archive.
    const std::optional<std::string>& getFirstFileName() const { return firstFileName_; }

private:
    /// Names the file that could not be written, as on a full disk, when that stopped it.
    bool unpackMembers(const FileDescriptor& archive, std::string_view directory,
                       const std::string& targetFolder, std::string& notWritten);

    std::optional<std::string> info_;
    std::optional<std::string> firstFileName_;
};
