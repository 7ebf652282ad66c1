#include "base/files/foldernames.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "base/util/ascii.h"

namespace folderNames {
namespace {

/// File systems stamp changes with a clock that advances in ticks of up to this much.
constexpr std::chrono::milliseconds kTimestampTick{100};

/// Beyond this, all is forgotten: a program looks into a handful of folders.
constexpr std::size_t kFoldersKept = 64;

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    /// Also moves when a program sets the modification time back, as copying tools do.
    timespec changed{};

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode && same(modified, other.modified) &&
               same(changed, other.changed);
    }

    static bool same(const timespec& left, const timespec& right) {
        return left.tv_sec == right.tv_sec && left.tv_nsec == right.tv_nsec;
    }
};

struct Listing {
    Identity identity;
    std::vector<std::string> entries;
    std::unordered_set<std::string> names;
    /// Lower-case name to the index of its first entry.
    std::unordered_map<std::string, std::size_t> byLowerCase;
};

std::optional<Identity> identify(const std::string& directory) {
    struct stat status {};
    if (::stat(directory.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return std::nullopt;
    return Identity{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
}

std::chrono::nanoseconds sinceEpoch(const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

/// A change in the tick that the listing was taken in might be missing from it.
bool isSettled(const Identity& identity, const timespec& listedAt) {
    const auto latest = std::max(sinceEpoch(identity.modified), sinceEpoch(identity.changed));
    return latest + kTimestampTick < sinceEpoch(listedAt);
}

std::optional<Listing> list(const std::string& directory, const Identity& identity) {
    DIR* handle = ::opendir(directory.c_str());
    if (!handle) return std::nullopt;
    Listing listing{identity, {}, {}, {}};
    while (const dirent* entry = ::readdir(handle)) {
        listing.byLowerCase.try_emplace(ascii::lowered(entry->d_name), listing.entries.size());
        listing.names.emplace(entry->d_name);
        listing.entries.emplace_back(entry->d_name);
    }
    ::closedir(handle);
    return listing;
}

/// Folders by their name as asked.
struct Cache {
    std::map<std::string, Listing> listings;
    /// What the last unsettled listing said, until the next question.
    Listing fresh;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

std::string folderOf(const std::string& asked) {
    return asked.empty() ? "." : asked;
}

/// The listing that is kept of the folder as it is now, if any.
const Listing* kept(const std::string& directory, const Identity& identity) {
    const auto found = cache().listings.find(directory);
    return found != cache().listings.end() && found->second.identity == identity ? &found->second
                                                                                 : nullptr;
}

const Listing* find(const std::string& asked) {
    const std::string directory = folderOf(asked);
    const std::optional<Identity> identity = identify(directory);
    if (!identity) return nullptr;
    if (const Listing* listing = kept(directory, *identity)) return listing;

    timespec listedAt{};
    ::clock_gettime(CLOCK_REALTIME, &listedAt);
    std::optional<Listing> listing = list(directory, *identity);
    if (!listing) return nullptr;
    Cache& known = cache();
    if (!isSettled(*identity, listedAt)) {
        known.listings.erase(directory);
        known.fresh = std::move(*listing);
        return &known.fresh;
    }

    if (known.listings.size() >= kFoldersKept) known.listings.clear();
    return &(known.listings[directory] = std::move(*listing));
}

std::optional<std::string> spellingIn(const Listing& listing, std::string_view name) {
    if (listing.names.contains(std::string(name))) return std::string(name);
    const auto found = listing.byLowerCase.find(ascii::lowered(name));
    if (found == listing.byLowerCase.end()) return std::nullopt;
    return listing.entries[found->second];
}

}  // namespace

const std::vector<std::string>* entries(const std::string& directory) {
    const Listing* listing = find(directory);
    return listing ? &listing->entries : nullptr;
}

std::optional<std::string> spelling(const std::string& directory, std::string_view name) {
    const Listing* listing = find(directory);
    return listing ? spellingIn(*listing, name) : std::nullopt;
}

Known known(const std::string& asked, std::string& name) {
    const std::string directory = folderOf(asked);
    const std::optional<Identity> identity = identify(directory);
    if (!identity) return Known::kMissing;
    const Listing* listing = kept(directory, *identity);
    if (!listing) return Known::kNotKept;
    std::optional<std::string> found = spellingIn(*listing, name);
    if (!found) return Known::kMissing;
    name = std::move(*found);
    return Known::kFound;
}

}  // namespace folderNames
