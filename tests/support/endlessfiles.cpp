/*
 * Creates files that a reader must not take in whole, and names them for test messages.
 */
#include "support/endlessfiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace support {

void makeEndlessFile(EndlessFile kind, const std::string& path) {
    // Takes away a link itself, not its target, and accepts a missing file. mkfifo and
    // create_symlink would fail on a name that exists.
    std::filesystem::remove(path);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    switch (kind) {
        case EndlessFile::Pipe: ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; break;
        case EndlessFile::LinkToZeros: std::filesystem::create_symlink("/dev/zero", path); break;
        case EndlessFile::Sparse2GB:
            std::ofstream{path};
            // Growing an empty file this way leaves a hole of 2 << 30 = 2147483648 bytes.
            std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
            break;
    }
}

const char* nameOf(EndlessFile kind) {
    switch (kind) {
        case EndlessFile::Pipe: return "a pipe";
        case EndlessFile::LinkToZeros: return "a link to /dev/zero";
        case EndlessFile::Sparse2GB: return "a sparse file of 2 GB";
    }
    return "";
}

}  // namespace support
