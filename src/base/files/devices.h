#pragma once

#include <span>
#include <string_view>

enum DeviceType { kLocalDevice = 0, kNetworkDevice = 1, kCdromDevice = 2, kRemovableDevice = 3 };

/// Where a path lies. Here that is the network for "\\host\share", and local for everything else.
/// `getDeviceType` remembers its answers, `getDeviceType_` asks every time.
DeviceType getDeviceType(std::string_view path);
DeviceType getDeviceType_(std::string_view path);

/// This platform has no volume labels: the label becomes empty and the result is false.
bool getVolumeLabel(std::string_view path, std::span<char> label);
bool getVolumeLabel(std::string_view path, char* label, int size);

/// Without labels there is nothing to cache, so these have no effect.
void enableVolumeLabelCache();
void invalidateVolumeLabelCache();
