/*
 * Takes a snapshot of a regular file's identity, size and times, and joins to it a count of writes
 * kept in this process's memory. The writing side raises the count through an open descriptor, the
 * reading side asks by path. Both reach the same entry because the key is device and inode, not
 * the name. One mutex guards the counts, so stamps and writes may come from different threads.
 */
#include "storage/index/filestamp.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <utility>

namespace {

using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

class WriteCounts {
public:
    static WriteCounts& instance() {
        static WriteCounts counts;
        return counts;
    }

    void add(FileIdentity file) {
        const std::lock_guard lock(mutex_);
        ++counts_[file];
    }

    // Uses find, so that asking about a file never written gives 0 without adding an entry.
    std::uint64_t of(FileIdentity file) const {
        const std::lock_guard lock(mutex_);
        const auto found = counts_.find(file);
        return found == counts_.end() ? 0 : found->second;
    }

private:
    mutable std::mutex mutex_;
    std::map<FileIdentity, std::uint64_t> counts_;
};

FileIdentity identityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

std::int64_t nanoseconds(const timespec& time) {
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

std::optional<IndexFileStamp> IndexFileStamp::of(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file gets the stamp of its target.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const FileIdentity identity = identityOf(status);
    return IndexFileStamp{.device = identity.first,
                          .inode = identity.second,
                          .size = status.st_size,
                          .modified = nanoseconds(status.st_mtim),
                          .changed = nanoseconds(status.st_ctim),
                          .writes = WriteCounts::instance().of(identity)};
}

void noteIndexFileWritten(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0) WriteCounts::instance().add(identityOf(status));
}
