#pragma once

#include <string>
#include <string_view>

/// Every test runs in a sandbox: an empty temporary folder that holds its HOME and its TMPDIR, and
/// that is removed when the test ends.
namespace support {

/// The absolute path of `relative` in the sandbox; the sandbox itself when that is empty.
std::string sandboxPath(std::string_view relative = {});

/// The same in the test's HOME.
std::string homePath(std::string_view relative = {});

/// Writes a file, creating the folders above it. A failure fails the test.
void writeFile(const std::string& path, std::string_view bytes);

/// The bytes of a file. A failure fails the test.
std::string readFile(const std::string& path);

void makeFolder(const std::string& path);
bool exists(const std::string& path);

/// For the test program's `main`.
void enterSandbox();
void leaveSandbox();

}  // namespace support
