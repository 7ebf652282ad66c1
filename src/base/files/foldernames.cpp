#include "base/files/foldernames.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string_view>
#include <thread>
#include <unordered_map>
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

struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
        return std::hash<std::string_view>{}(name);
    }
};

struct Listing {
    Identity identity;
    /// Kept without a question to the file system: any change to it, or on the way to it, is heard.
    bool watched = false;
    std::vector<std::string> entries;
    /// Name to its type as the listing gave it (DT_REG, DT_DIR, DT_LNK, DT_UNKNOWN, ...).
    std::unordered_map<std::string, unsigned char, NameHash, std::equal_to<>> names;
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
    Listing listing{identity, false, {}, {}, {}};
    while (const dirent* entry = ::readdir(handle)) {
        listing.byLowerCase.try_emplace(ascii::lowered(entry->d_name), listing.entries.size());
        listing.names.emplace(entry->d_name, entry->d_type);
        listing.entries.emplace_back(entry->d_name);
    }
    ::closedir(handle);
    return listing;
}

/// Folders by their name as asked.
struct Cache {
    using Listings = std::unordered_map<std::string, Listing, NameHash, std::equal_to<>>;
    Listings listings;
    /// Moves on with every change to `listings`, so that what was told from them can be kept
    /// until then.
    std::uint64_t generation = 0;
    /// What the last unsettled listing said, until the next question.
    Listing fresh;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

/// The listings, to be changed.
Cache::Listings& changing() {
    ++cache().generation;
    return cache().listings;
}

/// Forgets the folder and every folder below it.
void forgetFrom(const std::string& folder) {
    const std::string below = folder == "/" ? folder : folder + '/';
    std::erase_if(changing(), [&](const auto& kept) {
        return kept.first == folder || kept.first.starts_with(below);
    });
}

void forgetWatched() {
    std::erase_if(changing(), [](const auto& kept) { return kept.second.watched; });
}

/// Remote and user-space file systems may change without a word to this machine's kernel. The
/// kernel's own (processes, devices, mount points made on demand) have names that appear without
/// a word, or that only a lookup makes.
bool tellsOfEveryChange(const std::string& directory) {
    struct statfs system {};
    if (::statfs(directory.c_str(), &system) != 0) return false;
    constexpr std::array<unsigned long, 15> kUntold = {
        0x6969,     0x517B, 0xFF534D42, 0xFE534D42, 0x65735546, 0x01021997, 0x00C36400, 0x5346414F,
        0x73757245, 0x564C, 0x7461636F, 0x01161970, 0x9FA0,     0x62656572, 0x0187};
    return std::ranges::find(kUntold, static_cast<unsigned long>(system.f_type)) == kUntold.end();
}

/// Set in a child that the process forks. The child shares the parent's queue of changes, and
/// would take from it what the parent has yet to hear.
bool forked = false;

/// Hears of changes to the folders that are kept and to the folders above them, and of mounts.
class Watcher {
public:
    Watcher() : events_(openEvents()), mounts_(openMounts()) {
        listen();
        ::pthread_atfork(nullptr, nullptr, [] { forked = true; });
    }
    Watcher(const Watcher&) = delete;
    Watcher& operator=(const Watcher&) = delete;
    ~Watcher() {
        if (events_ >= 0) ::close(events_);
        if (mounts_ >= 0) ::close(mounts_);
        if (ready_ >= 0) ::close(ready_);
    }

    /// Whether a change to the folder's entries, to the folder or to the folders on the way to it
    /// will be heard from now on. The folder is a full name without links, "." or "..".
    bool watch(const std::string& directory) {
        leaveParentsQueue();
        if (events_ < 0 || mounts_ < 0 || ready_ < 0 || !tellsOfEveryChange(directory))
            return false;
        for (std::string folder = directory;;) {
            const bool whole = folder == directory || !attributesAboveDeferred_;
            const auto found = watched_.find(folder);
            if (found == watched_.end() || (whole && !found->second)) {
                if (!addWatch(folder, whole)) return false;
            }
            if (folder == "/") return true;
            folder.resize(std::max<std::size_t>(folder.rfind('/'), 1));
        }
    }

    void deferAttributesAbove() { attributesAboveDeferred_ = true; }

