#pragma once

#include <string>
#include <string_view>

#include "base/strings/textref.h"

/// Where updates are installed.
namespace updates {

inline constexpr char kDataFolder[] = "data";

/// Installed files must be readable for every user of a shared installation.
inline constexpr unsigned kInstalledPermissions = 0644;

/// The full name of a file below the edition's root for updates; by default in its data folder.
std::string updatesPath(std::string_view name, TextRef extension = {}, TextRef folder = {});

/// The postfix goes before the last dot of the whole name: "x.ki" becomes "x.saved.ki".
std::string tmpFileName(std::string_view name, std::string_view postfix);

// A network installation puts each update into a numbered folder of its own, a generation, because
// other stations may be reading the one before. A local one has only the data folder. Folders are
// relative to a data root; the current regular one is `UpdateInfo::getCurrentRegularUpdatePath`.

/// The folder for the next update, which is created.
std::string getNewRegularUpdatePath();
std::string getNewVentoraUpdatePath();

/// Makes that folder the current one.
void setNewRegularUpdatePath();
void setNewVentoraUpdatePath();

std::string getCurrentVentoraUpdatePath();

bool isVentoraUpdated();
void rememberThatVentoraIsUpdated();

// The marker that says that an update's media files were not copied. The empty root is the user's.

std::string mediaWasNotInstalledSigFile(TextRef root);
void rememeberThatMediaWasNotInstalled();
void forgetThatMediaWasNotInstalled(TextRef root);
bool wasMediaNotInstalled(TextRef root);

}  // namespace updates
