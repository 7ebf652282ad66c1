#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

/// Feeds one kind of outside input to the code that reads it (README.md). It lives in a sandbox of
/// its own, and no run leaves anything behind that the next one would notice.
class Target {
public:
    virtual ~Target() = default;

    /// Sound inputs, for the fuzzer to start from.
    virtual std::vector<std::string> seeds() = 0;

    /// Returns for any input at all. A broken promise is an exception.
    virtual void run(std::string_view input) = 0;
};

struct NamedTarget {
    std::string_view name;
    std::unique_ptr<Target> (*make)();
};

std::span<const NamedTarget> allTargets();

std::unique_ptr<Target> makePagesTarget();
std::unique_ptr<Target> makeIndexTarget();
std::unique_ptr<Target> makeHierarchyTarget();
std::unique_ptr<Target> makeBookTarget();
std::unique_ptr<Target> makeUpdateTarget();
std::unique_ptr<Target> makeQueryTarget();
std::unique_ptr<Target> makeMarkupTarget();
std::unique_ptr<Target> makeArchiveTarget();
std::unique_ptr<Target> makeInstallTarget();
std::unique_ptr<Target> makeBackupTarget();
std::unique_ptr<Target> makePictureTarget();
std::unique_ptr<Target> makeBookListTarget();
std::unique_ptr<Target> makeMediaTarget();
std::unique_ptr<Target> makeTablesTarget();
std::unique_ptr<Target> makeLanguageTarget();
std::unique_ptr<Target> makeUserFilesTarget();

// ---- For the targets

void require(bool holds, const char* promise);

/// An input that stands for two things has this between them.
inline constexpr std::string_view kSeparator = "\n-=-\n";

struct Halves {
    std::string_view first;
    std::string_view second;  ///< Empty without a separator.
};

Halves halvesOf(std::string_view input);
std::string joined(std::string_view first, std::string_view second);

/// A file of the sample library's data folder.
std::string sampleFile(std::string_view name);

}  // namespace fuzz
