/*
 * Resolves media files in two ways. For a copy on the hard disc, the kind of media picks a folder
 * from the settings, which then goes through `GetFullReadFileName`; for the medium itself, names
 * are put under the root that `szMediaPath` holds. That root is shared state: `getMediaRootPath`
 * overwrites it, and `getFullMediaFileName` keeps using it until a volume is named or the root is
 * emptied.
 */
#include "storage/files/mediafilenames.h"

#include <array>
#include <optional>

#include "base/files/fullfilename.h"
#include "base/files/multiplatformpath.h"
#include "base/files/pathutils.h"
#include "base/hooks/databasefactory.h"
#include "base/hooks/zmdcdsfactory.h"
#include "base/util/ascii.h"
#include "config/settings/profile.h"
#include "storage/files/datafilenames.h"

namespace {

constexpr std::string_view kDefaultMediaRoot = "/media/cdrom";
constexpr int kLastCD = 10;
constexpr int kFirstPicturesCD = 2;
constexpr int kSecondPicturesCD = 3;

bool isDVD() {
    return zmdCDsFactory()->isDVDVersion();
}

/// The sections of a title on CDs carry a number, those of a title on one DVD do not.
std::string folderSetting(std::string section, int cdNumber = kLastCD) {
    // On CDs, "Sounds" without a number reads the section "Sounds10", on a DVD "Sounds".
    if (!isDVD()) section += std::to_string(cdNumber);
    return getProfileString(section, "Path");
}

/// Where the settings say that the media were copied to.
struct MediaFolders {
    MediaFolders() {
        if (isDVD()) {
            // Slot 0 is no CD's number, so it is free for the single DVD folder. On CDs it stays
            // empty.
            movies[0] = folderSetting("Movies");
            return;
        }
        for (int cd = 1; cd <= kLastCD; ++cd)
            movies[cd] = folderSetting("Movies", cd);
    }

    /// Empty when none is configured.
    std::string find(std::string_view mediaName, int cdNumber) const {
        const std::string name = ascii::lowered(mediaName);
        if (name == "sounds" || name == "sounds/show" || name == "sounds/pictures") return sounds;
        if (name == "pictures_wex") return wexPictures;
        if (name == "pictures") return cdNumber == kSecondPicturesCD ? secondPictures : pictures;
        if (name == "movies") return moviesOn(isDVD() ? 0 : cdNumber);
        if (name.starts_with("atlas")) return atlas;
        if (name == "anima") return anima;
        return {};
    }

    std::string moviesOn(int cdNumber) const {
        // A number outside the array means no configured folder, and the caller falls back to its
        // default path.
        return cdNumber >= 0 && cdNumber <= kLastCD ? movies[cdNumber] : std::string();
    }

    std::string pictures = folderSetting("Pictures", kFirstPicturesCD);
    std::string secondPictures = folderSetting("Pictures");
    std::string wexPictures = folderSetting("Pictures_WEX");
    std::string sounds = folderSetting("Sounds");
    std::string atlas = folderSetting("Atlas");
    std::string anima = folderSetting("Anima");
    std::array<std::string, kLastCD + 1> movies;
};

/// The name below the present media root; empty when it lies elsewhere. The first character, once a
/// drive letter, may differ.
std::optional<std::string_view> belowMediaRoot(std::string_view name) {
    const std::string_view root = szMediaPath();
    if (root.empty() || name.empty()) return {};
    if (!ascii::startsWithIgnoringCase(name.substr(1), root.substr(1))) return {};
    // The match guarantees that `name` is at least as long as `root`. "/media/cdrom/a.bmp" under
    // "/media/cdrom" leaves "a.bmp".
    name.remove_prefix(root.size());
    return name.substr(name.starts_with('/') ? 1 : 0);
}

}  // namespace

bool isCDInserted(std::string_view) {
    return false;
}

std::string getHarddiscMediaPath(std::string_view mediaName, int cdNumber) {
    // The settings are read once, at the first call; a later change to them has no effect here.
    static const MediaFolders folders;
    const std::string folder = folders.find(mediaName, cdNumber);
    if (!folder.empty()) return MultiPlatformPath::addFileToPath(folder, mediaName);
    if (ascii::startsWithIgnoringCase(mediaName, "atlas")) return std::string(mediaName);
    const std::string medium = isDVD() ? "dvd" : "cd" + std::to_string(cdNumber);
    // With nothing configured, "pictures" on CD 2 is "data/cd2/pictures".
    return "data/" + medium + '/' + std::string(mediaName);
}

std::string getFullHarddiscMediaFileName(std::string_view fileName, std::string_view mediaName,
                                         int cdNumber) {
    // A configured absolute folder replaces the data directory there, while a relative one is
    // looked up under it.
    return GetFullReadFileName(findFileBodyStart(fileName), {},
                               getHarddiscMediaPath(mediaName, cdNumber));
}

std::string& szMediaPath() {
    static std::string path;
    return path;
}

std::string getMediaRootPath(TextRef volumeName) {
    if (!volumeName.isNull())
        szMediaPath() = databaseFactory()->getPathFromVolumeName(std::string(volumeName).c_str());
    else
        szMediaPath() = kDefaultMediaRoot;
    return szMediaPath();
}

std::string getFullMediaFileName(std::string_view fileName, TextRef extension, TextRef folder,
                                 bool relocate, TextRef volumeName) {
    const auto relocated =
        relocate && volumeName.isNull() ? belowMediaRoot(fileName) : std::nullopt;
    // An empty root makes the test further down ask for it anew. `relocated` points into
    // `fileName`, so it survives the clearing.
    if (relocated) szMediaPath().clear();
    const std::string_view name = relocated.value_or(fileName);
    if (isAbsolutePath(name)) return getCorrectFileName(name);

    if (extension.empty()) extension = {};
    if (isAbsolutePath(folder))
        return getCorrectFileName(GetFullFileName(folder, fileName, extension));
    // Without a volume, a root set by an earlier call is kept, even one found for a volume.
    if (szMediaPath().empty() || !volumeName.isNull()) getMediaRootPath(volumeName);
    return getCorrectFileName(GetFullFileName(szMediaPath(), fileName, extension, folder));
}
