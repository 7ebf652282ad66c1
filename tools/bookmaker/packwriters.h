#pragma once

#include <optional>
#include <string>
#include <vector>

// The two formats that pack many files into one.

namespace bookmaker {

struct Member {
    std::string name;
    std::string bytes;
};

/// Writes the container and, beside it, its ".fsi" index. A container named "*.bof" is compressed.
/// Like `writeUpdateArchive`, it writes nothing and fails when a place or a size is too large for
/// what a reader takes.
bool writeFileSystem(const std::string& containerPath, const std::vector<Member>& members);

/// The same with a text list in place of the index.
bool writeSequentialFileSystem(const std::string& containerPath,
                               const std::vector<Member>& members);

/// The bytes of an update archive. Names are not checked, so that tests can make hostile archives.
std::string encodeUpdateArchive(const std::vector<Member>& members,
                                const std::optional<std::string>& info = {});
bool writeUpdateArchive(const std::string& path, const std::vector<Member>& members,
                        const std::optional<std::string>& info = {});

}  // namespace bookmaker
