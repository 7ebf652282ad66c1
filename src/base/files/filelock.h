#pragma once

#include <string>

#include "base/files/filedescriptor.h"

/// An advisory lock on a file, held while the object lives. Two holders, in one process or two,
/// exclude each other. The system lets go of it when the process ends, so a crash leaves no lock
/// behind, only the file.
class FileLock {
public:
    /// Creates the file when it is missing. A file of this process's user gets `permissions`
    /// exactly, whatever the creation mask, so that those who may lock it are the ones meant.
    explicit FileLock(const std::string& path, unsigned permissions = FileDescriptor::kOwnerOnly);

    /// Only when another holder has it. A file that cannot be created or locked, as on some
    /// shares, is held by nobody.
    bool isHeldElsewhere() const { return heldElsewhere_; }

private:
    FileDescriptor file_;
    bool heldElsewhere_ = false;
};
