#pragma once

#include <string>

/// Keeps other users from writing to what the process creates: adds group and others' write to the
/// process's file-creation mask, and keeps all that the mask forbade already. A user whose mask
/// keeps the personal files from other eyes finds the notes and histories kept from them too.
void keepOthersFromWriting();

/// Opens what was just created for every user of the computer to read, whatever the user's own
/// mask forbids: `permissions` less group and others' write. For what the installation holds for
/// all its users, such as its data folder and its book list. False when they cannot be set, and
/// for a symbolic link, whose target is left alone.
bool openToAllReaders(const std::string& path, unsigned permissions);