    void watchAttributesAbove() {
        leaveParentsQueue();
        attributesAboveDeferred_ = false;
        std::vector<std::string> above;
        for (const auto& [folder, whole] : watched_) {
            if (!whole) above.push_back(folder);
        }
        for (const std::string& folder : above) {
            if (!addWatch(folder, true)) return restart();
        }
        // What changed in the meantime went unheard, also in a folder that has been read since
        // and is watched for everything already.
        for (const std::string& folder : unheard_)
            forgetFrom(folder);
        unheard_.clear();
    }

    /// Forgets what the changes heard since the last call have made stale.
    void hear() {
        leaveParentsQueue();
        if (folders_.empty()) return;
        std::array<epoll_event, 2> heard{};
        const int count = ::epoll_wait(ready_, heard.data(), heard.size(), 0);
        bool hasEvents = false;
        for (int index = 0; index < count; ++index) {
            // Something mounted over a folder changes what it holds without any other word, and
            // the watches stay with the folders beneath it.
            if (heard[index].data.fd == mounts_) {
                restart();
                return;
            }
            hasEvents = true;
        }
        if (hasEvents) readEvents();
    }

private:
    static int openEvents() { return ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC); }
    static int openMounts() { return ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC); }

    /// Watches the folder, or widens its watch to the whole of `kChanges`. The same folder gives
    /// the same descriptor, unless another folder took its name meanwhile.
    bool addWatch(const std::string& folder, bool whole) {
        const int watch = ::inotify_add_watch(events_, folder.c_str(), whole ? kChanges : kAbove);
        if (watch < 0) return false;
        std::vector<std::string>& names = folders_[watch];
        if (std::ranges::find(names, folder) == names.end()) names.push_back(folder);
        watched_[folder] = whole;
        if (!whole) unheard_.push_back(folder);
        return true;
    }

    /// Both queues in one set that the kernel marks as they fill. It is asked at every question,
    /// and answers without looking into each queue, as asking the queues themselves would.
    void listen() {
        if (ready_ >= 0) ::close(ready_);
        ready_ = ::epoll_create1(EPOLL_CLOEXEC);
        const auto add = [this](int descriptor, std::uint32_t events) {
            epoll_event wanted{};
            wanted.events = events;
            wanted.data.fd = descriptor;
            return descriptor >= 0 && ::epoll_ctl(ready_, EPOLL_CTL_ADD, descriptor, &wanted) == 0;
        };
        if (ready_ >= 0 && (!add(events_, EPOLLIN) || !add(mounts_, EPOLLPRI))) {
            ::close(ready_);
            ready_ = -1;
        }
    }

    /// In a forked child, watches on queues of its own, and from the start: the listings that the
    /// parent watched may change unheard once the parent takes the news of them. The parent's
    /// queue of mounts is let go before the set is made anew: adding it to a set takes from it the
    /// word of a mount that the parent has yet to hear.
    void leaveParentsQueue() {
        if (!std::exchange(forked, false)) return;
        if (mounts_ >= 0) ::close(mounts_);
        mounts_ = openMounts();
        restart();
    }

    /// Forgets every watch and every watched listing. A watch may stand for a folder that is gone
    /// or hidden, and a folder of its name must be watched anew when it is read again.
    void restart() {
        forgetWatched();
        folders_.clear();
        watched_.clear();
        unheard_.clear();
        if (events_ >= 0) ::close(events_);
        events_ = openEvents();
        listen();
    }

    static constexpr std::uint32_t kEntries = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    static constexpr std::uint32_t kChanges =
        kEntries | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
    /// Without the attribute changes, which are also those of every entry: to tell of them, the
    /// kernel marks each name that it remembers in the folder, found or not, which in a folder such
    /// as the temporary one or a home can take milliseconds.
    static constexpr std::uint32_t kAbove = kChanges & ~IN_ATTRIB;

    void readEvents() {
        alignas(inotify_event) char buffer[16 * (sizeof(inotify_event) + NAME_MAX + 1)];
        for (ssize_t size; (size = ::read(events_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                // The queue was full: the removal of a watched folder may be among what was lost.
                if (event->mask & IN_Q_OVERFLOW) {
                    restart();
                    return;
                }
                take(*event);
            }
        }
    }

    void take(const inotify_event& event) {
        const auto found = folders_.find(event.wd);
        if (found == folders_.end()) return;
        const std::vector<std::string> folders = found->second;
        for (const std::string& folder : folders) {
            if (event.len == 0) {
                // The folder itself: moved, removed or its permissions changed. A folder moved or
                // removed is no longer the one of that name.
                forgetFrom(folder);
                if (event.mask & (IN_MOVE_SELF | IN_DELETE_SELF | IN_IGNORED)) unwatchFrom(folder);
                continue;
            }
            // An entry: the folder's names change, and whatever lies below that entry.
            const std::string entry =
                folder == "/" ? '/' + std::string(event.name) : folder + '/' + event.name;
            if (event.mask & kEntries) {
                changing().erase(folder);
                unwatchFrom(entry);
            }
            forgetFrom(entry);
        }
    }

    /// Stops watching the folder and the folders below it, which another folder may now stand for.
    void unwatchFrom(const std::string& folder) {
        const std::string below = folder == "/" ? folder : folder + '/';
        for (auto watch = folders_.begin(); watch != folders_.end();) {
            std::erase_if(watch->second, [&](const std::string& path) {
                const bool gone = path == folder || path.starts_with(below);
                if (gone) watched_.erase(path);
                return gone;
            });
            if (!watch->second.empty()) {
                ++watch;
                continue;
            }
            ::inotify_rm_watch(events_, watch->first);
            watch = folders_.erase(watch);
        }
    }

    int events_;
    int mounts_;
    int ready_ = -1;
    std::unordered_map<int, std::vector<std::string>> folders_;
    /// Each watched folder, and whether its watch tells of attribute changes.
    std::unordered_map<std::string, bool> watched_;
    bool attributesAboveDeferred_ = false;
    /// The folders watched without their attributes since the deferral began, whose changes of
    /// attributes went unheard until then.
    std::vector<std::string> unheard_;
};

