/*
 * Gives the process one temporary folder, points HOME and TMPDIR into it and deletes it again. Its
 * name is chosen once; after `leaveSandbox` the next `enterSandbox` creates the same folders anew.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace support {
namespace {

namespace fs = std::filesystem;

// One path for the whole process, because the code under test may remember where HOME is.
const std::string& root() {
    static const std::string path = [] {
        std::string pattern = fs::temp_directory_path() / "tolvane-test-XXXXXX";
        // The pattern is filled in place, so the string must not be const.
        if (!mkdtemp(pattern.data())) std::abort();
        return pattern;
    }();
    return path;
}

std::string join(const std::string& folder, std::string_view relative) {
    return relative.empty() ? folder : folder + '/' + std::string(relative);
}

}  // namespace

std::string sandboxPath(std::string_view relative) {
    return join(root(), relative);
}

std::string homePath(std::string_view relative) {
    return join(sandboxPath("home"), relative);
}

void writeFile(const std::string& path, std::string_view bytes) {
    // A bare file name has no parent, so the path is made absolute first.
    makeFolder(fs::absolute(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushed so that a full disk shows in `good` below and not after the check.
    file << bytes << std::flush;
    EXPECT_TRUE(file.good()) << "cannot write " << path;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    EXPECT_TRUE(file.good()) << "cannot read " << path;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void makeFolder(const std::string& path) {
    fs::create_directories(path);
}

bool exists(const std::string& path) {
    return fs::exists(path);
}

void enterSandbox() {
    makeFolder(homePath());
    makeFolder(sandboxPath("tmp"));
    setenv("HOME", homePath().c_str(), 1);
    setenv("TMPDIR", sandboxPath("tmp").c_str(), 1);
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
        unsetenv(name);
    }
}

void leaveSandbox() {
    // With an error code a failed removal is passed over instead of thrown, which would end the
    // program when this runs at exit.
    std::error_code ignored;
    fs::remove_all(root(), ignored);
}

}  // namespace support
