/*
 * Mounts a size-limited tmpfs over a folder and uses up its room with one filler file. The
 * constructor moves the folder aside, mounts, then copies the files back in; the filler's fixed
 * name lets `empty` find what `fill` wrote.
 */
#include "support/smalldisk.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

namespace support {
namespace {

constexpr std::string_view kFiller = ".filler";

std::size_t freeBytes(const std::string& folder) {
    struct statvfs status {};
    // Zero ends the loop in `fill`, as it is never more than the room to leave.
    if (::statvfs(folder.c_str(), &status) != 0) return 0;
    return static_cast<std::size_t>(status.f_bavail) * status.f_frsize;
}

}  // namespace

SmallDisk::SmallDisk(std::string folder, std::size_t bytes) : folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    const std::string kept = folder_ + ".kept";
    fs::create_directories(folder_);
    fs::rename(folder_, kept);
    fs::create_directory(folder_);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = ::mount("none", folder_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (mounted_) fs::copy(kept, folder_, fs::copy_options::recursive);
    // Without a mount the new, empty folder goes, so that the original can take its name back.
    fs::remove_all(mounted_ ? kept : folder_);
    if (!mounted_) fs::rename(kept, folder_);
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill(std::size_t leftFree) {
    const std::string path = folder_ + '/' + std::string(kFiller);
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_NE(file, -1);
    const std::string page(4096, 'f');
    // With 20480 bytes free and 8192 to leave, three pages of 4096 are written.
    while (freeBytes(folder_) > leftFree) {
        if (::write(file, page.data(), page.size()) <= 0) break;
    }
    ::close(file);
}

void SmallDisk::empty() {
    std::filesystem::remove(folder_ + '/' + std::string(kFiller));
}

}  // namespace support
