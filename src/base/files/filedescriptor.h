#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Owns an open file. Transfers go on after an interruption or a partial result, and every
/// operation on a closed descriptor fails. Programs that we start do not inherit the file.
class FileDescriptor {
public:
    enum class Mode {
        Read,          ///< An existing file, which may lie on a read-only medium.
        ReadWrite,     ///< An existing file.
        OpenOrCreate,  ///< Read and write; an existing file keeps its bytes.
        Truncate,      ///< Read and write; created when missing, emptied otherwise.
        CreateNew,     ///< Read and write; fails when the name is taken.
        Append,        ///< Every write goes to the end; created when missing.
    };

    /// Permissions of a new file, before the process's creation mask.
    static constexpr unsigned kEveryone = 0666;
    static constexpr unsigned kOwnerOnly = 0600;

    /// Closed when the file cannot be opened, or is a folder (errno EISDIR) or a named pipe
    /// (EINVAL), and in `Read` mode also when it is a device (EINVAL). The open does not wait for
    /// a pipe's other end. To write in a shared folder (base/files/foldersharing.h), only a
    /// regular file is opened, and never through a symbolic link (ELOOP); a file created in the
    /// private folder is the owner's alone.
    static FileDescriptor open(const std::string& path, Mode mode = Mode::Read,
                               unsigned permissions = kEveryone);

    FileDescriptor() = default;
    /// Takes over a POSIX descriptor; -1 is closed.
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    ~FileDescriptor() { close(); }

    bool isOpen() const { return descriptor_ != -1; }
    explicit operator bool() const { return isOpen(); }
    int get() const { return descriptor_; }
    /// Hands the descriptor to the caller, who must close it.
    int release();
    /// False when nothing was open, or when the system reports a late write error.
    bool close();

    /// The number of bytes read: `count`, unless the file ends first. Empty on an error.
    std::optional<std::size_t> readUpTo(void* buffer, std::size_t count) const;
    /// True when exactly `count` bytes were read.
    [[nodiscard]] bool read(void* buffer, std::size_t count) const;
    /// True when all bytes were written.
    [[nodiscard]] bool write(const void* bytes, std::size_t count) const;
    [[nodiscard]] bool write(std::string_view bytes) const;

    // The same at an offset from the start; the file position stays where it is.
    std::optional<std::size_t> readUpToAt(std::int64_t offset, void* buffer,
                                          std::size_t count) const;
    [[nodiscard]] bool readAt(std::int64_t offset, void* buffer, std::size_t count) const;
    [[nodiscard]] bool writeAt(std::int64_t offset, const void* bytes, std::size_t count) const;
    [[nodiscard]] bool writeAt(std::int64_t offset, std::string_view bytes) const;

    /// Everything from the file position to the end; empty when that is more than `limit` bytes,
    /// which must be less than the largest `size_t`.
    std::optional<std::string> readToEnd(std::size_t limit) const;

    /// -1 on failure.
    std::int64_t size() const;
    std::int64_t position() const;

    [[nodiscard]] bool seek(std::int64_t offset) const;
    /// Cuts the file, or extends it with zeros.
    [[nodiscard]] bool resize(std::int64_t size) const;
    /// Returns when what was written has reached the disk.
    [[nodiscard]] bool sync() const;

private:
    int descriptor_ = -1;
};