Watcher& watcher() {
    static Watcher instance;
    return instance;
}

/// How many `AskOnce` live on this thread, and whether the watch was asked since the first.
thread_local int askOnceDepth = 0;
thread_local bool askedOnce = false;

/// Forgets what the watch has heard to be stale, unless it was asked already for the questions
/// that belong together.
void hearNews() {
    if (askOnceDepth > 0 && std::exchange(askedOnce, true)) return;
    watcher().hear();
}

std::string folderOf(const std::string& asked) {
    return asked.empty() ? "." : asked;
}

/// A full name that is the folder's own: no link, "." or ".." on the way, no trailing '/'.
bool isCanonical(const std::string& directory) {
    if (!directory.starts_with('/')) return false;
    char resolved[PATH_MAX];
    return ::realpath(directory.c_str(), resolved) && directory == resolved;
}

/// The listing of the folder that is kept and watched, at no cost to the file system.
const Listing* watchedListing(std::string_view directory) {
    const auto found = cache().listings.find(directory);
    return found != cache().listings.end() && found->second.watched ? &found->second : nullptr;
}

/// Whether a kept and watched listing of a folder above says that the folder is not there as
/// written.
bool missingAsWritten(std::string_view directory) {
    if (!directory.starts_with('/') || directory.ends_with('/')) return false;
    const std::size_t slash = directory.rfind('/');
    const std::string_view name = directory.substr(slash + 1);
    if (name == "." || name == "..") return false;
    const std::string_view parent = slash == 0 ? "/" : directory.substr(0, slash);
    if (const Listing* listing = watchedListing(parent)) return !listing->names.contains(name);
    return missingAsWritten(parent);
}

/// The listing that is kept of the folder as it is now, if any.
const Listing* kept(const std::string& directory, const Identity& identity) {
    const auto found = cache().listings.find(directory);
    return found != cache().listings.end() && found->second.identity == identity ? &found->second
                                                                                 : nullptr;
}

/// Reads the folder, and keeps what it holds where no change can go unseen.
const Listing* read(const std::string& directory, const Identity& identity) {
    // Watched before it is read, so that no change after the reading goes unheard. A folder that
    // cannot be searched would give names that cannot be reached.
    const bool watched = isCanonical(directory) && ::access(directory.c_str(), X_OK) == 0 &&
                         watcher().watch(directory);
    timespec listedAt{};
    ::clock_gettime(CLOCK_REALTIME, &listedAt);
    std::optional<Listing> listing = list(directory, identity);
    if (!listing) return nullptr;
    listing->watched = watched;
    Cache::Listings& listings = changing();
    if (!watched && !isSettled(identity, listedAt)) {
        listings.erase(directory);
        cache().fresh = std::move(*listing);
        return &cache().fresh;
    }

    if (listings.size() >= kFoldersKept) listings.clear();
    return &(listings[directory] = std::move(*listing));
}

