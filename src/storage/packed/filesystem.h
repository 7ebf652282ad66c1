#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/packed/membercontainer.h"

class keyed_file;

/// A packed file system (docs/formats/packed-file-system.md): many members in one container, named
/// by a keyed index or, in the sequential form, by a text list. A successful search makes a member
/// the current one, which `Read` then delivers from its start. Nothing is found while unmounted.
class C_FileSystem {
public:
    C_FileSystem();
    ~C_FileSystem();

    /// `compressed` says that the container is a paged file. A failure leaves nothing mounted.
    bool Mount(const std::string& dataFileName, const std::string& indexFileName, bool compressed);
    bool MountSequential(const std::string& dataFileName, const std::string& listFileName,
                         bool compressed);

    /// The index or list is the ".fsi" file beside the container. A ".bof" container is compressed,
    /// one with another extension is not; without an extension the second form takes it to be.
    bool mount(const std::string& fileName, bool compressed);
    bool MountSequential(const std::string& fileName);

    bool Unmount();
    bool mounted() const { return container_.isOpen(); }

    /// The container's folder with its closing delimiter; its name when that has no folder.
    const std::string& getPath() const { return folder_; }

    /// Ignores case. Both `FindFile` need an index.
    bool FindFile(std::string_view name);

    /// The first or the next member that matches "*end" or "start*".
    bool FindFile(std::string_view pattern, bool fromStart);

    /// All members, in the order of the index or the list.
    bool findFirst();
    bool findNext();

    /// The names in the index that match: "" all, "*text" and "*text*" those containing the text,
    /// "text*" those beginning with it, "text" that name.
    std::vector<std::string> getFileNames(std::string_view pattern);

    /// -1 unless the form is sequential.
    int filesCnt() const;
    int ShowDirectory() const { return 0; }

    const std::string& FileName() const { return current_.name; }

    /// Never more than the container holds: a member that claims so has size 0 and is unreadable.
    std::int64_t FileSize() const;

    /// The number of bytes copied; 0 at the member's end, -1 on failure.
    std::int64_t Read(void* buffer, std::int64_t count);

private:
    struct Member {
        std::string name;
        std::int64_t start = 0;
        std::int64_t size = 0;
    };

    bool openContainer(const std::string& path, bool compressed);
    bool select(Member member);
    bool selectIndexed();
    bool selectListed();

    MemberContainer container_;
    std::string folder_;
    std::unique_ptr<keyed_file> index_;
    std::vector<Member> list_;
    std::size_t nextListed_ = 0;
    Member current_;
    std::int64_t delivered_ = 0;
};
