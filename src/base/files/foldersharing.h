#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// Who else uses a folder's files, which decides how the program creates and writes them there.
enum class FolderSharing {
    Unknown,  ///< Anywhere else, such as a file that the user chose.
    /// The user's own folder of notes: nobody else may enter it, and every file created in it,
    /// also in a folder below, is the owner's alone, whatever the creation mask allows.
    Private,
    /// A data directory that other users read and perhaps write: a file written there is never
    /// reached through a symbolic link in its place, and only a regular file is written.
    Shared,
};

/// How many entries of an open private folder are looked at, at most, to mend their permissions.
constexpr std::size_t kMendedEntriesAtMost = 10'000;

/// Makes `folder` the private one, creating it when missing. One of this user that others may
/// enter is closed, folders becoming 0700 and files 0600 at most, and so is what it holds of this
/// user, the first `kMendedEntriesAtMost` entries. Symbolic links in it are left as they are, and
/// so is what they lead to; a folder of another owner is left alone. False when the folder cannot
/// be created, or its own permissions cannot be set.
bool keepFolderPrivate(const std::string& folder);

/// Adds a data directory to the shared ones.
void shareFolder(std::string_view folder);
/// For tests that each have directories of their own.
void forgetSharedFolders();

/// The innermost known folder that holds `path`, which may not exist yet.
FolderSharing sharingOf(std::string_view path);

/// What a file or folder created at `path` may allow at most: `permissions`, less group's and
/// others' rights and the right to execute a file in the private folder.
unsigned creationPermissions(std::string_view path, unsigned permissions, bool isFolder = false);
/// The same where the sharing of the path is known already.
unsigned creationPermissions(FolderSharing sharing, unsigned permissions, bool isFolder = false);