const Listing* find(const std::string& asked) {
    const std::string directory = folderOf(asked);
    hearNews();
    if (const Listing* listing = watchedListing(directory)) return listing;
    if (missingAsWritten(directory)) return nullptr;
    const std::optional<Identity> identity = identify(directory);
    if (!identity) return nullptr;
    if (const Listing* listing = kept(directory, *identity)) return listing;
    return read(directory, *identity);
}

/// The listing's entry that a name stands for: the name as written, else the first entry that
/// differs from it in case alone; null where there is none.
const std::pair<const std::string, unsigned char>* entryIn(const Listing& listing,
                                                           std::string_view name) {
    auto found = listing.names.find(name);
    if (found == listing.names.end()) {
        const auto lower = listing.byLowerCase.find(ascii::lowered(name));
        if (lower == listing.byLowerCase.end()) return nullptr;
        found = listing.names.find(listing.entries[lower->second]);
        if (found == listing.names.end()) return nullptr;
    }
    return &*found;
}

std::optional<std::string> spellingIn(const Listing& listing, std::string_view name) {
    const auto* entry = entryIn(listing, name);
    return entry ? std::optional<std::string>(entry->first) : std::nullopt;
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
    hearNews();
    const Listing* listing = watchedListing(directory);
    if (!listing) {
        if (missingAsWritten(directory)) return Known::kMissing;
        const std::optional<Identity> identity = identify(directory);
        if (!identity) return Known::kMissing;
        listing = kept(directory, *identity);
        // A folder that will be watched is worth reading once: its next questions cost nothing.
        if (!listing && isCanonical(directory)) listing = read(directory, *identity);
    }
    if (!listing) return Known::kNotKept;
    std::optional<std::string> found = spellingIn(*listing, name);
    if (!found) return Known::kMissing;
    name = std::move(*found);
    return Known::kFound;
}

