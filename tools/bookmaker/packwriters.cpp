#include "bookmaker/packwriters.h"

#include <limits>

#include "base/files/pathutils.h"
#include "base/files/wholefile.h"
#include "base/util/ascii.h"
#include "base/util/byteorder.h"
#include "bookmaker/indexwriter.h"
#include "bookmaker/pagedfilewriter.h"

namespace bookmaker {
namespace {

/// The largest place that a container's index or an update archive's header can hold.
constexpr std::uint64_t kMostPlace = std::numeric_limits<std::uint32_t>::max();

/// The largest number written as text that a reader takes: it reads a member's size in a
/// container's index, and a member's place and size in an update archive, as signed 32-bit numbers.
constexpr std::uint64_t kMostTextNumber = std::numeric_limits<std::int32_t>::max();

bool writeContainer(const std::string& path, const std::vector<Member>& members) {
    std::string bytes;
    for (const Member& member : members)
        bytes += member.bytes;
    return hasFileExtension(path, "bof") ? writePagedFile(path, bytes)
                                         : replaceWholeFile(path, bytes);
}

/// "offset size", as both text directories have it.
std::string placeText(std::size_t offset, const Member& member) {
    return std::to_string(offset) + ' ' + std::to_string(member.bytes.size());
}

}  // namespace

bool writeFileSystem(const std::string& containerPath, const std::vector<Member>& members) {
    IndexWriter index(kPlainIndex);
    std::uint64_t offset = 0;
    for (const Member& member : members) {
        if (offset > kMostPlace || member.bytes.size() > kMostTextNumber) return false;
        index.add(ascii::uppered(member.name) + ';' + std::to_string(member.bytes.size()),
                  {.value = static_cast<std::uint32_t>(offset)});
        offset += member.bytes.size();
    }
    return writeContainer(containerPath, members) &&
           index.write(withExtension(containerPath, "fsi"));
}

bool writeSequentialFileSystem(const std::string& containerPath,
                               const std::vector<Member>& members) {
    std::string list;
    std::size_t offset = 0;
    for (const Member& member : members) {
        list += placeText(offset, member) + ':' + member.name + '\n';
        offset += member.bytes.size();
    }
    return writeContainer(containerPath, members) &&
           replaceWholeFile(withExtension(containerPath, "fsi"), list);
}

std::string encodeUpdateArchive(const std::vector<Member>& members,
                                const std::optional<std::string>& info) {
    std::string bytes;
    appendLittle32(bytes, 0);  // The directory's offset, known at the end.
    if (info) {
        appendLittle32(bytes, info->size() + 1);
        bytes += *info + '\0';
    }

    std::string directory = members.empty() ? "\n" : "";  // It must have at least one byte.
    for (const Member& member : members) {
        directory += member.name + ' ' + placeText(bytes.size(), member) + '\n';
        bytes += member.bytes;
    }
    storeLittle32(bytes.data(), bytes.size());
    return bytes + directory;
}

bool writeUpdateArchive(const std::string& path, const std::vector<Member>& members,
                        const std::optional<std::string>& info) {
    // The directory's place: four bytes that hold it, the information (its length, its text and a
    // zero byte) and the members.
    std::uint64_t place = 4 + (info ? 4 + info->size() + 1 : 0);
    for (const Member& member : members) {
        if (place > kMostTextNumber || member.bytes.size() > kMostTextNumber) return false;
        place += member.bytes.size();
    }
    if (place > kMostPlace) return false;
    return replaceWholeFile(path, encodeUpdateArchive(members, info));
}

}  // namespace bookmaker
