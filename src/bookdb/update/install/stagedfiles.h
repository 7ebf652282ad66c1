#pragma once

#include <string>
#include <vector>

class C_FileSystem;

/// Members of an update container that are installed together or not at all. Each is first written
/// beside its target; what has not been committed is removed again.
class StagedFiles {
public:
    StagedFiles() = default;
    StagedFiles(const StagedFiles&) = delete;
    StagedFiles& operator=(const StagedFiles&) = delete;
    ~StagedFiles();

    /// Copies the container's current member. False when it is empty, or not read or written whole.
    [[nodiscard]] bool add(C_FileSystem& container, const std::string& target);

    /// Replaces the targets. After a failure all of them are as they were.
    [[nodiscard]] bool commit();

private:
    std::vector<std::string> targets_;
};

/// Renames that are taken back, last one first, unless they are kept.
class Renames {
public:
    Renames() = default;
    Renames(const Renames&) = delete;
    Renames& operator=(const Renames&) = delete;
    ~Renames();

    [[nodiscard]] bool rename(const std::string& from, const std::string& to);
    void keep() { done_.clear(); }

private:
    std::vector<std::pair<std::string, std::string>> done_;
};