namespace {

std::string joined(std::string_view folder, std::string_view name) {
    std::string path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (!path.ends_with('/')) path += '/';
    return path.append(name);
}

Kind kindOfType(unsigned char type) {
    switch (type) {
        case DT_DIR: return Kind::kFolder;
        case DT_LNK:
        case DT_UNKNOWN: return Kind::kUnknown;
        default: return Kind::kOther;
    }
}

/// What the listing says of the name as written.
Kind kindInListing(const Listing& listing, std::string_view name) {
    const auto found = listing.names.find(name);
    return found == listing.names.end() ? Kind::kMissing : kindOfType(found->second);
}

/// What the watched listings tell of the names in one folder, as the folder is written in the
/// paths asked about. The files that are looked for lie in a few folders, and each name would
/// otherwise have the folders on its way spelt anew; this holds until the listings change.
struct FolderMatch {
    std::string asked;
    std::uint64_t generation = 0;
    /// Nothing can be told of the names in it.
    bool unknown = true;
    /// In the listings' spelling, or as written from the first element that has no entry.
    std::string spelt;
    bool complete = false;
    /// The watched listing of the folder as spelt. Where it is complete, it spells the names.
    const Listing* listing = nullptr;
    /// Without such a listing: whether a listing above says that there is no such folder.
    bool missing = false;
};

/// The status queries that the kind stands in for may come from any thread; the listings are the
/// first asking thread's.
bool onOwningThread() {
    static const std::thread::id owner = std::this_thread::get_id();
    return std::this_thread::get_id() == owner;
}

/// Enough for the folders that a book's files are looked for in, and those above them.
constexpr std::size_t kFolderMatchesKept = 8;

struct FolderMatches {
    std::array<FolderMatch, kFolderMatchesKept> folders;
    std::size_t next = 0;
};

/// The first asking thread's alone: another thread that asks beside it would overwrite the slots
/// that it reads.
FolderMatches& folderMatches() {
    static FolderMatches instance;
    return instance;
}

std::optional<Match> matchIn(std::string_view path);

FolderMatch matchFolder(std::string_view folder) {
    FolderMatch match;
    match.asked = folder;
    match.generation = cache().generation;
    if (const Listing* listing = watchedListing(folder)) {
        match.unknown = false;
        match.spelt = folder;
        match.complete = true;
        match.listing = listing;
        return match;
    }
    if (folder == "/") return match;
    std::optional<Match> above = matchIn(folder);
    if (!above) return match;
    match.listing = watchedListing(above->path);
    if (above->complete && !match.listing) return match;
    match.unknown = false;
    match.spelt = std::move(above->path);
    match.complete = above->complete;
    if (!match.listing) match.missing = missingAsWritten(match.spelt);
    return match;
}

/// Valid until the next call.
const FolderMatch& folderMatch(std::string_view folder) {
    FolderMatches& known = folderMatches();
    const std::uint64_t generation = cache().generation;
    for (const FolderMatch& match : known.folders) {
        if (match.generation == generation && match.asked == folder) return match;
    }
    FolderMatch match = matchFolder(folder);
    FolderMatch& slot = known.folders[known.next];
    known.next = (known.next + 1) % kFolderMatchesKept;
    return slot = std::move(match);
}

/// The path in the spelling of the watched listings, or nothing when a folder on the way has none.
/// With `kind`, also what they say of the name found.
std::optional<Match> matchIn(std::string_view path, Kind* kind) {
    const std::size_t slash = path.rfind('/');
    if (!path.starts_with('/') || slash == path.size() - 1) return std::nullopt;
    const std::string_view name = path.substr(slash + 1);
    if (name == "." || name == "..") return std::nullopt;

    const std::string_view asked = slash == 0 ? "/" : path.substr(0, slash);
    // Another thread spells the folder anew for each name.
    std::optional<FolderMatch> own;
    const FolderMatch& folder =
        onOwningThread() ? folderMatch(asked) : own.emplace(matchFolder(asked));
    if (folder.unknown) return std::nullopt;
    if (!folder.complete) {
        if (kind) {
            *kind = folder.listing   ? kindInListing(*folder.listing, name)
                    : folder.missing ? Kind::kMissing
                                     : Kind::kUnknown;
        }
        return Match{joined(folder.spelt, name), false};
    }
    const auto* entry = entryIn(*folder.listing, name);
    if (!entry) {
        if (kind) *kind = Kind::kMissing;
        return Match{joined(folder.spelt, name), false};
    }
    if (kind) *kind = kindOfType(entry->second);
    return Match{joined(folder.spelt, entry->first), true};
}

std::optional<Match> matchIn(std::string_view path) {
    return matchIn(path, nullptr);
}

/// Whether the kind of the name can be told from the listings at all, before the watch is asked.
bool mayBeKnown(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (!path.starts_with('/') || slash == path.size() - 1) return false;
    const std::string_view name = std::string_view(path).substr(slash + 1);
    return name != "." && name != "..";
}

/// What the watched listings say of the full name, as heard last.
Kind kindIn(const std::string& path) {
    if (!mayBeKnown(path)) return Kind::kUnknown;
    const std::size_t slash = path.rfind('/');
    const std::string_view name = std::string_view(path).substr(slash + 1);
    const std::string_view folder = slash == 0 ? "/" : std::string_view(path).substr(0, slash);

    const Listing* listing = watchedListing(folder);
    if (!listing) return missingAsWritten(folder) ? Kind::kMissing : Kind::kUnknown;
    return kindInListing(*listing, name);
}

}  // namespace

std::optional<Match> match(std::string_view path) {
    hearNews();
    return matchIn(path);
}

std::optional<Match> matchWithKind(std::string_view path, Kind& kind) {
    hearNews();
    if (!onOwningThread()) {
        std::optional<Match> matched = matchIn(path);
        if (matched) kind = Kind::kUnknown;
        return matched;
    }
    return matchIn(path, &kind);
}

Kind kindOf(const std::string& path) {
    if (!onOwningThread() || !mayBeKnown(path)) return Kind::kUnknown;
    hearNews();
    return kindIn(path);
}

AskOnce::AskOnce() {
    ++askOnceDepth;
}

AskOnce::~AskOnce() {
    if (--askOnceDepth == 0) askedOnce = false;
}

void deferAttributesAbove() {
    watcher().deferAttributesAbove();
}

void watchAttributesAbove() {
    watcher().watchAttributesAbove();
}

}  // namespace folderNames
