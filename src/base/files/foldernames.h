#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The names in a folder, read once and kept while the folder stays as it was. Where the kernel
/// tells of every change (a local file system, a full name without links), the folder and the
/// folders above it are watched, and a kept listing answers without asking the file system until a
/// change to its entries, to a folder on the way or to the mounts is heard. Elsewhere any change
/// to a folder's entries gives it a new modification time, after which its next question reads it
/// again; such a listing taken within moments of a change is not kept, since a second change in
/// the same tick of the file system's clock would not show.
namespace folderNames {

/// The folder's entries in their listing order, "." and ".." included; empty when it cannot be
/// listed. An empty name means the working directory. Valid until the next call here.
const std::vector<std::string>* entries(const std::string& directory);

/// The entry of that name, else the first of the folder, in listing order, that equals the name
/// ignoring ASCII case.
std::optional<std::string> spelling(const std::string& directory, std::string_view name);

enum class Known { kFound, kMissing, kNotKept };

/// What the kept listing of the folder says of the name: found (and `name` is its spelling),
/// missing (also when there is no such folder), or not kept. A folder that can be watched is read
/// for it, and answers later questions without asking the file system.
Known known(const std::string& directory, std::string& name);

struct Match {
    std::string path;
    /// Every element has an entry of its folder; else the path stays as written from the first
    /// element that has none.
    bool complete = false;
};

/// The full name with each element in the spelling of its folder (as written where that is an
/// entry, else the first entry that equals it ignoring case), from the kept and watched listings
/// alone; nothing when a folder on the way has no such listing.
std::optional<Match> match(std::string_view path);

enum class Kind { kMissing, kFolder, kOther, kUnknown };

/// What the kept and watched listings say of a full name without asking the file system: not
/// there, a folder, something else, or unknown (not kept, a link, or a type the listing does not
/// give), when only a status query can tell. Always unknown on other threads than the first that
/// asked, since the listings are not shared.
Kind kindOf(const std::string& path);

/// `match`, and where it gives a full name, `kindOf` that name, in one question to the watch.
std::optional<Match> matchWithKind(std::string_view path, Kind& kind);

/// While one lives on this thread, the watch is asked for news at the first question alone, and
/// the questions after it are answered from the listings as they were then: for the steps of one
/// search that writes nothing, which then sees the folders as they were at its start. A change
/// made meanwhile is heard at the first question after the last one ends.
class AskOnce {
public:
    AskOnce();
    ~AskOnce();
    AskOnce(const AskOnce&) = delete;
    AskOnce& operator=(const AskOnce&) = delete;
};

/// Until `watchAttributesAbove`, the folders above a listed one are watched without their changes
/// of attributes, which are also those of every entry they hold: to tell of them, the kernel marks
/// each name that it remembers in such a folder, as it may remember hundreds of thousands in the
/// temporary one. Meanwhile a folder above that is made unreadable, or readable again, goes
/// unheard.
void deferAttributesAbove();

/// Watches the folders above for all changes again, and reads again what is listed below one that
/// was watched without its attributes.
void watchAttributesAbove();

}  // namespace folderNames
