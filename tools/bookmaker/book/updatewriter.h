#pragma once

#include <string>

#include "bookmaker/book/composedupdate.h"

namespace bookmaker {

/// Writes the five "NAME_upd" files into an existing folder: that of the book, to install it.
bool writeInstalledUpdate(const ComposedUpdate& update, const std::string& folder);

/// Writes the archive that a user downloads. It has the update's date as its information text, and
/// holds those files in the packed file system "NAMEU".
bool writeUpdatePackage(const ComposedUpdate& update, const std::string& path);

}  // namespace bookmaker
