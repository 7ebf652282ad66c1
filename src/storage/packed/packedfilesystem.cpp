#include "storage/packed/packedfilesystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unordered_set>

#include "base/files/filedescriptor.h"
#include "base/files/fullfilename.h"
#include "base/files/safenames.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/messagefactory.h"
#include "base/messages/messageids.h"
#include "base/util/ascii.h"
#include "base/util/byteorder.h"
#include "base/util/numbers.h"

namespace {

constexpr std::int64_t kNumberSize = 4;
constexpr std::int64_t kInfoLengthOffset = 4;
constexpr std::string_view kLineEnds("\r\n\0", 3);
/// An update brings a few dozen files, each named on a line of some thirty bytes.
constexpr std::int64_t kLongestDirectory = 1 << 20;

struct Member {
    std::string_view name;
    std::int64_t offset;
    std::int64_t size;
};

/// Empty unless the archive holds all of these bytes.
std::optional<std::string> readRange(const FileDescriptor& archive, std::int64_t offset,
                                     std::int64_t size) {
    if (offset < 0 || size < 0 || offset + size > archive.size()) return {};
    std::string bytes(size, '\0');
    if (!archive.readAt(offset, bytes.data(), bytes.size())) return {};
    return bytes;
}

std::optional<std::uint32_t> readNumber(const FileDescriptor& archive, std::int64_t offset) {
    const std::optional<std::string> bytes = readRange(archive, offset, kNumberSize);
    if (!bytes) return {};
    return loadLittle32(bytes->data());
}

/// Empty when the directory would begin inside its own offset, or is longer than any update's.
std::optional<std::string> readDirectory(const FileDescriptor& archive) {
    const std::optional<std::uint32_t> offset = readNumber(archive, 0);
    if (!offset || *offset < kNumberSize || *offset >= archive.size()) return {};
    if (archive.size() - *offset > kLongestDirectory) return {};
    return readRange(archive, *offset, archive.size() - *offset);
}

std::optional<std::string> readInfo(const FileDescriptor& archive) {
    const std::uint32_t length = readNumber(archive, kInfoLengthOffset).value_or(0);
    if (length == 0) return {};
    std::optional<std::string> text = readRange(archive, kInfoLengthOffset + kNumberSize, length);
    if (text) text->resize(std::min(text->find('\0'), text->size()));
    return text;
}

/// The next line that is not empty; empty when there is none.
std::string_view takeLine(std::string_view& text) {
    text.remove_prefix(std::min(text.find_first_not_of(kLineEnds), text.size()));
    const std::string_view line = text.substr(0, text.find_first_of(kLineEnds));
    text.remove_prefix(line.size());
    return line;
}

std::optional<Member> parseMember(std::string_view line) {
    const std::string_view name = line.substr(0, line.find(' '));
    line.remove_prefix(name.size());
    const std::optional<std::int32_t> offset = takeInt(line, kDetectBase);
    const std::optional<std::int32_t> size = takeInt(line, kDetectBase);
    if (!offset || !size) return {};
    return Member{name, *offset, *size};
}

/// Where the members go. A name that the folder holds in another case keeps that spelling, but the
/// folder is listed once: asking it anew for each member would list it again after every file
/// written, and an archive of many members would cost the square of their number.
class TargetFolder {
public:
    explicit TargetFolder(const std::string& folder) : folder_(folder) {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            held_.insert(ascii::lowered(entry.path().filename().string()));
    }

    /// `name` is in lower case.
    std::string pathOf(const std::string& name) {
        if (name.find('/') != name.npos || held_.contains(name))
            return GetFullFileName(folder_, name);
        if (prefix_) return *prefix_ + name;
        std::string path = GetFullFileName(folder_, name);
        if (path.size() > name.size() && path.ends_with('/' + name))
            prefix_ = path.substr(0, path.size() - name.size());
        return path;
    }

private:
    std::string folder_;
    std::unordered_set<std::string> held_;
    /// The folder as a path of a name that it does not hold begins.
    std::optional<std::string> prefix_;
};

enum class Extraction { kDone, kDamaged, kNotWritten };

Extraction extract(const FileDescriptor& archive, const Member& member, TargetFolder& folder,
                   std::string& path) {
    if (!staysInsideFolder(member.name)) return Extraction::kDamaged;
    const std::optional<std::string> bytes = readRange(archive, member.offset, member.size);
    if (!bytes) return Extraction::kDamaged;

    // A file created anew cannot be a link to somewhere else.
    path = folder.pathOf(ascii::lowered(member.name));
    unlink(path.c_str());
    FileDescriptor file =
        FileDescriptor::open(path, FileDescriptor::Mode::CreateNew, FileDescriptor::kOwnerOnly);
    // A name taken by a folder, say, is the archive's fault; a file that cannot be created or
    // written, as on a full disk that has no room for one more, is not.
    struct stat status;
    if (!file)
        return ::lstat(path.c_str(), &status) == 0 ? Extraction::kDamaged : Extraction::kNotWritten;
    if (file.write(*bytes) && file.close()) return Extraction::kDone;
    unlink(path.c_str());
    return Extraction::kNotWritten;
}

bool failWith(unsigned messageId, const std::string& archiveName) {
    if (!databaseFactory()->supportQR7MXDatabaseFeatures())
        messageFactory()->messageBoxNamingFiles(messageId, kMessageError, archiveName.c_str());
    return false;
}

}  // namespace

bool PackedFileSystem::unpack(const std::string& archiveName, const std::string& targetFolder) {
    const DatabaseFactory& edition = *databaseFactory();
    info_.reset();

    const FileDescriptor archive = FileDescriptor::open(archiveName);
    if (!archive) return failWith(edition.getIDS_PACKED_UPDATE_FILE_NOT_FOUND(), archiveName);
    const std::optional<std::string> directory = readDirectory(archive);
    if (!directory) return failWith(edition.getIDS_PACKED_UPDATE_FILE_NOT_COMPLETE(), archiveName);
    std::string notWritten;
    if (unpackMembers(archive, *directory, targetFolder, notWritten)) return true;
    if (!notWritten.empty()) return failWith(msg::kTargetFileNotCreated, notWritten);
    return failWith(edition.getIDS_PACKED_UPDATE_FILE_NOT_CORRECT(), archiveName);
}

bool PackedFileSystem::unpackMembers(const FileDescriptor& archive, std::string_view directory,
                                     const std::string& targetFolder, std::string& notWritten) {
    bool leavesRoomForInfo = true;
    TargetFolder folder(targetFolder);
    std::string_view line;
    while (!(line = takeLine(directory)).empty()) {
        const std::optional<Member> member = parseMember(line);
        if (member && member->offset <= kInfoLengthOffset) leavesRoomForInfo = false;
        if (!member) break;
        std::string path;
        const Extraction extracted = extract(archive, *member, folder, path);
        if (extracted == Extraction::kNotWritten) notWritten = path;
        if (extracted != Extraction::kDone) break;
        if (!firstFileName_) firstFileName_ = member->name;
    }
    if (leavesRoomForInfo) info_ = readInfo(archive);
    return line.empty();
}
