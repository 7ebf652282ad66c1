#pragma once

#include <cstddef>
#include <string>

namespace support {

/// A disk that is truly full: a small memory file system mounted over a folder, which takes the
/// folder's files along. Every write that needs room fails, and so does every write that would
/// undo another by adding something. Mounting needs the superuser; `mounted` tells whether it
/// worked. The files written on it are lost when it goes.
class SmallDisk {
public:
    SmallDisk(std::string folder, std::size_t bytes);
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk();

    bool mounted() const { return mounted_; }

    /// Takes all the room but about that much, in whole pages.
    void fill(std::size_t leftFree);
    /// Gives back what `fill` took.
    void empty();

private:
    std::string folder_;
    bool mounted_ = false;
};

}  // namespace support
