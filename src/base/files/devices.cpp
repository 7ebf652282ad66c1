/*
 * Sorts paths into device types, asking the system once per drive letter and every time for other
 * paths.
 */
#include "base/files/devices.h"

#include <array>
#include <optional>

#include "base/files/winsystem.h"
#include "base/util/ascii.h"

DeviceType getDeviceType(std::string_view path) {
    if (path.empty() || !ascii::isAlpha(path.front())) return getDeviceType_(path);

    // Upper and lower case share a slot: "c:\x" and "C:\y" both use index 2. The first answer for
    // a letter stays until the process ends.
    static std::array<std::optional<DeviceType>, 'Z' - 'A' + 1> byDriveLetter;
    auto& known = byDriveLetter[ascii::toUpper(path.front()) - 'A'];
    if (!known) known = getDeviceType_(path);
    return *known;
}

DeviceType getDeviceType_(std::string_view path) {
    constexpr std::size_t kRootLength = 3;  // "C:\"
    if (path.starts_with("\\\\")) return kNetworkDevice;

    const unsigned previousMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    const unsigned driveType = GetDriveType(path.substr(0, kRootLength));
    // Put back at once, so that the caller's own error mode survives the query.
    SetErrorMode(previousMode);
    switch (driveType) {
        case DRIVE_REMOTE: return kNetworkDevice;
        case DRIVE_CDROM: return kCdromDevice;
        case DRIVE_REMOVABLE: return kRemovableDevice;
        default: return kLocalDevice;
    }
}

bool getVolumeLabel(std::string_view, std::span<char> label) {
    if (!label.empty()) label.front() = '\0';
    return false;
}

bool getVolumeLabel(std::string_view path, char* label, int size) {
    // The sign is checked before the cast, which would turn -1 into a huge length.
    return size > 0 && getVolumeLabel(path, {label, static_cast<std::size_t>(size)});
}

void enableVolumeLabelCache() {}

void invalidateVolumeLabelCache() {}
