#pragma once

#include <cstdint>
#include <string>

/// What an unprivileged user may still write to the file system that holds the path; 0 when it
/// cannot be asked. `unused` has no effect.
std::uint64_t getFreeDiskSpaceInKiloBytes(const std::string& path, const void* unused = nullptr);

/// True when more than the needed space is free at the path. Until then the user is asked whether
/// to try again, with a message that is given the drive and the needed and the free megabytes.
/// Message id 0 asks nobody.
bool checkIfEnoughFreeSpace(std::uint64_t neededKiloBytes, const std::string& path, int messageId);

/// The same for a copy of the file and a reserve of half a megabyte.
bool checkIfEnoughFreeSpace(const std::string& file, const std::string& path, int messageId);
