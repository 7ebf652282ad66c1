#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A path with '/' delimiters that finds its file whatever case its writer used.
class MultiPlatformPath {
public:
    MultiPlatformPath() = default;
    explicit MultiPlatformPath(std::string_view path) { setPath(path); }

    /// Every '\' becomes '/'.
    void setPath(std::string_view path);

    /// The path after `synchronizeWithExistingPath`; valid until this object changes.
    const char* getPath();

    /// Replaces each element that does not exist as written by the entry of its folder that equals
    /// it ignoring case. From the first element without such an entry on, the path stays as
    /// written, and the next call tries again.
    void synchronizeWithExistingPath();
    bool isSynchronized() const { return synchronized_; }

    /// This path with the name below it. An absolute name stands alone, an empty one adds nothing.
    /// Below the empty path, "x" is "/x".
    MultiPlatformPath cloneAndAdd(std::string_view name);

    /// The full name of some file in the directory with that extension (no dot, any case).
    static bool findFileWithExtension(const std::string& directory, std::string_view extension,
                                      std::string& found);

    /// Appends the elements, each with its '/': "/a/b" gives "/", "a/" and "b".
    static void getPathElementsVector(std::string_view path, std::vector<std::string>& elements);

    static bool fileExists(const std::string& path);
    static bool isAbsolute(std::string_view path) { return path.starts_with('/'); }
    static bool hasDirectoryDelimiter(std::string_view path) { return path.ends_with('/'); }

    /// Joins the two with one '/'; in the empty directory the name stands alone.
    static std::string addFileToPath(std::string_view directory, std::string_view name);

    /// Takes the last element off the path. Empty when only the root, or nothing, is left.
    static std::string cutEnd(std::string& path);

    /// True when the directory has an entry of that name in any case; `name` becomes its spelling.
    static bool isSynchron(const std::string& directory, std::string& name);

    /// Lists a directory in its own order, "." and ".." included.
    bool startReadDir(const char* directory);
    bool readDir(std::string& name);
    void endReadDir() { listing_.reset(); }

private:
    struct Listing;

    std::string path_;
    bool synchronized_ = false;
    std::shared_ptr<Listing> listing_;
};
